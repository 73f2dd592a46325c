#include "protocol/seating_handlers.h"

#include <limits>
#include <optional>

#include "extras/props/prop_players.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/general.h"
#include "ground/keep_alive_timer.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "play/hand_resets.h"
#include "play/sheets/hero_form.h"
#include "play/toolbar/toolbar.h"
#include "protocol/login_replies.h"
#include "table/between_hands.h"
#include "table/seat_records.h"
#include "table/seat_voices.h"
#include "table/seat_wind_draw.h"
#include "table/wealth_label.h"
#include "wire/cmd_info.h"
#include "wire/frame_fields.h"
#include "wire/player_records.h"

namespace morvast {
namespace {

constexpr std::uint8_t kOwnRecord = 15;
constexpr std::int16_t kBatchFrames = 4;
constexpr std::int16_t kLineUpDone = 5;
constexpr std::int16_t kNoDealerSitting = 4;
const QString kGif = QStringLiteral("GIF");

void CountBatchFrame() {
  if (ID_num < std::numeric_limits<std::int16_t>::max()) ++ID_num;
}

void ShowReadyMark(long pos) {
  MainForm->OK(pos).Visible = true;
  MainForm->OK(pos).ZOrder(0);
}

void ResetForTheComingHand() {
  ClearTable();
  ResetTable();
  SetInit();
  between_hands::TableReset();
}

// After a hand, once the three other players are ready.
void ResetWhenAllReady() {
  if (handStarted <= 0) return;
  for (long pos = 1; pos <= 3; ++pos)
    if (!MainForm->OK(pos).Visible) return;
  LatchReady();
  ResetForTheComingHand();
}

// Closed while it is up or pending; otherwise only WebBrowser2 hidden.
void CloseOpenSeatChange() {
  MainFormWindow& form = MainForm.Get();
  if (form.TimerShuffle.Enabled || form.LblShuffle.Visible || shufflePending != 0)
    CloseSeatChangeScreen(ShuffleTimer::Stopped);
  else
    form.WebBrowser2->SetVisible(false);
}

// A newcomer's place: 1 while nobody is counted, else the first of 1..3 without a nickname.
std::optional<std::int16_t> NewcomerPlace() {
  if (playerCount < 1) return 1;
  for (std::int16_t pos = 1; pos <= 3; ++pos)
    if (MainForm->Nid(pos).Caption().isEmpty()) return pos;
  return std::nullopt;
}

// The place of a record by its seat, none for a seat code that names no seat, or whose place would
// be the own one (possible only while the own seat is 0).
std::optional<std::int16_t> PlaceOf(std::uint8_t seat) {
  switch (seat) {
    case kOwnRecord:
      return 0;
    case 0:
      return NewcomerPlace();
    case 1:
    case 2:
    case 4:
    case 8: {
      const auto pos =
          static_cast<std::int16_t>((BitIndex(custom(0).Seat) - BitIndex(seat) + 4) & 3);
      if (pos == 0) return std::nullopt;
      return pos;
    }
    default:
      return std::nullopt;
  }
}

// The third other player at a table where no hand has started brings the table window up.
void CountNewcomer() {
  ++playerCount;
  if (playerCount != 3 || handStarted != 0) return;
  MainFormWindow& form = MainForm.Get();
  form.WindowState = 0;
  MinimiseLobby();
  form.SetFocus();
}

// The seat code the plug-in is told: the place's own, or the place's index as a code before the
// first name batch.
std::uint8_t RegistrationSeat(std::int16_t pos) {
  return custom(pos).Seat != 0 ? custom(pos).Seat : BitValue(static_cast<std::uint8_t>(pos));
}

void ShowPlayer(std::int16_t pos) {
  const UserInfo& player = players(pos);
  const std::int16_t avatar = AvatarIndex(player.Face);
  MainFormWindow& form = MainForm.Get();
  LoadGifRes(ResHead(avatar), kGif, form.Tou(pos));
  form.Nid(pos).Caption = u'[' + player.Area + QStringLiteral("] ") + player.NickName;
  form.Cash(pos).Caption = CoinsCaption(player.Cash);
  form.Level(pos).Caption = player.Level;
  Hero->ID(pos).Caption = player.NickName;
  LoadGifRes(ResHead(avatar), kGif, Hero->Tou(pos));
  scoreUser(pos).PicIndex = QString::number(avatar);
  scoreUser(pos).name = player.NickName;
}

void ResetWhenTableFull() {
  if (playerCount != 3 || tableCleared != 0) return;
  ResetForTheComingHand();
  MainForm->Sysmsg(0).Clear();
  MainForm->Sysmsg(0).AddItem(QStringLiteral("游戏将在15秒内开始"));
}

void ShowRoomRules(std::int16_t pos) {
  MainFormWindow& form = MainForm.Get();
  isWealthMutiple = Count32Field(Msg, record::kWealth);
  form.lbfont(0).Visible = Msg(record::kDiceDouble) != 0;
  if (isWealthMutiple != 0) {
    form.lbfont(1).Visible = true;
    form.lbfont(2).Visible = true;
    wealth(pos) = isWealthMutiple;
    UpdateWealthLabel();
  } else {
    HideWealthLabel();
  }
}

// A repeat of the own seat code: the plug-in registration and the wealth badge only.
void RefreshOwnRecord() {
  RegisterPropPlayer(0, custom(0).Seat, false);
  isWealthMutiple = Count32Field(Msg, record::kWealth);
  if (isWealthMutiple != 0) {
    wealth(0) = isWealthMutiple;
    ShowWealthCaption();
  } else {
    HideWealthLabel();
  }
}

void SeatPlayer(std::uint8_t seat, std::int16_t pos, const QString& account) {
  if (seat == kOwnRecord) anNiuPressed(2) = false;
  if (seat == 0) CountNewcomer();
  custom(pos).Name = account;
  if (Msg(record::kReady) == 1) ShowReadyMark(pos);
  GetUserInfo(players(pos), Msg);
  StartPropsForRecord(Msg(record::kNoProps) != 0);
  RegisterPropPlayer(pos, RegistrationSeat(pos), true);
  ResetWhenAllReady();
  ShowPlayer(pos);
  ResetWhenTableFull();
  ShowRoomRules(pos);
}

// The fourth record after a name batch: once per line-up.
void FinishLineUp() {
  if (seatDrawPending != -1 || ID_num != kBatchFrames) return;
  seatDrawPending = 0;
  ID_num = kLineUpDone;
  ShowSeatDraw(BitIndex(custom(0).Seat));
  ShowCompass();
  AssignVoices();
}

// Every place gets its seat code and account from the own server seat index `own`.
void AssignSeats(long own) {
  for (long pos = 0; pos <= 3; ++pos) {
    const long seatIndex = (own + 4 - pos) % 4;
    custom(pos).Seat = BitValue(static_cast<std::uint8_t>(seatIndex));
    custom(pos).Name = seatNames(seatIndex);
  }
}

std::optional<long> OwnSeatIndex() {
  const QString& own = custom(0).Name;
  if (own.isEmpty()) return std::nullopt;
  for (long i = 3; i >= 0; --i)
    if (seatNames(i) == own) return i;
  return std::nullopt;
}

}  // namespace

void HandleUserInfo(CmdInfo& info) {
  info.Seat &= frame::kSeatMask;
  sessionOver = 0;
  CloseOpenSeatChange();
  const QString account = ByteText(Msg, record::kAccount, record::kAccountBytes);
  if (seatDrawPending == -1) CountBatchFrame();
  if (info.Seat != 0 && info.Seat == custom(0).Seat) {
    RefreshOwnRecord();
  } else if (const std::optional<std::int16_t> pos = PlaceOf(info.Seat)) {
    SeatPlayer(info.Seat, *pos, account);
  }
  FinishLineUp();
  if (Prop_GameDllState == -1)
    for (long pos = 0; pos <= 3; ++pos) MainForm->Tou(pos).Visible = true;
}

void HandleSeatName(CmdInfo&) {
  between_hands::SeatsNamed();
  HideSeatChangeScreen();
  SetTimerKeepAliveEnabled(false);
  zhuangOffer = 0;
  zuoZhuangPos = kNoDealerSitting;
  CountBatchFrame();
  seatDrawPending = -1;
  if (ID_num != kBatchFrames) return;
  ID_num = 0;
  LatchReady();
  if (const std::optional<long> own = OwnSeatIndex()) AssignSeats(*own);
  for (std::int16_t pos = 1; pos <= 3; ++pos)
    CallProp([pos](plugin::Carvesh& p) { p.ClearUser(pos); });
}

void HandleReadyMark(CmdInfo& info) {
  // The account is read as command 3's name.
  const QString account = ByteText(Msg, frame::kSeatName, frame::kSeatNameBytes);
  if (info.value(3) == 1 && !account.isEmpty()) {
    for (long pos = 0; pos <= 3; ++pos)
      if (custom(pos).Name == account && !MainForm->Nid(pos).Caption().isEmpty())
        ShowReadyMark(pos);
  }
  ResetWhenAllReady();
}

}  // namespace morvast
