// Writes the contact sheet (PNG) of every picture compiled into the program. Usage:
//   contact_sheet <output.png>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "tools/contact_sheet/contact_sheet.h"

int main(int argc, char** argv) {
  // Must precede the QApplication, which picks its platform when constructed; a value already set
  // wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Checked after the QApplication, which removes Qt's own options from argc.
  if (argc != 2) {
    std::fprintf(stderr, "usage: contact_sheet <output.png>\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  if (!QFileInfo(path).absoluteDir().exists()) {
    std::fprintf(stderr, "contact_sheet: %s: its folder does not exist\n", argv[1]);
    return 2;
  }
  const morvast::tools::ContactSheet sheet = morvast::tools::DrawContactSheet();
  if (!sheet.image.save(path, "PNG")) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  if (sheet.missing > 0)
    std::fprintf(stderr, "contact_sheet: %d pictures did not load\n", sheet.missing);
  // Missing pictures give exit code 1 although the sheet has been written; code 2 means a bad
  // argument.
  return sheet.missing > 0 ? 1 : 0;
}
