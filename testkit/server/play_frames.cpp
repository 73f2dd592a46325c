/*
 * Builds the frames that carry a hand's play, one function per command. Seats, words and single
 * bytes are set on a fresh ServerFrame, and values are written as given, without range checks
 * here.
 */
#include "testkit/server/play_frames.h"

namespace testkit {

namespace {

constexpr qsizetype kFirstDealByte = 16;
constexpr qsizetype kChanByte = 9;
constexpr std::uint8_t kChan = 3;
constexpr qsizetype kSecondsByte = 100;
constexpr qsizetype kPatternByte = 16;

}  // namespace

ServerFrame DealFrame(const std::array<std::uint8_t, 12>& ownTiles, std::uint8_t count) {
  ServerFrame frame(kDealCommand);
  frame.Word(1, count);
  for (std::size_t i = 0; i < ownTiles.size(); ++i) {
    const qsizetype at = kFirstDealByte + 2 * static_cast<qsizetype>(i);
    // The tile code is split, rank first: 0x41 as the first tile puts 1 in byte 16 and 4 in byte
    // 17. The twelfth tile ends at byte 39.
    frame.Byte(at, ownTiles[i] & 0x0F).Byte(at + 1, ownTiles[i] >> 4);
  }
  return frame;
}

ServerFrame DiscardFrame(std::uint8_t seat, std::uint8_t tile, bool chan) {
  ServerFrame frame(kDiscardCommand);
  frame.Seat(seat).Word(3, tile);
  // Byte 9 is the low byte of word 0, so the mark leaves the tile in word 3 untouched.
  if (chan) frame.Byte(kChanByte, kChan);
  return frame;
}

ServerFrame DrawFrame(std::uint8_t seat, std::uint8_t tile) {
  return ServerFrame(kDrawCommand).Seat(seat).Word(3, tile);
}

ServerFrame OfferFrame(std::uint8_t seat, std::uint8_t mask, std::uint8_t seconds) {
  return ServerFrame(kOfferCommand).Seat(seat).Word(0, mask).Byte(kSecondsByte, seconds);
}

ServerFrame OperateFrame(std::uint8_t seat, std::uint8_t op,
                         const std::array<std::uint8_t, 3>& tiles,
                         const std::array<std::uint8_t, 4>& pattern) {
  ServerFrame frame(kOperateCommand);
  frame.Seat(seat).Word(0, op);
  // Tiles go out exactly as passed, without the 0x2000 tag that MeldFrame adds for the same
  // command.
  for (int i = 0; i < 3; ++i) frame.Word(i + 1, tiles[i]);
  for (int i = 0; i < 4; ++i) frame.Byte(kPatternByte + i, pattern[i]);
  return frame;
}

ServerFrame ShowHandFrame(std::uint8_t seat, const std::array<std::uint8_t, 4>& tiles) {
  ServerFrame frame(kShowHandCommand);
  frame.Seat(seat);
  for (int i = 0; i < 4; ++i) frame.Word(i, tiles[i]);
  return frame;
}

}  // namespace testkit
