// The dealer-raise round.
#include "protocol/dealer_raise.h"

#include <QString>

#include "extras/props/prop_next.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "play/claims/controls.h"
#include "table/seat_pos.h"
#include "table/seat_voices.h"
#include "wire/commands.h"

namespace morvast {

namespace {

// The open offer is kept in zhuangOffer as one of these two values.
constexpr std::int16_t kPullOffer = 1;
constexpr std::int16_t kSitOffer = 2;
constexpr std::int16_t kOfferTicks = 160;  // 8 seconds
constexpr std::int16_t kBubbleTicks = 40;  // 2 seconds
constexpr std::int16_t kYes = 1;
// Levels stored in laZhuang per seat; AnnouncePull reads the earlier level to tell a second pull
// from a first.
constexpr std::int16_t kPulled = 1, kPulledAgain = 2, kSat = 3;
const QString kGif = QStringLiteral("GIF");

void Show(ui::Image& control) {
  control.Visible = true;
  control.ZOrder(0);
}

void OpenOffer(std::int16_t offer) {
  operZHover = 0;
  zhuangOffer = offer;
  zhuangOfferTicks = kOfferTicks;
}

void AskToPull() {
  OpenOffer(kPullOffer);
  // The count stops at the largest value. Wrapping to a negative one would pass the test for later
  // offers below and ask for a picture with a negative index.
  if (laZhuangCount < INT16_MAX) ++laZhuangCount;
  ShowAnswerCountdown();
  MainFormWindow& form = MainForm.Get();
  // This button belongs to the sit offer and may still be up from one.
  form.operZ(1).Enabled = false;
  form.operZ(1).Visible = false;
  LoadGifRes(ResOperZ(3), kGif, form.operZ(2));
  // Count 1 picks picture 0 and count 2 picks picture 1; from 3 on there is no picture to offer.
  // The offer itself has already been opened above.
  if (laZhuangCount > 2) return;
  // Without its picture the pull button would be blank, so neither button is enabled or brought
  // up.
  if (LoadGifRes(ResOperZ(laZhuangCount - 1), kGif, form.operZ(0)) == 0) return;
  form.operZ(0).Enabled = true;
  form.operZ(2).Enabled = true;
  Show(form.operZ(0));
  Show(form.operZ(2));
}

// The counterpart of AskToPull: it swaps operZ(0) for operZ(1), keeps no count, and shows its
// buttons whether or not their pictures loaded.
void AskToSit() {
  OpenOffer(kSitOffer);
  ShowAnswerCountdown();
  MainFormWindow& form = MainForm.Get();
  form.operZ(0).Enabled = false;
  form.operZ(0).Visible = false;
  LoadGifRes(ResOperZ(3), kGif, form.operZ(2));
  LoadGifRes(ResOperZ(2), kGif, form.operZ(1));
  form.operZ(1).Enabled = true;
  form.operZ(2).Enabled = true;
  Show(form.operZ(1));
  Show(form.operZ(2));
}

// Another seat's answer heard and seen: its clip and its bubble with the picture ResSpeak(speak).
void Announce(std::uint8_t pos, const QString& clip, long speak) {
  PlaySeatClip(pos, clip);
  ui::Image& bubble = MainForm->Speak(pos + 2);
  if (LoadGifRes(ResSpeak(speak), kGif, bubble) != 0) Show(bubble);
}

// Runs for a refusal as well, and for the own seat; only the level, voice and picture depend on a
// yes.
void StartBubble(std::uint8_t pos) {
  seatSpeakOn(pos) = -1;
  seatSpeakTicks(pos) = kBubbleTicks;
}

void AnnounceSit(std::uint8_t pos, bool yes) {
  StartBubble(pos);
  if (!yes) return;
  laZhuang(pos) = kSat;
  zuoZhuangPos = pos;
  // The own seat hears and sees nothing here. Seats 1 to 3 use pictures 3 to 5, between the first
  // pulls (0 to 2) and the second pulls (6 to 8).
  if (pos != 0) Announce(pos, QStringLiteral("36.wav"), pos + 2);
}

void AnnouncePull(std::uint8_t pos, bool yes) {
  StartBubble(pos);
  if (!yes) return;
  // Read before the level is overwritten at the end. For seat 2, a first yes plays 34.wav with
  // picture 1 and stores 1; the next plays 35.wav with picture 7 and stores 2.
  const bool again = laZhuang(pos) == kPulled;
  if (pos != 0) {
    if (again)
      Announce(pos, QStringLiteral("35.wav"), pos + 5);
    else
      Announce(pos, QStringLiteral("34.wav"), pos - 1);
  }
  laZhuang(pos) = again ? kPulledAgain : kPulled;
}

}  // namespace

void HandleLaZhuang(CmdInfo& info) {
  if (Prop_GameDllState > 0) InitPropNext();
  if (!IsSeatCode(info.Seat)) return;
  // The seat code has been checked above, so the position is that of a real seat.
  const std::uint8_t pos = RelPosOf(info.Seat);
  const bool yes = info.value(3) == kYes;
  switch (info.value(1)) {
    case LaZhuangAsk:
      // An offer to another seat opens nothing here; that seat's answer arrives later as an
      // announcement.
      if (pos == 0) AskToPull();
      return;
    case ZuoZhuangAsk:
      if (pos == 0) AskToSit();
      return;
    case ZuoZhuangDone:
      return AnnounceSit(pos, yes);
    case LaZhuangDone:
      return AnnouncePull(pos, yes);
    default:
      return;
  }
}

}  // namespace morvast
