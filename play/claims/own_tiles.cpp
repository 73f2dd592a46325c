// The mouse on the own hand and on the table.
#include "play/claims/own_tiles.h"

#include "extras/chat/chat_windows.h"
#include "extras/dialogs/hover_pictures.h"
#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "operations/centre_tile.h"
#include "play/claims/clicks.h"
#include "play/claims/controls.h"
#include "play/claims/replies.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "table/hand_order.h"
#include "table/raised_tiles.h"
#include "table/seat_records.h"

namespace morvast {

namespace {

// Turns mouse events on the tiles and the table into a raised tile, a discard or a pass. Hovering
// changes only pictures and pointers; a press on a tile must get through MayDiscard before
// anything is sent, and a right click on the table goes through Operation_Click like the pass
// button itself.
constexpr std::int16_t kRightButton = 2;
constexpr std::int16_t kPassButton = 4;

void Raise(std::int16_t index) {
  for (ui::Image* tile : RaisedOwnTiles()) LowerToHandLine(*tile);
  // A smaller Top is higher on screen: HandY 600 raises the tile to 590.
  MainForm->MJ_Image(index).Top = custom(0).HandY - kTileLift;
}

bool MayDiscard(std::int16_t index) {
  return answerState != 3 && loggedIn != 0 && IsHandImage(index) != 0 && mayDiscard != 0 &&
         (custom(0).HandNum - 2) % 3 == 0;
}

}  // namespace

void MJ_Image_MouseMove(std::int16_t index) {
  MainFormWindow& form = MainForm.Get();
  ui::Image& tile = form.MJ_Image(index);
  const double handY = custom(0).HandY;
  if (anNiuPressed(2) && tile.Top >= handY - kTileLift && IsHandImage(index) != 0) {
    if (tile.MousePointer != kCustomPointer) form.UseHandCursor(tile);
    // A tile already raised keeps the hand pointer but is not lifted again.
    if (tile.Top == handY) Raise(index);
  } else if (tile.MousePointer != 0) {
    tile.MousePointer = 0;
  }
  EndDealerButtonHover();
}

void MJ_Image_MouseDown(std::int16_t index) {
  HideChatWindows();
  if (!MayDiscard(index)) return;
  timeoutCount = 0;
  answerState = 2;
  // Cleared before sending, so a second press fails MayDiscard.
  mayDiscard = 0;
  StopAnswerCountdown();
  PassIfUnanswered();
  for (long k = 0; k <= 4; ++k) TakeDownClaimButton(k);
  const std::int16_t slot = FindHandSlot(index);
  // The tile is read from its slot before ShowOwnDiscard rearranges the hand.
  SendDiscard(custom(0).Slot(slot).Tile);
  ShowOwnDiscard(slot);
  ownDiscardShown = -1;
  HideTip();
}

void Pic1_MouseDown(std::int16_t button) {
  Score->Hide();
  Hero->Hide();
  HideChatWindows();
  if (button == kRightButton && operationFlags(kPassButton) == 2 && replySent == 0)
    Operation_Click(kPassButton);
}

}  // namespace morvast
