// The answer to the dealer-raise offer.
#include "play/claims/dealer_answer.h"

#include "extras/chat/chat_windows.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "play/claims/controls.h"
#include "table/seat_records.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

namespace morvast {

namespace {

// Sends the player's answer to a dealer-raise offer and clears its controls. operZ_Click closes
// the open offer, then Answer picks the clip and SendAnswer fills the command; zhuangOffer holds
// which kind of offer is open, with 0 for none.
constexpr std::int16_t kPull = 0, kSit = 1;
constexpr std::int16_t kSitOffer = 2;

void SendAnswer(std::int16_t kind, std::int16_t yes) {
  CmdInfo answer;
  answer.Cmd = CmdLaZhuang;
  answer.Seat = custom(0).Seat;
  answer.value(1) = kind;
  answer.value(3) = yes;
  SendCmd(answer);
}

void Answer(std::int16_t index, std::int16_t offer) {
  switch (index) {
    case kPull:
      // Any other count plays no clip, but the answer is still sent.
      if (laZhuangCount == 1) PlayOwnVoice(QStringLiteral("34.wav"));
      if (laZhuangCount == 2) PlayOwnVoice(QStringLiteral("35.wav"));
      return SendAnswer(LaZhuangAnswer, 1);
    case kSit:
      PlayOwnVoice(QStringLiteral("36.wav"));
      return SendAnswer(ZuoZhuangAnswer, 1);
    default:
      return SendAnswer(offer == kSitOffer ? ZuoZhuangAnswer : LaZhuangAnswer, 0);
  }
}

}  // namespace

void operZ_Click(std::int16_t index) {
  HideLoadedChatWindows();
  if (loggedIn == 0) return;
  if (zhuangOffer != 0) {
    // Copied before the reset, because a pass needs the offer's kind to choose between
    // ZuoZhuangAnswer and LaZhuangAnswer.
    const std::int16_t offer = zhuangOffer;
    zhuangOffer = 0;
    HideClock();
    Answer(index, offer);
  }
  // Also reached with no offer open, so buttons left on screen still go away.
  TakeDownDealerButtons();
}

void TakeDownDealerButtons() {
  MainFormWindow& form = MainForm.Get();
  for (long i = 0; i <= 2; ++i) {
    form.operZ(i).Visible = false;
    form.operZ(i).Enabled = false;
  }
}

void EndDealerOffer() {
  TakeDownDealerButtons();
  zhuangOffer = 0;
  zhuangOfferTicks = 0;
  if (!turnCountOn) HideClock();
}

}  // namespace morvast
