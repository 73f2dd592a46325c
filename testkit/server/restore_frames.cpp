/*
 * Builds the frames that restore a table. The one-argument RestoreSeatFrame turns the seat's tiles
 * into tagged entries and passes them to the overload, which checks the count and writes the
 * frame.
 */
#include "testkit/server/restore_frames.h"

#include <stdexcept>

namespace testkit {

ServerFrame RestoreHeadFrame(std::uint8_t dealer, std::uint8_t asideTile, std::uint8_t fanPai) {
  ServerFrame frame(kRestoreHeadCommand);
  frame.Seat(dealer).Word(2, asideTile).Word(3, fanPai);
  return frame;
}

ServerFrame RestoreSeatFrame(const RestoreSeat& seat) {
  std::vector<RestoreEntry> entries;
  for (std::uint8_t tile : seat.laidOut) entries.push_back({kLaidOutTag, tile});
  for (std::uint8_t tile : seat.concealed) entries.push_back({kConcealedTag, tile});
  return RestoreSeatFrame(seat, entries);
}

ServerFrame RestoreSeatFrame(const RestoreSeat& seat, const std::vector<RestoreEntry>& entries) {
  // The check runs before any entry is written, and covers both overloads because the first one
  // ends here.
  if (entries.size() > kRestoreEntries) throw std::out_of_range("more than 24 restore entries");
  ServerFrame frame(kRestoreSeatCommand);
  frame.Seat(seat.seat).Byte(7, seat.discards).Word(1, seat.headCount).Word(3, seat.tailValue);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto at = static_cast<qsizetype>(kPayloadStart + 2 * i);
    // Entry i takes two bytes at offset 2 * i; the shift turns tag 2 into 0x20 and tag 1 into
    // 0x10.
    frame.Byte(at, static_cast<std::uint8_t>(entries[i].tag << 4)).Byte(at + 1, entries[i].tile);
  }
  return frame;
}

}  // namespace testkit
