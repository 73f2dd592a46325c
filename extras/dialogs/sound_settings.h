// The sound settings VosSet (caption "音效设置", borderless, not in the task bar, 221 x 331 pixels,
// 200/255 translucent): one switch Command2(row) per row beside its caption picture Image1(row):
// 0 the music (MusicOn), 1 the system sounds (SystemSoundOn), 2 the effect sounds and voices
// (SoundOn), 3 the dialect (no setting). A switch shows GIF 134 (关闭) while its setting is on, 135
// (开启) while it is off. Command1(0) OK keeps the changes, Command1(1) Cancel takes back every row
// switched an odd number of times since the window was loaded or last closed. Loaded by its first
// opening, then shown and hidden for the run.
#pragma once

#include <cstdint>

#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/vb/vb_array.h"

namespace morvast {

class VosSetForm : public ui::Form {
 public:
  VosSetForm();

  ui::ControlArray<ui::Image> Image1;
  ui::ControlArray<ui::Image> Command2;
  ui::ControlArray<ui::Image> Command1;
  // -1: the row's switch was clicked an odd number of times since the window was loaded or closed.
  vb::VbArray<std::int16_t, 0, 3> rowChanged;

 protected:
  // Alpha 200; OK and Cancel with their pictures and places; every switch beside its caption,
  // rows 0..2 showing "on" (GIF 134), row 3 the dialect (GIF 137); rowChanged cleared.
  void Form_Load() override;
};

inline ui::FormRef<VosSetForm> VosSet;

// A click on a switch: rowChanged(row) flips, and so does the row's setting: row 0 stops the shared
// sound or starts the music looping at full volume; row 2 tells a running plug-in
// rec_state(1, SoundOn). Row 3 changes nothing else.
void Command2_Click(std::int16_t row);

// OK (0) or Cancel (1): the window hidden; Cancel flips every changed row of 0..2 back as a click
// does (the plug-in told of SoundOn again, so it never keeps the opposite state) and sets every
// player's Dialect to "27"; then rowChanged cleared.
void Command1_Click(std::int16_t index);

// The toolbar's sound button: a shown window is hidden; otherwise it is placed over the table's
// lower right corner and shown.
void ToggleSoundSettings();

}  // namespace morvast
