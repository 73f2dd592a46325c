// The claim buttons.
#include "play/claims/clicks.h"

#include "extras/chat/chat_windows.h"
#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "play/claims/chi_chooser.h"
#include "play/claims/controls.h"
#include "play/claims/gang_chooser.h"
#include "play/claims/replies.h"
#include "table/hand_order.h"
#include "table/seat_records.h"
#include "wire/operate_codes.h"

namespace morvast {

namespace {

// Takes a click on a claim button through to its reply. Operation_Click checks the offer, holds
// answerState at 2 while Act hides the buttons and runs the handler for the chosen claim, then
// leaves it at 1, which refuses further clicks.
constexpr std::int16_t kChi = 0, kPeng = 1, kKong = 2, kWin = 3, kPass = 4;

// True for a hand of 3n + 2: 14 tiles leave 12, divisible by 3, while 13 leave 11.
bool MustDiscard() { return (custom(0).HandNum - 2) % 3 == 0; }

void Pass() {
  // When a discard is still owed, passing leaves the countdown running for it.
  if (!MustDiscard()) {
    StopAnswerCountdown();
    turnTick = 0;
  }
  PassIfUnanswered();
  HideTip();
}

void Act(std::int16_t index) {
  switch (index) {
    case kChi:
      HideClaimButtons(0, 4, kChi);
      PlayOwnVoice(QStringLiteral("01.wav"));
      return ChooseChi(outTile);
    case kPeng:
      HideClaimButtons(0, 4);
      PlayOwnVoice(QStringLiteral("02.wav"));
      return SendPeng(outTile);
    case kKong:
      HideClaimButtons(0, 4, kKong);
      // ChooseGang finds four equal tiles by comparing slots three apart, so equal tiles must lie
      // side by side.
      if ((gangKind & OpAnGang) != 0) SortHand(0, custom(0).HandNum);
      return ChooseGang();
    case kWin:
      HideClaimButtons(0, 4);
      return SendHu();
    default:
      HideClaimButtons(0, 4);
      return Pass();
  }
}

}  // namespace

void Operation_Click(std::int16_t index) {
  HideChatWindows();
  if (loggedIn == 0 || operationFlags(index) < 2 || answerState > 0) return;
  answerState = 2;
  operationFlags.Erase();
  if (index != kPass) {
    StopAnswerCountdown();
    mayDiscard = 0;
  }
  UseHandTileSize();
  timeoutCount = 0;
  Act(index);
  for (long k = 0; k <= 4; ++k) DisableClaimButton(k);
  answerState = 1;
}

}  // namespace morvast
