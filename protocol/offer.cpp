// The offer command.
#include "protocol/offer.h"

#include <array>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "operations/operation_display.h"
#include "play/claims/controls.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "wire/cmd_info.h"

namespace morvast {

namespace {

constexpr long kAnswerSeconds = 100;
constexpr std::int16_t kShortestAnswer = 2;
constexpr std::int16_t kDefaultAnswer = 8;
constexpr std::int16_t kOffered = 2;

// The offer bits of each claim button: chi, peng, kong, win, pass.
constexpr std::array<std::int16_t, 5> kButtonBits{OpChi, OpPeng, OpMingGang | OpAnGang | OpBuGang,
                                                  OpHu, OpPass};
constexpr long kKongButton = 2;

// Both pictures come from one index: button k starts at 3k and adds 1 when lit. A mask of 9 (peng
// and pass) lights k = 1 and 4 with indexes 4 and 13, and the rest get 0, 6 and 9.
void LightButtons(std::int16_t mask) {
  MainFormWindow& form = MainForm.Get();
  for (long k = 0; k <= 4; ++k) {
    ui::Image& button = form.Operation(k);
    const bool offered = (mask & kButtonBits.at(static_cast<std::size_t>(k))) != 0;
    operationFlags(k) = offered ? kOffered : 0;
    // Without a kong bit gangKind keeps its earlier value.
    if (offered && k == kKongButton) gangKind = mask;
    button.Enabled = offered;
    LoadGifRes(ResOperation(3 * k + (offered ? 1 : 0)), QStringLiteral("GIF"), button);
    button.Visible = true;
    button.ZOrder(0);
  }
}

// The boss key wins over the frame's byte. Otherwise 0 and 1 become 8, and 2 or more stands.
std::int16_t AnswerSeconds() {
  if (bossHidden != 0) return 1;
  const std::int16_t seconds = Msg(kAnswerSeconds);
  return seconds < kShortestAnswer ? kDefaultAnswer : seconds;
}

}  // namespace

void HandleOffer(CmdInfo& info) {
  if (info.Seat != (custom(0).Seat & 0x0F)) return;
  TakeDownChoosers();
  replySent = 0;
  answerState = 0;
  ClearOwnClaim();
  claimSent = 0;
  LightButtons(info.value(0));
  // Hands of 14, 11, 8, 5 or 2 tiles pass; 13 leaves 11 % 3 = 2 and does not. This step sets
  // mayDiscard but does not clear it.
  if ((custom(0).HandNum - 2) % 3 == 0) mayDiscard = -1;
  countDown = AnswerSeconds();
  PlaceCountdownClock();
  ShowAnswerCountdown();
  turnCountOn = true;
  turnTick = 0;
}

}  // namespace morvast
