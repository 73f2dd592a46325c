/*
 * Builds the server's operation announcements. The chi, peng and kong builders only choose three
 * tile slots and hand them to MeldFrame, which tags and writes them; the win starts from an empty
 * meld and adds its pattern.
 */
#include "testkit/server/operation_frames.h"

#include "testkit/server/commands.h"

namespace testkit {

namespace {

constexpr std::uint16_t kLaidOut = 0x2000;
constexpr qsizetype kPatternByte = 16;

}  // namespace

ServerFrame MeldFrame(std::uint8_t seat, std::uint8_t op,
                      const std::array<std::uint8_t, 3>& tiles) {
  ServerFrame frame(kOperateCommand);
  frame.Seat(seat).Word(0, op);
  // A zero slot stays a plain 0, because tagging it would send 0x2000 instead of an empty word.
  // Tile 0x41 becomes 0x2041.
  for (int i = 0; i < 3; ++i)
    frame.Word(i + 1, tiles[static_cast<std::size_t>(i)] == 0
                          ? 0
                          : (kLaidOut | tiles[static_cast<std::size_t>(i)]));
  return frame;
}

ServerFrame ChiFrame(std::uint8_t seat, std::uint8_t first, std::uint8_t second,
                     std::uint8_t discard) {
  return MeldFrame(seat, kChi, {first, second, discard});
}

ServerFrame PengFrame(std::uint8_t seat, std::uint8_t tile) {
  return MeldFrame(seat, kPeng, {tile, tile, tile});
}

ServerFrame KongFrame(std::uint8_t seat, std::uint8_t kong, std::uint8_t tile) {
  if (kong == kAddedKong) return MeldFrame(seat, kong, {0, 0, tile});
  return MeldFrame(seat, kong, {tile, tile, tile});
}

ServerFrame WinFrame(std::uint8_t seat, const std::array<std::uint8_t, 4>& pattern) {
  // The pattern goes into bytes 16..19, past the operation and tile words, so the two writes don't
  // overlap.
  ServerFrame frame = MeldFrame(seat, 128, {0, 0, 0});
  for (int i = 0; i < 4; ++i) frame.Byte(kPatternByte + i, pattern[static_cast<std::size_t>(i)]);
  return frame;
}

}  // namespace testkit
