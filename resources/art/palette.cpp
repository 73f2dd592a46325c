/*
 * Reduces an image to at most 256 colours and one palette index per pixel. Quantize first tries to
 * keep every colour exactly and, if there are too many, lets a median cut choose the palette. Both
 * ways give clear pixels a provisional 0, which Quantize replaces once the transparent entry has
 * its index. Sorted walks, stable sorting and fixed tie rules make the result repeatable.
 */
#include "resources/art/palette.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace morvast::art {
namespace {

constexpr int kBins = 32 * 32 * 32;

// The alpha of `rgb` is forced to 255, so equal colours of different opacity count as one; `clear`
// alone tells that a pixel is see-through.
struct Pixel {
  QRgb rgb;
  bool clear;
};

// Keeps the top five bits of each channel: (200, 100, 50) gives 25, 12 and 6, so bin 25 * 1024 +
// 12 * 32 + 6 = 25990.
int BinOf(QRgb rgb) { return (qRed(rgb) >> 3) << 10 | (qGreen(rgb) >> 3) << 5 | (qBlue(rgb) >> 3); }

std::array<uint8_t, 3> Channels(QRgb rgb) {
  return {static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
          static_cast<uint8_t>(qBlue(rgb))};
}

// Exact palette: every distinct colour, in ascending RGB order.
bool TryExactPalette(const std::vector<Pixel>& pixels, int limit, IndexedImage& out) {
  std::map<QRgb, uint8_t> colours;
  for (const Pixel& p : pixels) {
    if (p.clear) continue;
    colours.emplace(p.rgb, 0);
    // Gives up at the first colour over the limit, before anything has been added to `out`.
    if (static_cast<int>(colours.size()) > limit) return false;
  }
  uint8_t next = 0;
  for (auto& [rgb, index] : colours) {
    // At 256 colours the last index is 255; `next` then wraps to 0 but is not used again.
    index = next++;
    out.palette.push_back(Channels(rgb));
  }
  for (const Pixel& p : pixels) out.pixels.push_back(p.clear ? 0 : colours[p.rgb]);
  return true;
}

// `sum` adds up the full 8-bit channels, so a box's mean colour is finer than the 5-bit key.
struct Bin {
  int key;
  long count;
  std::array<long, 3> sum;
  // c is 0 for red, 1 for green, 2 for blue; for key 25990 and c = 1 the shift by 5 gives 812, and
  // 812 & 31 = 12.
  int Channel(int c) const { return (key >> (10 - 5 * c)) & 31; }
};

struct Box {
  std::size_t begin, end;  // a range of bins
  int channel = 0;         // the longest side
  int range = 0;
};

// On equal sides the earlier channel wins. A single bin or an empty range keeps a range of 0.
Box Measure(const std::vector<Bin>& bins, std::size_t begin, std::size_t end) {
  Box box{begin, end};
  for (int c = 0; c < 3; ++c) {
    int low = 31, high = 0;
    for (std::size_t i = begin; i < end; ++i) {
      low = std::min(low, bins[i].Channel(c));
      high = std::max(high, bins[i].Channel(c));
    }
    if (high - low > box.range) {
      box.range = high - low;
      box.channel = c;
    }
  }
  return box;
}

// Median cut over the 5-bit bins, weighted by pixel count: the box with the longest side is split
// at its weighted median until there are `limit` boxes; each box's colour is the mean of its
// pixels.
void MedianCutPalette(const std::vector<Pixel>& pixels, int limit, IndexedImage& out) {
  std::vector<long> count(kBins, 0);
  std::vector<std::array<long, 3>> sum(kBins, {0, 0, 0});
  for (const Pixel& p : pixels) {
    if (p.clear) continue;
    const int bin = BinOf(p.rgb);
    ++count[bin];
    sum[bin][0] += qRed(p.rgb);
    sum[bin][1] += qGreen(p.rgb);
    sum[bin][2] += qBlue(p.rgb);
  }
  std::vector<Bin> bins;
  for (int key = 0; key < kBins; ++key)
    if (count[key] > 0) bins.push_back({key, count[key], sum[key]});
  std::vector<Box> boxes{Measure(bins, 0, bins.size())};
  while (static_cast<int>(boxes.size()) < limit) {
    // boxes.size() stands for "none found". Boxes of one bin cannot be split, and if no other is
    // left the loop ends with fewer colours than the limit.
    std::size_t widest = boxes.size();
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].end - boxes[i].begin > 1 &&
          (widest == boxes.size() || boxes[i].range > boxes[widest].range))
        widest = i;
    if (widest == boxes.size()) break;
    const Box box = boxes[widest];
    // Sorts only this box's part of `bins`, so the index ranges of the other boxes stay valid.
    std::stable_sort(bins.begin() + box.begin, bins.begin() + box.end,
                     [&box](const Bin& a, const Bin& b) {
                       return a.Channel(box.channel) < b.Channel(box.channel);
                     });
    long total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) total += bins[i].count;
    // Starting one past the beginning and stopping one short of the end leaves at least one bin on
    // each side. With counts 1, 2, 3, 4 the running sum goes 1, 3, 6 and the split falls before
    // the 4.
    std::size_t split = box.begin + 1;
    for (long running = bins[box.begin].count; split + 1 < box.end && running * 2 < total; ++split)
      running += bins[split].count;
    boxes[widest] = Measure(bins, box.begin, split);
    boxes.push_back(Measure(bins, split, box.end));
  }
  for (const Box& box : boxes) {
    long total = 0;
    std::array<long, 3> channels{0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i) {
      total += bins[i].count;
      for (int c = 0; c < 3; ++c) channels[c] += bins[i].sum[c];
    }
    // Without bins the only box is empty, and the mean would divide by zero.
    if (total == 0) continue;
    out.palette.push_back({static_cast<uint8_t>(channels[0] / total),
                           static_cast<uint8_t>(channels[1] / total),
                           static_cast<uint8_t>(channels[2] / total)});
  }
  // Remembers the answer for each distinct colour, so the palette is searched once per colour and
  // not once per pixel.
  std::unordered_map<QRgb, uint8_t> nearest;
  for (const Pixel& p : pixels) {
    if (p.clear) {
      out.pixels.push_back(0);
      continue;
    }
    auto found = nearest.find(p.rgb);
    if (found == nearest.end()) {
      long best = -1;
      uint8_t bestIndex = 0;
      for (std::size_t i = 0; i < out.palette.size(); ++i) {
        const long dr = qRed(p.rgb) - out.palette[i][0];
        const long dg = qGreen(p.rgb) - out.palette[i][1];
        const long db = qBlue(p.rgb) - out.palette[i][2];
        // Squared distance with green weighted most and blue least: a difference of 10 counts 400
        // in green, 300 in red, 200 in blue. On a tie the lower index stays.
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (best < 0 || distance < best) {
          best = distance;
          bestIndex = static_cast<uint8_t>(i);
        }
      }
      found = nearest.emplace(p.rgb, bestIndex).first;
    }
    out.pixels.push_back(found->second);
  }
}

}  // namespace

