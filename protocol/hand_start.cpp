// The hand start and the wild tile.
#include "protocol/hand_start.h"

#include <array>

#include "ground/data.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "platform/ui/app.h"
#include "platform/ui/form.h"
#include "platform/vb/end_program.h"
#include "play/hand_resets.h"
#include "play/sheets/hand_end.h"
#include "protocol/continue_handler.h"
#include "table/between_hands.h"
#include "table/dice.h"
#include "table/seat_records.h"
#include "table/wall_building.h"
#include "table/wall_cursors.h"
#include "table/wall_layout.h"
#include "table/wild_panel.h"
#include "wire/cmd_info.h"
#include "wire/frame_writer.h"

namespace morvast {

namespace {

constexpr long kDiceDoubling = 16;  // command 4: not 0, the hand is played with doubled dice
constexpr int kNoDealer = -1;

// The prop frame the send job held back goes out now, from the own seat; the buffer is emptied.
void SendHeldFrame(MsgFrame& held, std::int16_t hold) {
  if (held(frame::kCommandLow) == 0 || hold != 0) return;
  held(frame::kSeat) = custom(0).Seat;
  SendMsg(held);
  held(frame::kCommandLow) = 0;
}

void UnloadVisibleExitDialog() {
  for (ui::Form* form : ui::LoadedForms())
    if (form->Name() == QLatin1String("frmExit") && form->Visible) form->Unload();
}

// Steps 2 to 7: the hand's flags and counters, before the table is reset.
void StartHandBookkeeping(MainFormWindow& form) {
  if (tableCleared == 0) SetInitOnReady();
  outImage = -1;
  blinkPrevImage = -1;
  holdCigarette = 0;
  hand_end::HandStart();
  handStarted = 1;
  between_hands::HandStart();
  propReinitArmed = -1;
  UnloadVisibleExitDialog();
  TakeDownReadyCall();
  sessionOver = 0;
  reconnectTries = 0;
  reconnectCountdown = 0;
  blinkOn = true;
  blinkTick = 0;
  inHand = -1;
  for (long i = 0; i <= 3; ++i) form.OK(i).Visible = false;
  handUnsettled = -1;
  ++handCount;
}

int FindDealer(std::uint8_t seat) {
  for (int j = 0; j <= 3; ++j)
    if (custom(j).Seat == seat) return j;
  return kNoDealer;
}

// The opening of the wall: the side m counted from the dealer by the first two dice, twice the sum
// of all four dice further on.
void OpenWallCursors(int dealer) {
  const int m = (dealer + 13 - dice(0) - dice(1)) % 4;
  wallHead = WallPlace(2 * (dice(0) + dice(1) + dice(2) + dice(3) + 17 * m));
  wallTail = WallPlace(wallHead + 134);
  handStartHead = wallHead;
}

void LoadSmallDie(ui::Image& image, std::int16_t die) {
  LoadGifRes(ResSmallDice(die - 1), QStringLiteral("GIF"), image);
  image.Visible = true;
}

void ShowDiceDoubling(MainFormWindow& form, std::int16_t d2, std::int16_t d3) {
  isDiceDouble = Msg(kDiceDoubling);
  if (isDiceDouble != 0) {
    for (long i = 0; i <= 2; ++i) form.lbfont(i).Visible = false;
    form.lblDifen.Caption = QString::number(d2 + d3);
    form.lblDifen.Visible = true;
    form.imgBeishu.Visible = true;
    LoadSmallDie(form.imgsezi(0), d2);
    LoadSmallDie(form.imgsezi(1), d3);
    return;
  }
  form.lblDifen.Visible = false;
  form.imgBeishu.Visible = false;
  form.imgsezi(0).Visible = false;
  form.imgsezi(1).Visible = false;
  for (long i = 0; i <= 2; ++i) {
    form.lbfont(i).Visible = false;
    form.lbfont(i).ZOrder(0);
  }
}

void ShowWealthRule(MainFormWindow& form) {
  const bool on = isWealthMutiple != 0;
  if (on) wealthText = form.lbwealth.Caption;
  form.Imgwealth.Visible = on;
  form.lbwealth.Visible = on;
}

[[noreturn]] void EndForMissingDealer() {
  ui::MsgBox(QStringLiteral("有玩家退出，游戏结束！"), ui::vbOKOnly);
  RestoreLobby();
  vb::EndProgram(vb::ExitCode::DealerMissing);
}

// A dealer who chose 坐庄 and deals again keeps his level and mark.
void ResetDealerRaise() {
  laZhuangCount = 0;
  for (long k = 0; k <= 3; ++k) {
    if (k == zuoZhuangPos && custom(k).Zhuang != 0) continue;
    laZhuang(k) = 0;
    zuoZhuang(k) = 0;
  }
}

void ShowDealerAndClaims(MainFormWindow& form) {
  form.ZhiNan.Visible = true;
  form.Host.Visible = true;
  form.Zhuang.Visible = true;
  form.Zhuang.ZOrder(0);
  for (long k = 0; k <= 4; ++k) {
    ui::Image& button = form.Operation(k);
    button.Visible = false;
    button.Enabled = false;
    LoadGifRes(ResOperation(3 * k), QStringLiteral("GIF"), button);
  }
}

// The end of the wall from wallTail + 1 down to the turned tile slides two stacks along; a run
// that crosses to the previous side is moved in two parts.
void OpenWall(int count) {
  const int tailSide = WallSide(wallTail);
  const int turnedSide = WallSide(fanPaiPos);
  if (turnedSide == tailSide) {
    ShiftWall(tailSide, count, wallTail + 1);
    return;
  }
  const int onTailSide = (wallTail + 1) % kSidePlaces + 1;
  ShiftWall(tailSide, onTailSide, wallTail + 1);
  ShiftWall(turnedSide, count - onTailSide, kSidePlaces * turnedSide + kSidePlaces - 1);
}

}  // namespace

void HandleHandStart(CmdInfo& info) {
  SendHeldFrame(heldCigarette, holdCigarette);
  SendHeldFrame(heldCigaretteRender, holdCigaretteRender);
  MainFormWindow& form = MainForm.Get();
  StartHandBookkeeping(form);
  const std::int32_t generation = tableGeneration;
  ResetTable();
  BuildWall();
  if (tableGeneration != generation) return;

  std::array<std::int16_t, 4> rolled{};
  for (std::size_t k = 0; k < rolled.size(); ++k)
    rolled.at(k) = ClampDie(info.value(static_cast<long>(k)));
  const int dealer = FindDealer(info.Seat);
  if (dealer != kNoDealer) {
    custom(dealer).Zhuang = -1;
    for (long k = 0; k <= 3; ++k) dice(k) = rolled.at(static_cast<std::size_t>(k));
    RollDice(dice, 2);
    if (tableGeneration != generation) return;
    OpenWallCursors(dealer);
  }
  ShowDiceDoubling(form, rolled[2], rolled[3]);
  ShowWealthRule(form);
  if (dealer == kNoDealer) EndForMissingDealer();
  ResetDealerRaise();
  ShowDealerAndClaims(form);
}

void HandleWildTile(CmdInfo& info) {
  dice(0) = ClampDie(info.value(0));
  dice(1) = ClampDie(info.value(1));
  fanPaiPos = WallPlace(wallTail - 2 * (dice(0) + dice(1)) + 138);
  const std::int32_t generation = tableGeneration;
  RollDice(dice, 1);
  if (tableGeneration != generation) return;
  hunPai = info.value(2);
  fanPai = info.value(3);
  ShowFanTile(fanPaiPos);
  ShowWildPanel();
  wallShiftPos = WallPlace(fanPaiPos + 135);
  OpenWall(2 * (dice(0) + dice(1)));
}

}  // namespace morvast
