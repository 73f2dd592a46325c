/*
 * Takes one speech bubble from its waiting place through a fade and off the screen again.
 * PrepareForSeat sets the label and the waiting place, showMe stores the fade figures and starts
 * the timer, and each tick works from those stored fields. perc_ serves twice, as the peak while
 * the bubble rises and holds and then as the falling alpha, so a fade uses it up and the next one
 * needs a new showMe. The form needs its final size before PrepareForSeat, which measures from
 * Width and Height.
 */
#include "extras/chat/speak_box_form.h"

#include <array>

#include "extras/chat/speak_boxes.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "resources/design_pictures.h"
#include "table/scale.h"

namespace morvast {

namespace {

// By seat: the show place and the phrase label's place inside the bubble (design twips). A new
// bubble waits at its show place's height left of the table (seats 0 and 1), or at its show
// place's Left above it (seats 2 and 3).
struct SeatPlace {
  double left, top, labelLeft, labelTop;
};
constexpr std::array<SeatPlace, 4> kSeatPlaces{{
    {1500, 8550, 260, 180},
    {1050, 3000, 570, 350},
    {6150, 1050, 450, 620},
    {11400, 3000, 270, 470},
}};
constexpr const char* kPictures[] = {design::kSpeakBox0, design::kSpeakBox1, design::kSpeakBox2,
                                     design::kSpeakBox3};

bool ParksLeft(int seat) { return seat == 0 || seat == 1; }
bool ParksAbove(int seat) { return seat == 2 || seat == 3; }

// Only the offset is scaled: with the window's Left at 1000 and scaleX 0.8, the place 1500 becomes
// 2200.
double OnTableX(double x) { return MainForm->Left + x * scaleX; }
double OnTableY(double y) { return MainForm->Top + y * scaleY; }

}  // namespace

frmSpeakBoxForm::frmSpeakBoxForm() : ui::Form(QStringLiteral("frmSpeakBox")) {
  Caption = QStringLiteral("speakbox");
  Borderless = true;
  ShowInTaskbar = false;
  for (int seat = 0; seat < 4; ++seat) {
    imgSpeakBox(seat).Visible = false;
    LoadDesignPicture(kPictures[seat], imgSpeakBox(seat));
  }
  picSplash.Visible = false;
  labPhrase.FontName = QStringLiteral("宋体");
  labPhrase.FontSize = 10.5;
  labPhrase.BackStyle = ui::vbTransparent;
  labPhrase.WordWrap = true;
  labPhrase.Width = 2100;
  labPhrase.Height = 750;
  tmrFadeIn.OnTimer = [this] { tmrFadeIn_Timer(); };
}

void frmSpeakBoxForm::PrepareForSeat(int seat) {
  // A seat outside 0..3 throws here, whereas showMe accepts one.
  const SeatPlace& place = kSeatPlaces.at(static_cast<std::size_t>(seat));
  labPhrase.Caption = QStringLiteral("  ");
  labPhrase.Move(place.labelLeft * scaleX, place.labelTop * scaleY);
  if (ParksLeft(seat)) {
    // The bubble's right edge touches the table window's left edge; in the other branch its bottom
    // edge touches the window's top.
    Move(MainForm->Left - Width, OnTableY(place.top));
  } else {
    Move(OnTableX(place.left), MainForm->Top - Height);
  }
}

void frmSpeakBoxForm::showMe(int seat, const QString& phrase, int perc, int fadeIn, int fadeOut,
                             int showTime) {
  if (seat >= 0 && seat < 4) {
    const SeatPlace& place = kSeatPlaces.at(static_cast<std::size_t>(seat));
    Move(OnTableX(place.left), OnTableY(place.top));
  }
  seat_ = seat;
  perc_ = static_cast<std::int16_t>(perc);
  fadeIn_ = static_cast<std::int16_t>(fadeIn);
  fadeOut_ = static_cast<std::int16_t>(fadeOut);
  showTime_ = static_cast<std::int16_t>(showTime);
  labPhrase.Caption = phrase;
  tmrFadeIn.Enabled = true;
  // Restarting from 0 also restarts a fade that is already running, since perc_ was set afresh
  // above.
  fadeLevel_ = 0;
}

// Example with perc 200, fadeIn 20, fadeOut 50 and showTime 100: ticks 1 to 9 set alpha 20 to 180,
// ticks 10 to 15 hold, and ticks 16 to 19 set 150, 100, 50 and 0, where the fade ends. showTime
// therefore counts in fade levels, not milliseconds: a larger fadeIn shortens the hold.
void frmSpeakBoxForm::tmrFadeIn_Timer() {
  fadeLevel_ = static_cast<std::int16_t>(fadeLevel_ + fadeIn_);
  if (fadeLevel_ < perc_) SetAlpha(*this, fadeLevel_);
  if (fadeLevel_ <= perc_ + showTime_) return;
  perc_ = static_cast<std::int16_t>(perc_ - fadeOut_);
  SetAlpha(*this, perc_);
  if (perc_ > 1) return;
  tmrFadeIn.Enabled = false;
  labPhrase.Caption = QString();
  ParkAfterFade();
}

// Only one coordinate changes. At -2 times its size the bubble's far edge still lies a full size
// before 0. A seat outside 0..3 is just hidden where it stands.
void frmSpeakBoxForm::ParkAfterFade() {
  if (ParksLeft(seat_)) Left = -2 * Width;
  if (ParksAbove(seat_)) Top = -2 * Height;
  Hide();
}

}  // namespace morvast
