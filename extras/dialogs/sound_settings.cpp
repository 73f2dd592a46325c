// The sound settings.
#include "extras/dialogs/sound_settings.h"

#include "extras/props/props.h"
#include "ground/floating_window.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "ground/sound.h"
#include "resources/design_pictures.h"
#include "wire/player_records.h"

namespace morvast {

namespace {

constexpr int kWidth = 221, kHeight = 331;  // pixels, not scaled with the table
constexpr int kRows = 4;
// In ResDialogButton: 确定, 取消, 关闭 (the setting is on), 开启 (it is off), the dialect voice.
constexpr long kOkButton = 0, kCancelButton = 2, kSwitchOn = 4, kSwitchOff = 5, kDialectPicture = 7;
constexpr int kFullVolume = 3000;
constexpr std::int16_t kMusic = 0, kSystemSound = 1, kEffects = 2;
constexpr std::int16_t kSoundStateKind = 1;
constexpr const char* kCaptions[kRows] = {design::kSoundCaption0, design::kSoundCaption1,
                                          design::kSoundCaption2, design::kSoundCaption3};

// Any nonzero flag becomes 0 and 0 becomes -1, so two flips bring a 0 or -1 flag back to where it
// was.
std::int16_t Flipped(std::int16_t flag) { return flag != 0 ? 0 : -1; }

void ShowSwitch(std::int16_t row, std::int16_t setting) {
  LoadGifRes(ResDialogButton(setting != 0 ? kSwitchOn : kSwitchOff), QStringLiteral("GIF"),
             VosSet->Command2(row));
}

// The row's setting flipped with what goes with it.
void FlipSetting(std::int16_t row) {
  switch (row) {
    case kMusic:
      MusicOn = Flipped(MusicOn);
      // Tests the state after the flip: nonzero means the music has just been switched on and must
      // start, zero that it must stop.
      if (MusicOn != 0) {
        PlaySound(SoundFile(1), 1);
        SetSoundVolume(kFullVolume);
      } else {
        StopSound();
      }
      ShowSwitch(row, MusicOn);
      break;
    case kSystemSound:
      SystemSoundOn = Flipped(SystemSoundOn);
      ShowSwitch(row, SystemSoundOn);
      break;
    case kEffects:
      SoundOn = Flipped(SoundOn);
      ShowSwitch(row, SoundOn);
      // Sent after SoundOn has flipped, so the plug-in receives the new state. Cancel goes through
      // this same branch and so tells it of the return as well.
      CallProp([](plugin::Carvesh& prop) { prop.rec_state(kSoundStateKind, SoundOn != 0); });
      break;
    default:
      break;
  }
}

}  // namespace

VosSetForm::VosSetForm()
    : ui::Form(QStringLiteral("VosSet"), ui::ScaleUnits::Pixels),
      Image1(this, QStringLiteral("Image1"), kRows),
      Command2(this, QStringLiteral("Command2"), kRows),
      Command1(this, QStringLiteral("Command1"), 2) {
  Caption = QStringLiteral("音效设置");
  // The form itself works in pixels, but the size is passed in twips, as the other floating
  // windows pass theirs, hence the conversion.
  SetUpFloatingWindow(*this, kWidth * ui::kTwipsPerPixel, kHeight * ui::kTwipsPerPixel,
                      design::kSoundSettings);
  for (int row = 0; row < kRows; ++row) {
    // Rows are 56 pixels apart, giving tops of 40, 96, 152 and 208.
    Image1(row).Move(16, 40 + 56 * row, 91, 35);
    Image1(row).Stretch = true;
    LoadDesignPicture(kCaptions[row], Image1(row));
  }
  Command2.Click = [](int row) { Command2_Click(static_cast<std::int16_t>(row)); };
  Command1.Click = [](int index) { Command1_Click(static_cast<std::int16_t>(index)); };
}

void VosSetForm::Form_Load() {
  Alpha = kFloatingWindowAlpha;
  ui::Image& ok = Command1(0);
  ui::Image& cancel = Command1(1);
  LoadGifRes(ResDialogButton(kOkButton), QStringLiteral("GIF"), ok);
  LoadGifRes(ResDialogButton(kCancelButton), QStringLiteral("GIF"), cancel);
  ok.Move(28, 264);
  // Cancel is placed from OK's width, so it comes after OK's picture is loaded and OK is moved. An
  // OK 70 pixels wide puts Cancel at 28 + 98 = 126.
  cancel.Move(ok.Left + 1.4 * ok.Width, ok.Top);
  for (int row = 0; row < kRows; ++row) {
    rowChanged(row) = 0;
    const ui::Image& caption = Image1(row);
    Command2(row).Move(caption.Left + caption.Width + 20, caption.Top + 3);
    LoadGifRes(ResDialogButton(row < kRows - 1 ? kSwitchOn : kDialectPicture),
               QStringLiteral("GIF"), Command2(row));
  }
}

void Command2_Click(std::int16_t row) {
  VosSetForm& window = VosSet.Get();
  // Kept as a parity, not a count: two clicks take the row from 0 to -1 and back to 0, and Cancel
  // then leaves it alone.
  window.rowChanged(row) = Flipped(window.rowChanged(row));
  FlipSetting(row);
}

void Command1_Click(std::int16_t index) {
  VosSetForm& window = VosSet.Get();
  window.Hide();
  if (index == 1) {
    // Going through FlipSetting undoes the side effects too, such as music that was started or
    // stopped. The dialect row is left out because it has no setting to flip.
    for (std::int16_t row = kMusic; row <= kEffects; ++row)
      if (window.rowChanged(row) != 0) FlipSetting(row);
    for (long k = 0; k <= 3; ++k) players(k).Dialect = QStringLiteral("27");
  }
  // Cleared only after the loop above has read the flags. After OK this makes the present settings
  // the state a later Cancel returns to.
  for (long row = 0; row < kRows; ++row) window.rowChanged(row) = 0;
}

void ToggleSoundSettings() {
  VosSetForm& window = VosSet.Get();
  if (window.Visible) {
    window.Hide();
    return;
  }
  const MainFormWindow& table = MainForm.Get();
  // The factors leave a margin: with the table's right edge at 12000 and a window 3000 wide, Left
  // is 12000 - 3300 = 8700, a gap of 300. Below the window the gap is 0.35 of its height.
  window.Left = table.Pic1.Left + table.Left + table.Pic1.Width - 1.1 * window.Width;
  window.Top = table.Pic1.Top + table.Top + table.Pic1.Height - 1.35 * window.Height;
  window.Show();
}

}  // namespace morvast
