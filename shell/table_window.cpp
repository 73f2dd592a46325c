// The table window's controls as the tick and the dispatcher use them.
#include "shell/table_window.h"

#include "extras/prop_start.h"
#include "platform/ui/form.h"
#include "shell/ground/main_form.h"
#include "shell/ground/pictures.h"
#include "shell/ground/data.h"
#include "shell/socket_events.h"
#include "shell/ground/sound.h"

namespace morvast {

namespace {

// Milliseconds between two captions of the seat-change screen, used by the constructor and set
// again by each OpenSeatChange.
constexpr int kShuffleInterval = 300;
constexpr int kWarningVolume = 3000;
constexpr std::int16_t kReadyButton = 2;
constexpr std::int16_t kReadyPicture = 4;

const QString kGif = QStringLiteral("GIF");

}  // namespace

// Names are compared exactly, upper and lower case included, and the search goes on after a match,
// so several loaded forms of one name are all unloaded.
void UnloadForms(std::initializer_list<const char*> names) {
  for (ui::Form* form : ui::LoadedForms()) {
    for (const char* name : names) {
      if (form->Name() == QLatin1String(name)) form->Unload();
    }
  }
}

// The timer starts switched off; OpenSeatChange turns it on and CloseSeatChange turns it off. Its
// handler captures this, so the object has to stay at its address for as long as the timer can
// fire.
TableWindowControls::TableWindowControls() : TimerShuffle(kShuffleInterval, false) {
  TimerShuffle.OnTimer = [this] { TimerShuffle_Timer(); };
}

// The morvast:: qualifier is needed: the bare name would find this member, which would then call
// itself without end.
net::Winsock& TableWindowControls::Winsock1() { return morvast::Winsock1(); }

bool TableWindowControls::TileVisible(std::int16_t image) {
  return MainForm->MJ_Image(image).Visible;
}

void TableWindowControls::SetTileVisible(std::int16_t image, bool visible) {
  MainForm->MJ_Image(image).Visible = visible;
}

void TableWindowControls::SetButtonPicture(std::int16_t button, std::int16_t resButton) {
  LoadGifRes(ResButton(resButton), kGif, MainForm->AnNiu(button));
}

void TableWindowControls::SetNumber(const QString& caption) { MainForm->Number.Caption = caption; }

// In a BGR number red is the low byte and blue the high one: 255 is pure red, 16711680 pure blue.
void TableWindowControls::SetNumberColour(std::int32_t bgr) { MainForm->Number.ForeColor = bgr; }

void TableWindowControls::HideCountdown() {
  MainForm->Number.Visible = false;
  MainForm->Time_Img.Visible = false;
}

void TableWindowControls::HideSpeak(std::int16_t index) { MainForm->Speak(index).Visible = false; }

void TableWindowControls::HideWords() { MainForm->Words.Visible = false; }

// Also a step of ClearForLobby. Both flags go off, so bringing a button back into use takes
// setting both again.
void TableWindowControls::HideDealerButtons() {
  for (long i = 0; i <= 2; ++i) {
    MainForm->operZ(i).Visible = false;
    MainForm->operZ(i).Enabled = false;
  }
}

void TableWindowControls::HideTip() { MainForm->img_Tip.Visible = false; }

void TableWindowControls::OpenSeatChange(const QString& text, const QString& adUrl) {
  MainFormWindow& form = MainForm.Get();
  form.ImgShuffle.Visible = true;
  form.ImgShuffle.ZOrder(0);
  // This text stays until the first tick, 300 ms later, puts shuffleText(shuffleStep) in its
  // place. The step is not reset here, so the captions go on from where the last seat change
  // stopped.
  form.LblShuffle.Caption = text;
  form.LblShuffle.Visible = true;
  form.LblShuffle.ZOrder(0);
  TimerShuffle.Interval = kShuffleInterval;
  TimerShuffle.Enabled = true;
  form.WebBrowser2->Navigate(adUrl);
  form.WebBrowser2->BringToFront();
  form.WebBrowser2->SetVisible(true);
}

void TableWindowControls::ShowTablePage(const QString& url) {
  MainForm->WebBrowser1->Navigate(url);
  MainForm->WebBrowser1->SetVisible(true);
}

void TableWindowControls::ClearTicker() {
  MainForm->Sysmsg(0).Clear();
  MainForm->Sysmsg(1).Clear();
}

void TableWindowControls::SetTickerLine(std::int16_t line, const QString& text) {
  ui::ListBox& ticker = MainForm->Sysmsg(line);
  // Without the Clear each call would add one more line under the old text.
  ticker.Clear();
  ticker.AddItem(text);
}

void TableWindowControls::SetCoinsCaption(std::int16_t pos, const QString& caption) {
  MainForm->Cash(pos).Caption = caption;
}

void TableWindowControls::SetPropLabel(const QString& caption) {
  MainForm->LbProp.Caption = caption;
}

// 1 is Visual Basic's minimised state; 0 is normal and 2 maximised.
void TableWindowControls::MinimiseTable() { MainForm->WindowState = 1; }

void TableWindowControls::LoadReconnectForm() {}

bool TableWindowControls::ReconnectRunning() { return false; }

void TableWindowControls::PressKey(std::int16_t) {}

void TableWindowControls::PlayWarningSound() {
  // SoundOn is compared with -1, Visual Basic's True; with another value, even 1, nothing is
  // played.
  if (SoundOn != -1) return;
  PlaySound(SoundFile(6), 0);
  SetSoundVolume(kWarningVolume);
}

void TableWindowControls::CloseSeatChange() {
  MainFormWindow& form = MainForm.Get();
  form.LblShuffle.Visible = false;
  form.ImgShuffle.Visible = false;
  // A timer left running would go on changing the hidden label's caption and moving shuffleStep.
  TimerShuffle.Enabled = false;
  form.WebBrowser2->SetVisible(false);
}

void TableWindowControls::ClearForLobby() {
  MainFormWindow& form = MainForm.Get();
  for (long pos = 0; pos <= 3; ++pos) {
    form.Tou(pos).Picture = ui::Picture();
    form.Nid(pos).Caption = QString();
    form.Cash(pos).Caption = QString();
    form.Level(pos).Caption = QString();
    form.OK(pos).Visible = false;
  }
  HideDealerButtons();
  for (long i = 0; i <= 5; ++i) form.Speak(i).Visible = false;
  form.Words.Visible = false;
  form.VNP_Image.Visible = false;
  form.VN_Image.Visible = false;
  form.Chat.Text = QString();
  // The exit dialogs and speech boxes are forms of their own, so hiding the table's controls does
  // not reach them.
  UnloadForms({"frmOtherExit", "frmExit"});
  for (ui::Form* box : SpeakBoxForms()) box->Unload();
  SetButtonPicture(kReadyButton, kReadyPicture);
  form.lbwealth.Caption = QStringLiteral("0");
  form.lbwealth.Visible = false;
  form.Imgwealth.Visible = false;
}

// Shows the current step's text, then moves on: 0, 1, 2, 3, then (3 + 1) % 4 = 0, so a full round
// takes 4 x 300 = 1200 ms.
void TableWindowControls::TimerShuffle_Timer() {
  MainForm->LblShuffle.Caption = shuffleText(shuffleStep);
  shuffleStep = static_cast<std::int16_t>((shuffleStep + 1) % 4);
}

}  // namespace morvast
