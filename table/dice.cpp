// The dice roll.
#include "table/dice.h"

#include <algorithm>

#include "ground/data.h"
#include "ground/general_waits.h"
#include "ground/main_form.h"
#include "ground/sound.h"
#include "platform/vb/rnd.h"
#include "table/scale.h"

namespace morvast {

vb::VbArray<std::int16_t, 0, 3> dice;

namespace {

constexpr int kDiceSound = 5;  // zhise.wav
constexpr int kFirstRollingFrame = 6;
constexpr float kFrameSeconds = 0.002f;
constexpr float kFaceSeconds = 0.6f;

// SZ_Image(k) holds the picture of face k + 1 for k 0..5 and rolling frames for 6..15.
void ShowDie(long die, int picture) {
  MainForm->Sai_Image(die).Picture = MainForm->SZ_Image(picture).Picture;
}

// Rnd stays below 1, so the product cuts to 0..9 and the frame is 6..15; 0.37 gives 3 + 6 = 9.
int RollingFrame() { return static_cast<int>(vb::Rnd() * 10) + kFirstRollingFrame; }

// The rolling frames; false when the table was left inside a frame's wait.
bool Roll() {
  // Remembered before the first wait, because events handled during a wait can change
  // tableGeneration; a difference means this roll belongs to a table already left.
  const std::int32_t generation = tableGeneration;
  // Drawn once before the loop; in the loop's condition it would be drawn anew at each frame.
  const int frames = RollingFrameCount();
  for (int frame = 0; frame < frames; ++frame) {
    ShowDie(0, RollingFrame());
    ShowDie(1, RollingFrame());
    WaitSeconds(kFrameSeconds);
    if (tableGeneration != generation) return false;
  }
  return true;
}

void ShowFaces(std::int16_t first, std::int16_t second) {
  // Face 1 lies at index 0. The values must be clamped already, as a 0 would ask for picture -1.
  ShowDie(0, first - 1);
  ShowDie(1, second - 1);
  SleepSeconds(kFaceSeconds);
}

}  // namespace

int RollingFrameCount() { return static_cast<int>(vb::Rnd() * 5) + 21; }

std::int16_t ClampDie(int value) { return static_cast<std::int16_t>(std::clamp(value, 1, 6)); }

void RollDice(vb::VbArray<std::int16_t, 0, 3>& values, std::int16_t rolls) {
  if (SoundOn == -1) PlaySound(SoundFile(kDiceSound), 0);
  // By reference, so the caller's array is changed, and all four values are clamped even for a
  // single roll.
  for (std::int16_t& value : values) value = ClampDie(value);
  MainFormWindow& form = MainForm.Get();
  form.Sai_Image(0).Move(400 * scaleX, 344 * scaleY);
  form.Sai_Image(1).Move(560 * scaleX, 344 * scaleY);
  form.Sai_Image(0).Visible = true;
  form.Sai_Image(1).Visible = true;
  vb::Randomize();
  if (Roll()) {
    ShowFaces(values(0), values(1));
    // The second Roll runs only when rolls is above 1. A roll broken off skips its faces but still
    // reaches the hiding below.
    if (rolls > 1 && Roll()) ShowFaces(values(2), values(3));
  }
  form.Sai_Image(0).Visible = false;
  form.Sai_Image(1).Visible = false;
}

}  // namespace morvast
