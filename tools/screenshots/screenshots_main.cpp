// Writes PNG pictures of the table surface: after the start-up layout at 1024 x 768 and at
// 800 x 600, with the ticker lines of a login, a full table with all 136 tiles face up in the
// walls, and at both sizes a hand played through the dispatcher, after the deal, mid-hand and
// with melds, its lobby calls answered by the test kit's lobby on a bus of the tool's own; and
// contact_sheet.png, every compiled-in picture with its number or name.
// The hand's waits run 50 times faster unless $MORVAST_TIME_SCALE says otherwise.
//   morvast_screenshots <output folder>
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <functional>

#include "ground/main_form.h"
#include "platform/ui/surface.h"
#include "shell/composition_root.h"
#include "testkit/session/script_delivery.h"
#include "testkit/session/table_lobby.h"
#include "testkit/session/table_startup.h"
#include "tools/contact_sheet/contact_sheet.h"

namespace {

bool Shoot(const QDir& folder, const QString& file, QSize screen,
           const std::function<void(morvast::MainFormWindow&)>& prepare) {
  morvast::MainFormWindow& f = morvast::testing::StartTableLayout(screen);
  prepare(f);
  const bool written = f.Pic1.ContainerSurface().grab().save(folder.filePath(file), "PNG");
  std::printf("%s %s\n", written ? "wrote" : "could not write", qPrintable(folder.filePath(file)));
  morvast::testing::UnloadTable();  // the next shot starts from a fresh window
  return written;
}

bool WriteContactSheet(const QDir& folder) {
  const morvast::tools::ContactSheet sheet = morvast::tools::DrawContactSheet();
  const QString path = folder.filePath(QStringLiteral("contact_sheet.png"));
  const bool written = sheet.image.save(path, "PNG");
  std::printf("%s %s\n", written ? "wrote" : "could not write", qPrintable(path));
  if (sheet.missing > 0) std::printf("%d pictures did not load\n", sheet.missing);
  return written && sheet.missing == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("MORVAST_TIME_SCALE")) qputenv("MORVAST_TIME_SCALE", "50");
  QApplication app(argc, argv);
  morvast::ComposePeers();
  if (argc != 2) {
    std::fprintf(stderr, "usage: morvast_screenshots <output folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(".")) {
    std::fprintf(stderr, "morvast_screenshots: %s: cannot make the folder\n", argv[1]);
    return 1;
  }
  morvast::testing::TableLobby lobby;
  if (!lobby.Start()) {
    std::fprintf(stderr, "morvast_screenshots: cannot register the lobby's window on the bus\n");
    return 1;
  }
  auto asLaidOut = [](morvast::MainFormWindow&) {};
  bool ok = Shoot(folder, "table_1024x768.png", {1024, 768}, asLaidOut);
  ok = Shoot(folder, "table_800x600.png", {800, 600}, asLaidOut) && ok;
  ok = Shoot(folder, "table_logged_in.png", {1024, 768}, morvast::testing::ShowLoginTicker) && ok;
  ok = Shoot(folder, "table_all_tiles.png", {1024, 768}, morvast::testing::ShowFullTable) && ok;
  for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    ok = Shoot(folder, "table_dealt_" + size + ".png", screen, morvast::testing::ShowDealtHand) &&
         ok;
    ok = Shoot(folder, "table_mid_hand_" + size + ".png", screen, morvast::testing::ShowMidHand) &&
         ok;
    ok = Shoot(folder, "table_melds_" + size + ".png", screen, morvast::testing::ShowMelds) && ok;
  }
  ok = WriteContactSheet(folder) && ok;
  return ok ? 0 : 1;
}