IndexedImage Quantize(const QImage& image, bool transparent) {
  // Render delivers premultiplied pixels; the conversion undoes that, so a half transparent edge
  // pixel gets its real colour back instead of a darkened one.
  const QImage source = image.convertToFormat(QImage::Format_ARGB32);
  IndexedImage out;
  out.width = source.width();
  out.height = source.height();
  std::vector<Pixel> pixels;
  pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < out.width; ++x)
      pixels.push_back({line[x] | 0xff000000u, transparent && qAlpha(line[x]) < 128});
  }
  // One index is held back for the transparent entry, which thus lands on 255 at the highest and
  // still fits a byte.
  const int limit = transparent ? 255 : 256;
  if (!TryExactPalette(pixels, limit, out)) {
    out.palette.clear();
    out.pixels.clear();
    MedianCutPalette(pixels, limit, out);
  }
  // A picture with only clear pixels has no colours; black then takes index 0 and the transparent
  // entry index 1.
  if (out.palette.empty()) out.palette.push_back({0, 0, 0});
  if (transparent) {
    out.transparentIndex = static_cast<int>(out.palette.size());
    out.palette.push_back({0, 0, 0});
    for (std::size_t i = 0; i < pixels.size(); ++i)
      if (pixels[i].clear) out.pixels[i] = static_cast<uint8_t>(out.transparentIndex);
  }
  return out;
}

}  // namespace morvast::art
