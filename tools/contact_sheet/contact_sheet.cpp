/*
 * Lays out the catalog's pictures as a labelled grid in one image. The catalog is first turned
 * into a list of labels and picture pointers, whose length fixes the number of rows; each entry is
 * then drawn in its cell. A picture that did not load keeps its place as a null pointer, is drawn
 * as a red word and is counted for the caller.
 */
#include "tools/contact_sheet/contact_sheet.h"

#include <QPainter>
#include <vector>

#include "ground/pictures.h"
#include "resources/art/catalog.h"
#include "resources/art/style.h"

namespace morvast::tools {
namespace {

constexpr int kCell = 110;  // the widest cell; larger pictures are shown scaled down into it
constexpr int kLabel = 14;
constexpr int kColumns = 14;

// A null picture means that the lookup failed.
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
    // Fits the picture into 102 by 102 without ever enlarging it: 204x102 shrinks to 102x51, while
    // 20x10 keeps its size.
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
  painter.setFont(art::ArtFont(11, false));
  painter.drawText(QRect(cell.left(), cell.bottom() - kLabel, kCell, kLabel), Qt::AlignCenter,
                   entry.label);
}

// Id 0 marks a design picture, which is looked up by name; the others are looked up by number.
std::vector<Entry> Entries() {
  std::vector<Entry> entries;
  for (const art::PictureSpec& spec : art::Catalog()) {
    if (spec.id != 0)
      entries.push_back({QString::number(spec.id), GifResource(spec.id, QStringLiteral("GIF"))});
    else
      entries.push_back({spec.name, DesignPicture(spec.name.toLatin1().constData())});
  }
  return entries;
}

}  // namespace

// The font must be loaded before the first label is drawn.
ContactSheet DrawContactSheet() {
  art::LoadArtFont();
  const std::vector<Entry> entries = Entries();
  // Rounds up: 28 entries take 2 rows, 29 take 3.
  const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
  ContactSheet sheet;
  sheet.image = QImage(kColumns * kCell, rows * (kCell + kLabel), QImage::Format_RGB32);
  sheet.image.fill(QColor(30, 30, 30));
  QPainter painter(&sheet.image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    DrawEntry(painter, entries[i], static_cast<int>(i) % kColumns, static_cast<int>(i) / kColumns);
    if (!entries[i].picture) ++sheet.missing;
  }
  // The painter refers to the sheet's image, so it must finish before the sheet is returned.
  painter.end();
  return sheet;
}

}  // namespace morvast::tools
