// A PNG file's bytes of one colour, for tests that hand pictures in as encoded data.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace morvast::testing {

inline QByteArray PngBytes(int width, int height, QColor color,
                           QImage::Format format = QImage::Format_ARGB32) {
  QImage image(width, height, format);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace morvast::testing
