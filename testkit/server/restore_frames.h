// Server frames of the table restore after a reconnect: the header (command 41) and one seat frame
// (command 40) per seat. Seat codes are 1, 2, 4, 8 in byte 6; tile codes are suit bit * 16 + rank.
#pragma once

#include <cstdint>
#include <vector>

#include "testkit/server/commands.h"
#include "testkit/server/frame.h"

namespace testkit {

inline constexpr std::uint8_t kConcealedTag = 1;
inline constexpr std::uint8_t kLaidOutTag = 2;
inline constexpr int kRestoreEntries = 24;

// The dealer's seat code in byte 6, the tile laid aside in the second column in value(2), the
// turned-up tile in value(3).
ServerFrame RestoreHeadFrame(std::uint8_t dealer, std::uint8_t asideTile, std::uint8_t fanPai);

// One tile entry: the tag in the high nibble of its first byte, the tile code in its second.
struct RestoreEntry {
  std::uint8_t tag = 0;
  std::uint8_t tile = 0;
};

struct RestoreSeat {
  std::uint8_t seat = 0;
  std::uint8_t discards = 0;     // byte 7
  std::uint8_t headCount = 0;    // value(1): tiles drawn from the wall's front
  std::uint8_t tailValue = 135;  // value(3): 135 less the replacement draws
  std::vector<std::uint8_t> laidOut = {};
  std::vector<std::uint8_t> concealed = {};
};

// The laid-out tiles' entries, then the concealed ones; the entries left over stay zero (tag 0).
// More than 24 tiles throw std::out_of_range.
ServerFrame RestoreSeatFrame(const RestoreSeat& seat);
// The seat's frame with its 24 entries as given (fewer: the rest zero).
ServerFrame RestoreSeatFrame(const RestoreSeat& seat, const std::vector<RestoreEntry>& entries);

}  // namespace testkit
