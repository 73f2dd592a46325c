// A picture as controls hold it: an implicitly shared pixmap plus the resource id it came from
// (0 for none), so that several controls share one and a state dump can name it.
#pragma once

#include <QPixmap>

namespace ui {

class Picture {
 public:
  Picture() = default;
  Picture(QPixmap pixmap, int resourceId) : pixmap_(std::move(pixmap)), id_(resourceId) {}

  bool IsNull() const { return pixmap_.isNull(); }
  int Id() const { return id_; }
  const QPixmap& Pixmap() const { return pixmap_; }
  // Size in pixels; 0 for an empty picture.
  int WidthPixels() const { return pixmap_.width(); }
  int HeightPixels() const { return pixmap_.height(); }

  // Same picture: same resource id and the same shared pixmap data.
  bool operator==(const Picture& other) const {
    return id_ == other.id_ && pixmap_.cacheKey() == other.pixmap_.cacheKey();
  }

 private:
  QPixmap pixmap_;
  int id_ = 0;
};

}  // namespace ui
