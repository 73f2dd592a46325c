// A picture as controls hold it: an implicitly shared pixmap plus the resource id it came from
// (0 for none), so that several controls share one and a state dump can name it. A picture made
// from encoded bytes knows its size at once and decodes its pixels the first time they are drawn,
// once for every copy. GUI thread only.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <memory>

namespace ui {

class Picture {
 public:
  Picture() = default;
  Picture(QPixmap pixmap, int resourceId);
  // `encoded` in `format` (e.g. "GIF"), whose pixels are `size`; decoded on the first Pixmap().
  // Bytes that do not decode then give an empty pixmap: the picture draws nothing.
  Picture(QByteArray encoded, const char* format, QSize size, int resourceId);

  bool IsNull() const { return !data_; }
  int Id() const { return id_; }
  const QPixmap& Pixmap() const;
  // Size in pixels; 0 for an empty picture.
  int WidthPixels() const { return data_ ? data_->size.width() : 0; }
  int HeightPixels() const { return data_ ? data_->size.height() : 0; }

  // Same picture: same resource id and the same shared pixels.
  bool operator==(const Picture& other) const { return id_ == other.id_ && data_ == other.data_; }

 private:
  struct Data {
    QSize size;
    QByteArray encoded;  // empty once decoded
    const char* format = nullptr;
    QPixmap pixmap;
  };
  std::shared_ptr<Data> data_;
  int id_ = 0;
};

}  // namespace ui
