// A table for the claims: the own account at seat code 4 (seats 4, 2, 1, 8 by RelPos) with a hand
// dealt and drawn through the dispatcher, offers and discards as the server sends them, and the
// frames the client queued for the server.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <vector>

#include "testkit/session/play_table.h"
#include "wire/msg_frame.h"

namespace morvast::testing {

inline constexpr std::uint16_t kToken = 0x5A3C;
inline constexpr std::uint8_t kLeftSeat = 2;  // RelPos 1

// The 272 bytes a client record should give: the command and seat code, the four words big-endian,
// the session token at 260..261, every other byte 0.
MsgFrame ClientFrame(std::uint8_t cmd, const std::array<std::uint16_t, 4>& values);

class ClaimTable {
 public:
  explicit ClaimTable(float scale = kFullTable);

  // A new hand (the table reset as Ready resets it): deals the first twelve tiles (they stand in
  // slots 4.. in this order) and draws the rest one by one into the slots after them. The tiles
  // should be in the hand's sorted order.
  void Deal(const std::vector<std::int16_t>& tiles);
  // The own draw of `tile` into the slot after the last.
  void Draw(std::int16_t tile);
  // The offer of `mask` to the own seat with `seconds` to answer, carrying kToken.
  void Offer(std::uint8_t mask, std::uint8_t seconds = 20);
  // The left seat's discard of `tile`, now in the centre (outTile, outImage).
  void LeftDiscards(std::int16_t tile);
  // The frames queued since the last call, oldest first.
  std::vector<MsgFrame> Sent();
  // The sound files played since the last call, oldest first: the own clips as OwnClip names them
  // (they exist in the voice folder), each followed by "volume <v>" when a volume was set.
  std::vector<QString> Sounds();
  // The own concealed tiles, slot HandStart first.
  std::vector<std::int16_t> Hand() const;

 private:
  PlayTable table_;
  QTemporaryDir voices_;

 public:
  Session& session = table_.session;
};

// How many of the pictures Chi(0..5) (or Gang(0..4) with `kong`) are shown.
long ShownChoices(bool kong = false);

// The own voice clip of the tests' voice fields (voicePath + "v2710" + sex 1 + digit 3 + clip).
QString OwnClip(const char* clip);

}  // namespace morvast::testing
