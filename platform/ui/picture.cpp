/*
 * Builds a picture from a pixmap or from encoded bytes, which wait in the shared data until
 * Pixmap() decodes them in place; empty input leaves no data but keeps the id.
 */
#include "platform/ui/picture.h"

namespace ui {

Picture::Picture(QPixmap pixmap, int resourceId) : id_(resourceId) {
  if (pixmap.isNull()) return;
  const QSize size = pixmap.size();
  data_ = std::make_shared<Data>(Data{size, {}, nullptr, std::move(pixmap)});
}

Picture::Picture(QByteArray encoded, const char* format, QSize size, int resourceId)
    : id_(resourceId) {
  if (size.isEmpty() || encoded.isEmpty()) return;
  data_ = std::make_shared<Data>(Data{size, std::move(encoded), format, {}});
}

const QPixmap& Picture::Pixmap() const {
  static const QPixmap none;
  if (!data_) return none;
  if (!data_->encoded.isEmpty()) {
    data_->pixmap.loadFromData(data_->encoded, data_->format);
    // Dropped even after a failed decode, so bad bytes are tried only once.
    data_->encoded = QByteArray();
  }
  return data_->pixmap;
}

}  // namespace ui
