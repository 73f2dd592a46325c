/*
 * Collects the pictures of the four groups once, on the first call, and turns an entry into an
 * image or a file name. An id of 0 marks a named design picture, which decides both its place in
 * the list and its folder.
 */
#include "resources/art/catalog.h"

#include <algorithm>

#include "resources/art/catalog_groups.h"

namespace morvast::art {

const std::vector<PictureSpec>& Catalog() {
  static const std::vector<PictureSpec> catalog = [] {
    std::vector<PictureSpec> all;
    AddButtonPictures(all);
    AddSymbolPictures(all);
    AddTilePictures(all);
    AddDesignPictures(all);
    // The first test puts numbered pictures ahead; without it the 0 of the design pictures would
    // sort to the front.
    std::stable_sort(all.begin(), all.end(), [](const PictureSpec& a, const PictureSpec& b) {
      if ((a.id == 0) != (b.id == 0)) return a.id != 0;
      return a.id != 0 ? a.id < b.id : a.name < b.name;
    });
    return all;
  }();
  return catalog;
}

QImage Render(const PictureSpec& spec) {
  QImage image(spec.size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so it is cleared before anything is painted.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  spec.draw(painter, spec.size);
  painter.end();
  return image;
}

QString ResourceFileName(const PictureSpec& spec) {
  return spec.id != 0 ? QStringLiteral("gif/%1.gif").arg(spec.id)
                      : QStringLiteral("design/%1.gif").arg(spec.name);
}

}  // namespace morvast::art
