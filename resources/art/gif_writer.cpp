/*
 * Turns the image into palette indices with Quantize and sends them through giflib in the order
 * the format asks for: screen with palette, transparency block, image header, rows. After the file
 * is open, `ok` skips the remaining steps on a failure, yet the map is still freed and the file
 * closed.
 */
#include "resources/art/gif_writer.h"

#include <gif_lib.h>

#include <vector>

#include "resources/art/palette.h"

namespace morvast::art {
namespace {

// The smallest number of bits, at least 1, whose power of two holds the colours: 5 colours need 3
// bits, 256 need 8.
int BitsFor(std::size_t colours) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colours) ++bits;
  return bits;
}

// giflib has no text for codes it does not know and returns null for them.
QString GifError(int code) {
  const char* text = GifErrorString(code);
  return text ? QString::fromLatin1(text) : QStringLiteral("giflib error %1").arg(code);
}

}  // namespace

bool WriteGif(const QImage& image, bool transparent, const QString& path, QString* error) {
  const IndexedImage indexed = Quantize(image, transparent);
  const int bits = BitsFor(indexed.palette.size());
  // giflib accepts only colour maps whose size is a power of two, so the rest is filled with
  // black: 5 colours become 8 entries.
  std::vector<GifColorType> colours(std::size_t{1} << bits, GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < indexed.palette.size(); ++i)
    colours[i] = GifColorType{indexed.palette[i][0], indexed.palette[i][1], indexed.palette[i][2]};

  int code = 0;
  const QByteArray fileName = path.toLocal8Bit();
  GifFileType* gif = EGifOpenFileName(fileName.constData(), false, &code);
  if (!gif) {
    if (error) *error = GifError(code);
    return false;
  }
  // Set before the screen description, which writes the version header.
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  bool ok = map && EGifPutScreenDesc(gif, indexed.width, indexed.height, bits, 0, map) == GIF_OK;
  // The control block applies to the image that follows it, so it must precede the image
  // description.
  if (ok && indexed.transparentIndex >= 0) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = 0;
    control.TransparentColor = indexed.transparentIndex;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
         GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.width, indexed.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < indexed.height; ++y) {
    // giflib asks for a non-const pointer. Rows lie end to end, so row 2 of a 70 wide picture
    // starts at index 140.
    auto* row = const_cast<GifPixelType*>(indexed.pixels.data() +
                                          static_cast<std::size_t>(y) * indexed.width);
    ok = EGifPutLine(gif, row, indexed.width) == GIF_OK;
  }
  // Read before closing, which frees `gif`.
  if (!ok && error) *error = GifError(gif->Error);
  GifFreeMapObject(map);
  // Closing can fail as well; its error is reported only if no earlier one was.
  if (EGifCloseFile(gif, &code) != GIF_OK) {
    if (ok && error) *error = GifError(code);
    ok = false;
  }
  return ok;
}

}  // namespace morvast::art
