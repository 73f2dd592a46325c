// Writing one-frame GIF files with giflib from a drawn image.
#pragma once

#include <QImage>
#include <QString>

namespace morvast::art {

// Writes the image as a one-frame GIF89a. Pixels with alpha below 128 become the transparent index
// (announced in a graphics control block) when `transparent` is set, else the image is composed on
// its own pixels as drawn. The palette is built from the image alone (see palette.h), so the same
// image always gives the same bytes. Returns false and fills `error` when the file cannot be
// written.
bool WriteGif(const QImage& image, bool transparent, const QString& path, QString* error);

}  // namespace morvast::art
