// A deterministic 256-colour quantiser: the same image always gives the same palette and indexes.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

namespace morvast::art {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::array<uint8_t, 3>> palette;  // at most 256 entries
  std::vector<uint8_t> pixels;                  // width * height indexes, rows top to bottom
  int transparentIndex = -1;                    // -1: none
};

// Images with at most 256 colours (255 with transparency) keep them exactly; otherwise colours are
// binned to 5 bits per channel and cut into that many boxes by a weighted median cut, each entry
// the mean of its box, and every pixel takes the nearest entry. With `transparent`, pixels whose
// alpha is below 128 share one extra entry, the last.
IndexedImage Quantize(const QImage& image, bool transparent);

}  // namespace morvast::art
