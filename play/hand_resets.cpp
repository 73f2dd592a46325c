// The hand resets.
#include "play/hand_resets.h"

#include <array>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "extras/props/prop_state.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/vb/numbers.h"
#include "play/claims/controls.h"
#include "play/sheets/hand_end.h"
#include "table/own_claim.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/tile_sizes.h"
#include "table/wall_layout.h"

namespace morvast {

namespace {

// The own seat's claim senders stage tiles in Slot(MeldEnd - 2 .. MeldEnd); with 3 the first claim
// fills slots 1 to 3, just below the first concealed slot 4.
constexpr long kOwnMeldEnd = 3;
constexpr long kOtherMeldEnd = 4;
constexpr long kFirstConcealed = 4;

void HideTiles(MainFormWindow& form) {
  for (long i = 0; i < kWallPlaces; ++i) form.MJ_Image(i).Visible = false;
}

void HideClaimButtons(MainFormWindow& form) {
  for (long i = 0; i <= 4; ++i) form.Operation(i).Visible = false;
}

// Position 0 is the own seat and the only one given the lower meld end. Slot.Tile keeps its old
// value here, since ResetTable is what zeroes it; a caller that needs empty slots must run both.
void ResetSeat(long pos) {
  SeatInfo& seat = custom(pos);
  seat.HandCoin = 0;
  seat.Zhuang = 0;
  for (SlotInfo& slot : seat.Slot) {
    slot.State = SlotEmpty;
    slot.Image = -1;
  }
  seat.HandStart = kFirstConcealed;
  seat.HandNum = 0;
  seat.HunNum = 0;
  seat.ExtraZhongNum = 0;
  seat.ExtraHunNum = 0;
  seat.MeldEnd = pos == 0 ? kOwnMeldEnd : kOtherMeldEnd;
  scoreInfo(pos, 16) = 0;
  handScore(pos) = 0;
  seatNames(pos).clear();
}

// Design pixels of each seat's hand line and first river place, by RelPos.
struct SeatOrigin {
  int handX, handY, outX, outY;
};
// Rows follow RelPos: the own seat at the bottom, then left, opposite and right. A new order here
// would put hands and rivers at the wrong seats.
constexpr std::array<SeatOrigin, 4> kSeatOrigins{{
    {19, 564, 358, 438},
    {163, 192, 287, 238},
    {842, 122, 635, 238},
    {942, 560, 758, 438},
}};

// The product is formed in double and made an Integer only at the end: at a scale of 1.5 the own
// hand's Y of 564 becomes 846.
std::int16_t ScaledX(int designPixels) { return vb::ToInteger(designPixels * double{scaleX}); }
std::int16_t ScaledY(int designPixels) { return vb::ToInteger(designPixels * double{scaleY}); }

void WriteSeatOrigins() {
  for (long pos = 0; pos <= 3; ++pos) {
    const SeatOrigin& origin = kSeatOrigins.at(static_cast<std::size_t>(pos));
    SeatInfo& seat = custom(pos);
    seat.HandX = ScaledX(origin.handX);
    seat.HandY = ScaledY(origin.handY);
    // The place and its row start from the same point, so each river begins again at its first
    // place: at scale 1 the own seat gets 358, 438 in both pairs.
    seat.OutX = seat.OutRowX = ScaledX(origin.outX);
    seat.OutY = seat.OutRowY = ScaledY(origin.outY);
  }
}

// The speech pictures of the left and right seats by their avatars, the opposite seat's below
// its avatar.
void PlaceSpeechPictures(MainFormWindow& form) {
  // The own seat has no speech picture, so the index is RelPos - 1: 0 left, 1 opposite, 2 right.
  form.Speak(0).Move(8 * double{scaleX}, 280 * double{scaleY});
  form.Speak(2).Move(936 * double{scaleX}, 280 * double{scaleY});
  const ui::Image& opposite = form.Tou(2);
  // Worked out from the avatar's present place and size, so the avatar must be laid out first. At
  // scale 1, a Top of 10 and a Height of 50 give 10 + 40 + 65 = 115.
  form.Speak(1).Top = opposite.Top + 0.8 * opposite.Height + 65 * double{scaleY};
  form.Speak(1).Left = opposite.Left + 0.8 * opposite.Width - 60 * double{scaleX};
}

// The countdown, the claim buttons, the compass and the dealer's marks, the operation pictures.
void HideHandMarkers(MainFormWindow& form) {
  HideClock();
  HideClaimButtons(form);
  form.ZhiNan.Visible = false;
  form.Host.Visible = false;
  form.Zhuang.Visible = false;
  for (long i = 0; i <= 2; ++i) form.Speak(i).Visible = false;
  form.Words.Visible = false;
}

void HideChoosers(MainFormWindow& form) {
  for (long i = 0; i <= 5; ++i) form.Chi(i).Visible = false;
  for (long i = 0; i <= 4; ++i) form.Gang(i).Visible = false;
}

// The room-rule labels, the prop label and the prop warehouse button; the wealth badge only while
// the wealth rule is off.
void ResetRoomRules(MainFormWindow& form) {
  form.Bank.Visible = true;
  // Position 0 brings the control to the front of its layer.
  form.Bank.ZOrder(0);
  form.lblDifen.Caption = QStringLiteral("1");
  form.lblDifen.Visible = false;
  form.imgsezi(0).Visible = false;
  form.imgsezi(1).Visible = false;
  form.imgBeishu.Visible = false;
  form.LbProp.Visible = false;
  for (long i = 0; i <= 2; ++i) form.lbfont(i).Visible = false;
  // With the wealth rule on, the badge keeps its caption and visibility through the reset.
  if (isWealthMutiple == 0) {
    form.lbwealth.Caption = QStringLiteral("1");
    form.lbwealth.Visible = false;
    form.Imgwealth.Visible = false;
  }
}

}  // namespace

void ClearTable() {
  outImage = -1;
  blinkPrevImage = -1;
  PutTileSizes(kStandardTileSizes);
  MainFormWindow& form = MainForm.Get();
  HideTiles(form);
  // ResetTable only hides these buttons; disabling them happens here, so Enabled passes unchanged
  // through a reset that runs ResetTable alone.
  for (long i = 0; i <= 4; ++i) form.Operation(i).Enabled = false;
  HideClaimButtons(form);
  seatNames.Erase();
  form.VN_Image.Visible = false;
  form.VNP_Image.Visible = false;
  form.Zhuang.Caption = QString();
}

// Touches records and variables only, no control of the main form, so the display needs ClearTable
// or ResetTable as well.
void SetInitOnReady() {
  for (long pos = 0; pos <= 3; ++pos) ResetSeat(pos);
  dealState = -1;
  normalDraw = -1;
  mayDiscard = 0;
  ID_num = 0;
  revealedTiles.Erase();
  rightOut.Erase();
  rightOutCount = 0;
  filedTiles.Erase();
  ownDiscardShown = 0;
  // A claim reply fills the own claim and sets claimSent to -1; both are cleared together so that
  // neither outlives the hand it belongs to.
  ClearOwnClaim();
  claimSent = 0;
  extraRow.Erase();
  // 0 would name the own seat, so -1 stands for no winner.
  winnerPos = -1;
  settleCount = 0;
  inHand = 0;
}

void SetInit() {
  SetInitOnReady();
  handStarted = 0;
}

void ResetTable() {
  MainFormWindow& form = MainForm.Get();
  HideTiles(form);
  HideHandMarkers(form);
  PlaceSpeechPictures(form);
  HideChoosers(form);
  Talk->Hide();
  // The standard sizes go in before the walls are laid out, because the walls are to be placed
  // with them.
  PutTileSizes(kStandardTileSizes);
  LayOutWalls();
  WriteSeatOrigins();
  // Only the tiles are emptied; slot states, images, meld ends and scores are left to SetInit or
  // SetInitOnReady.
  for (SeatInfo& seat : custom)
    for (SlotInfo& slot : seat.Slot) slot.Tile = 0;
  huifu->Hide();
  hand_end::Reset();
  Prop_ShowNextDone = 0;
  ResetRoomRules(form);
}

}  // namespace morvast
