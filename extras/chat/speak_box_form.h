// The speech-bubble form frmSpeakBox: one instance per seat, captioned "speakbox" and tagged with
// its seat (Mod_SpeakBox makes and shapes it). showMe places it by its seat with the phrase and
// starts the fade: tmrFadeIn raises the alpha by fadeIn a tick up to the peak, holds, lowers it by
// fadeOut and at last parks the bubble off the screen, hidden. Places in twips: the table's places
// are scaled and added to the table window's Left and Top.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/picture_box.h"
#include "platform/vbtime/timer.h"

namespace morvast {

// Clock milliseconds between two fade steps.
inline constexpr int kFadeTickMs = 16;

class frmSpeakBoxForm : public ui::Form {
 public:
  frmSpeakBoxForm();

  // The bubble picture of each seat (hidden); its top-left pixel's colour is cut away.
  ui::ControlArray<ui::Image> imgSpeakBox{this, QStringLiteral("imgSpeakBox"), 4};
  ui::PictureBox picSplash{this, QStringLiteral("picSplash")};
  ui::Label labPhrase{this, QStringLiteral("labPhrase")};
  vbtime::Timer tmrFadeIn{kFadeTickMs, false};

  // The phrase label emptied to two blanks at its place for the seat (0..3), the bubble parked
  // where a new bubble of that seat waits: seats 0 and 1 left of the table, 2 and 3 above it.
  void PrepareForSeat(int seat);
  // Moves to the seat's place (a seat outside 0..3 stays where it is), shows the phrase and starts
  // the fade from level 0; also in the middle of a running fade.
  void showMe(int seat, const QString& phrase, int perc, int fadeIn, int fadeOut, int showTime);
  // One fade step.
  void tmrFadeIn_Timer();

 private:
  void ParkAfterFade();

  int seat_ = 0;
  std::int16_t perc_ = 0, fadeIn_ = 0, fadeOut_ = 0, showTime_ = 0, fadeLevel_ = 0;
};

}  // namespace morvast
