// The toolbar and the seat-change screen.
#include "play/toolbar/toolbar.h"

#include "extras/chat/chat_input.h"
#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "extras/dialogs/exit_dialog.h"
#include "extras/dialogs/sound_settings.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/leave_door.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "platform/web/url_opener.h"
#include "play/claims/controls.h"
#include "play/hand_resets.h"
#include "play/sheets/hand_record.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "play/toolbar/table_keys.h"
#include "table/between_hands.h"
#include "table/seat_records.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

namespace morvast {

namespace {

constexpr int kShuffleInterval = 300;
constexpr std::int16_t kSend = 0, kChatLog = 1, kReady = 2, kSoundSettings = 3, kHide = 4,
                       kScoreSheet = 5, kFinishedHands = 6, kRules = 7, kExit = 8;
constexpr std::int16_t kBankState = 2;
constexpr int kF1 = 112;

web::UrlOpener* urlOpener = nullptr;

void TellPropBankState() {
  CallProp([](plugin::Carvesh& prop) { prop.setbankstate(kBankState); });
}

template <typename FormRefT>
void HideIfLoaded(FormRefT& window) {
  // The loaded test comes first, so a window that is not loaded is left alone.
  if (window.IsLoaded()) window->Hide();
}

// The table window minimised, the floating windows hidden, then the window's own boss key.
void HideTable() {
  MainForm->WindowState = 1;
  HideIfLoaded(Hero);
  HideIfLoaded(Score);
  HideIfLoaded(Talk);
  HideIfLoaded(huifu);
  HideIfLoaded(VosSet);
  // Form_KeyDown sets bossHidden, tells the plug-in, and hides the card, the chat windows and the
  // lobby; its own minimising of the table repeats the one above. It keeps turnSeconds, whereas F1
  // through Pic1_KeyDown would set 0 or 1 s.
  Form_KeyDown(kF1, 0);
}

// The last settled hand's sheet: the one before while the current hand is unsettled.
void ToggleScoreSheet() {
  // Hero goes even when this click only closes the score sheet, and ToggleFinishedHands does the
  // same to Score, so opening one sheet from the toolbar puts the other away.
  HideIfLoaded(Hero);
  ScoreForm& sheet = Score.Get();
  if (sheet.Visible) {
    sheet.Hide();
    return;
  }
  // With handCount 5, record 4 is loaded while hand 5 is unsettled, and record 5 afterwards. It is
  // loaded at each opening because Score may still hold another hand's record.
  LoadHandRecord(static_cast<std::int16_t>(handUnsettled != 0 ? handCount - 1 : handCount));
  CentreOverTable(sheet);
  sheet.Show();
}

void ToggleFinishedHands() {
  HideIfLoaded(Score);
  HeroForm& hands = Hero.Get();
  if (hands.Visible) {
    hands.Hide();
    return;
  }
  CentreOverTable(hands);
  hands.Show();
}

void OpenGameInfoPage() {
  if (urlOpener) urlOpener->Open(GameInfoPage());
}

void PressReady() {
  // The session test stands before the latch test: a Ready pressed earlier leaves anNiuPressed(2)
  // set, and the click must still lead back to the lobby.
  if (sessionOver != 0) {  // the game is over: back to the lobby
    ReturnToLobby();
    return;
  }
  if (anNiuPressed(2)) return;
  MainFormWindow& form = MainForm.Get();
  firstReady = 0;
  // Latched before anything is sent, so a further click while the flag stands returns early and
  // queues no second ContinueReady.
  LatchReady();
  form.OK(0).Visible = true;
  form.OK(0).ZOrder(0);
  readyCountOn = false;
  HideClock();
  if (tableCleared == 0) ResetTableForReady();
  // Comes last because it may open the seat-change screen, which should lie over the table after
  // the reset and not be followed by it.
  SendContinueReady();
}

}  // namespace

void ShowSeatChangeScreen() {
  MainFormWindow& form = MainForm.Get();
  form.ImgShuffle.Visible = true;
  form.ImgShuffle.ZOrder(0);
  form.LblShuffle.Caption = shuffleText(0);
  form.LblShuffle.Visible = true;
  form.LblShuffle.ZOrder(0);
  form.TimerShuffle.Interval = kShuffleInterval;
  form.TimerShuffle.Enabled = true;
  // An empty address skips only the navigation; the browser is still brought to the front and
  // shown below.
  if (!gameAdUrl.isEmpty()) form.WebBrowser2->Navigate(gameAdUrl);
  form.WebBrowser2->BringToFront();
  form.WebBrowser2->SetVisible(true);
  // Restarts the caption cycle, since a timer left running by CloseSeatChangeScreen may have
  // stopped at any step from 0 to 3.
  shuffleStep = 0;
  between_hands::ScreenShown();
}

void OpenSeatChange() {
  for (long k = 0; k <= 3; ++k) custom(k).Seat = 0;
  ShowSeatChangeScreen();
  // Told after the screen is shown, since ShowSeatChangeScreen reports its own state to
  // between_hands first.
  between_hands::SeatChangeOpened();
}

void LatchReady() {
  // The picture is only the visible half of the latch; PressReady tests the flag set below, so the
  // two have to change together.
  LoadGifRes(ResButton(6), QStringLiteral("GIF"), MainForm->AnNiu(2));
  anNiuPressed(2) = true;
}

void ResetTableForReady() {
  ClearTable();
  ResetTable();
  SetInitOnReady();
  // Reported after the three resets. PressReady reads tableCleared to decide whether to come here,
  // so the mark must not stand before the work is done.
  between_hands::TableReset();
}

void SendContinueReady() {
  CmdInfo ready;
  ready.Cmd = CmdContinue;
  // Read before the seat change at the end of this method, which clears every seat code.
  ready.Seat = custom(0).Seat;
  ready.value(3) = ContinueReady;
  SendCmd(ready);
  if (shufflePending != 0 && seatShuffle != 0) OpenSeatChange();
}

void HideSeatChangeScreen() {
  MainFormWindow& form = MainForm.Get();
  form.LblShuffle.Visible = false;
  form.ImgShuffle.Visible = false;
  form.WebBrowser2->SetVisible(false);
}

void CloseSeatChangeScreen(ShuffleTimer timer) {
  // With RunsOn the ticks go on writing captions to the hidden label and moving shuffleStep; the
  // next ShowSeatChangeScreen starts again from 0.
  if (timer == ShuffleTimer::Stopped) MainForm->TimerShuffle.Enabled = false;
  HideSeatChangeScreen();
  between_hands::ScreenClosed();
}

void SetUrlOpener(web::UrlOpener* opener) { urlOpener = opener; }

// Built from serviceAddress at each call, so a click uses the address in force at that moment.
QString GameInfoPage() {
  return QStringLiteral("http://") + serviceAddress + QStringLiteral("/gameinfo/qelvorn/index.php");
}

void AnNiu_Click(std::int16_t index) {
  switch (index) {
    case kSend:
      SendChatBox();
      break;
    case kChatLog:
      ToggleTalk();
      break;
    case kReady:
      PressReady();
      break;
    case kSoundSettings:
      ToggleSoundSettings();
      TellPropBankState();
      break;
    case kHide:
      HideTable();
      break;
    case kScoreSheet:
      ToggleScoreSheet();
      TellPropBankState();
      break;
    case kFinishedHands:
      ToggleFinishedHands();
      TellPropBankState();
      break;
    case kRules:
      OpenGameInfoPage();
      break;
    case kExit:
      TellPropBankState();
      ToggleExitDialog();
      break;
    // An index outside 0 to 8 is ignored.
    default:
      break;
  }
}

void TimerShuffle_Timer() {
  MainForm->LblShuffle.Caption = shuffleText(shuffleStep);
  // The remainder keeps the index within the four texts: 2 becomes 3, and 3 becomes 4 % 4 = 0. The
  // sum is an int, hence the cast back to 16 bits.
  shuffleStep = static_cast<std::int16_t>((shuffleStep + 1) % 4);
}

}  // namespace morvast
