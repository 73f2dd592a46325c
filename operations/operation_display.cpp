// The announced operation display.
#include "operations/operation_display.h"

#include "ground/data.h"
#include "operations/kong_record.h"
#include "operations/operation_speak.h"
#include "operations/other_melds.h"
#include "operations/own_announcement.h"
#include "operations/winner_mark.h"
#include "platform/vb/guard.h"
#include "table/own_claim.h"
#include "table/seat_pos.h"
#include "table/tile_sizes.h"

namespace morvast {

namespace {

// Carries an announced operation through its stages. ShowOperation cuts the words down to tile
// codes, sets the meld sizes that the layouts read, records a kong and then branches to ShowOwn or
// ShowOther. Kongs also leave a message for the next DrawTiles: normalDraw 0 makes it draw from
// the wall end, and a nonzero outClaimed keeps it from filing the centre tile again.
void PrepareKongDraw(std::int16_t op) {
  if (!IsKong(op)) return;
  normalDraw = 0;
  outClaimed = -1;
}

void ShowOther(std::uint8_t rel, std::int16_t op, const AnnouncedTiles& tiles) {
  if (op > OpPass) PlaceBubble(rel);
  SpeakOperation(rel, op, tiles);
  PrepareKongDraw(op);
  LayOutOtherMeld(rel, op, tiles);
  if (op == OpHu) vb::Step([rel] { MarkWinner(rel); });
  // Comes last, because it works on the concealed range as the new meld has left it.
  RepairStacking(rel, op);
}

void ShowOwn(std::int16_t op, const AnnouncedTiles& tiles) {
  if (op == OpHu) PlayOwnWinVoice();
  PrepareKongDraw(op);
  LayOutOwnMeld(op, tiles);
  if (op == OpHu) MarkWinner(0);
  ClearOwnClaim();
}

}  // namespace

void ShowOperation(std::int16_t op, std::uint8_t seatCode,
                   const std::array<std::int16_t, 3>& words) {
  const AnnouncedTiles tiles{static_cast<std::int16_t>(words[0] & 0xFF),
                             static_cast<std::int16_t>(words[1] & 0xFF),
                             static_cast<std::int16_t>(words[2] & 0xFF)};
  PutTileSizes(kMeldTileSizes);
  const std::uint8_t rel = RelPosOf(seatCode);
  if (IsKong(op)) RecordKong(rel, op, tiles);
  if (rel == 0)
    ShowOwn(op, tiles);
  else
    ShowOther(rel, op, tiles);
}

}  // namespace morvast
