// The commands that play a hand.
#include "protocol/play_commands.h"

#include <algorithm>

#include "ground/data.h"
#include "ground/general.h"
#include "ground/main_form.h"
#include "ground/sound.h"
#include "operations/discard_display.h"
#include "operations/draw_display.h"
#include "operations/operation_display.h"
#include "play/claims/controls.h"
#include "play/claims/dealer_answer.h"
#include "table/seat_pos.h"
#include "table/seat_records.h"
#include "table/showdown.h"
#include "wire/cmd_info.h"

namespace morvast {

namespace {

constexpr long kDiscardSound = 2;
constexpr long kDealSound = 3;
constexpr long kDealTiles = 12;
constexpr long kFirstDealByte = 16;  // rank at 16 + 2i, suit bit at 17 + 2i
constexpr long kChanByte = ValueLow(0);
constexpr std::uint8_t kChanDiscard = 3;
constexpr long kWinPattern = 16;  // bytes 16..19 of a win

// The suit goes above the low four bits, the rank into them: rank 5 with suit byte 2 gives 2 * 16
// + 5 = 37.
std::int16_t DealtTile(long i) {
  return static_cast<std::int16_t>(Msg(kFirstDealByte + 2 * i + 1) * 16 +
                                   Msg(kFirstDealByte + 2 * i));
}

DrawnTiles Values(const CmdInfo& info) {
  return {info.value(0), info.value(1), info.value(2), info.value(3)};
}

}  // namespace

void HandleDeal(CmdInfo& info) {
  EndDealerOffer();
  outClaimed = 0;
  PlayEffect(kDealSound);
  // Whole packets only: a count of 13 is cut to 12 and gives 3 rounds, 6 gives 1, and below 4
  // none. The cap keeps DealtTile within bytes 16 to 39.
  const long rounds = std::min<long>(info.value(1), kDealTiles) / 4;
  const int own = BitIndex(custom(0).Seat);
  for (long r = 0; r < rounds; ++r) {
    const DrawnTiles packet{DealtTile(4 * r), DealtTile(4 * r + 1), DealtTile(4 * r + 2),
                            DealtTile(4 * r + 3)};
    for (int k = 0; k <= 3; ++k) {
      PlayEffect(kDealSound);
      // Seat codes are single bits, so the modulo wraps from 8 back to 1: with own code 4 the
      // packets go to 4, 8, 1 and 2. All four seats are passed the same packet.
      DrawTiles(static_cast<std::uint8_t>(1 << ((own + k) % 4)), 4, packet);
    }
  }
  huPattern(0) = 0;
  huPattern(1) = 0;
  isChan = 0;
  chanOut = 0;
}

void HandleDiscard(CmdInfo& info) {
  if (!IsSeatCode(info.Seat)) return;
  PlayEffect(kDiscardSound);
  // Other byte values leave both marks as they are; HandleDeal clears them.
  if (Msg(kChanByte) == kChanDiscard) {
    isChan = -1;
    chanOut = -1;
  }
  ShowDiscard(info.Seat, info.value(3));
}

void HandleDraw(CmdInfo& info) {
  if (!IsSeatCode(info.Seat)) return;
  DrawTiles(info.Seat, 1, Values(info));
}

void HandleOperate(CmdInfo& info) {
  if (!IsSeatCode(info.Seat)) return;
  // Compared as a whole value, not as a bit as in the offer. The pattern is stored before the
  // display call, so it is in place when ShowOperation runs.
  if (info.value(0) == OpHu)
    for (long i = 0; i <= 3; ++i) huPattern(i) = Msg(kWinPattern + i);
  ShowOperation(info.value(0), info.Seat, {info.value(1), info.value(2), info.value(3)});
}

void HandleShowHand(CmdInfo& info) {
  if (!IsSeatCode(info.Seat)) return;
  ShowAllHands(info.Seat, Values(info));
}

}  // namespace morvast
