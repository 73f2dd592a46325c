// Writes a contact sheet (PNG) of every picture compiled into the program, each with its id or
// name, decoded the way the program decodes it. Usage: contact_sheet <output.png>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "resources/art/catalog.h"
#include "resources/art/style.h"
#include "shell/ground/pictures.h"

namespace {

constexpr int kCell = 110;  // the widest cell; larger pictures are shown scaled down into it
constexpr int kLabel = 14;
constexpr int kColumns = 14;

struct Entry {
  QString label;
  const ui::Picture* picture;
};

void DrawEntry(QPainter& painter, const Entry& entry, int column, int row) {
  const QRect cell(column * kCell, row * (kCell + kLabel), kCell, kCell + kLabel);
  painter.fillRect(cell.adjusted(1, 1, -1, -1), QColor(60, 60, 60));
  const QRect frame(cell.left() + 4, cell.top() + 4, kCell - 8, kCell - 8);
  if (entry.picture) {
    const QPixmap& pixmap = entry.picture->Pixmap();
    const QSize size =
        pixmap.size().scaled(frame.size(), Qt::KeepAspectRatio).boundedTo(pixmap.size());
    const QRect target(frame.center().x() - size.width() / 2,
                       frame.center().y() - size.height() / 2, size.width(), size.height());
    painter.drawPixmap(target, pixmap);
  } else {
    painter.setPen(Qt::red);
    painter.drawText(frame, Qt::AlignCenter, QStringLiteral("MISSING"));
  }
  painter.setPen(Qt::white);
  painter.setFont(morvast::art::ArtFont(11, false));
  painter.drawText(QRect(cell.left(), cell.bottom() - kLabel, kCell, kLabel), Qt::AlignCenter,
                   entry.label);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: contact_sheet <output.png>\n");
    return 2;
  }
  morvast::art::LoadArtFont();
  std::vector<Entry> entries;
  for (const morvast::art::PictureSpec& spec : morvast::art::Catalog()) {
    if (spec.id != 0)
      entries.push_back(
          {QString::number(spec.id), morvast::GifResource(spec.id, QStringLiteral("GIF"))});
    else
      entries.push_back({spec.name, morvast::DesignPicture(spec.name.toLatin1().constData())});
  }
  const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
  QImage sheet(kColumns * kCell, rows * (kCell + kLabel), QImage::Format_RGB32);
  sheet.fill(QColor(30, 30, 30));
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  int missing = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    DrawEntry(painter, entries[i], static_cast<int>(i) % kColumns, static_cast<int>(i) / kColumns);
    if (!entries[i].picture) ++missing;
  }
  painter.end();
  if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  if (missing > 0) std::fprintf(stderr, "contact_sheet: %d pictures did not load\n", missing);
  return missing > 0 ? 1 : 0;
}
