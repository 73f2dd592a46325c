// The treasure-box round after a hand with the plug-in's boxes: the player opens one of five boxes
// (or watches the other players' boxes open), the boxes fly to the centre, the prop coins count up
// in LbProp, the opened boxes fly to their seats, then the score sheet. Places are table pixels,
// unscaled, from the plug-in's geometry.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/ui/image.h"

namespace morvast {

// Starts the round: the own round when the player's own results name a box or a name
// (Prop_ScoreBao(1, 0) or (0, 0)): boxes 0..4 shown and enabled; else the other players' round,
// group a (boxes 5a..5a+4) shown disabled for the a-th other seat with results, its box chosen at
// random. LbProp shows the prompt and 5 seconds, red, 14 pixels per width unit, centred on the
// label anchor. Without any results, or on an error inside, the sheet follows at once with
// InitShowNext(False).
void PlayBaoXiang();
// The countdown's caption: the prompt of the round, a line break and the seconds.
QString CountdownCaption(bool ownRound, std::int16_t seconds);
// A box offset 0..4 at random, 0 and 4 half as likely as the others.
std::int16_t RandomBoxOffset();

// A box was chosen, once a round: 0..4 the player's own box, -1 the other players' boxes. Every
// box is disabled; the chosen ones fly to the centre and are hidden, ShowGif(1, True) with the
// boxes on, and the coin count-up starts on TimerProp.
void SelectBao(std::int16_t box);
// The ImgProp Click handler: with the boxes on, the player's choice during the own countdown;
// with any other state the boxes are cleared away.
void ImgProp_Click(std::int16_t index);

// One TimerProp tick of the count-up (the timer is off on entry): the next step; at the last the
// final text, ShowGif(1, False), the opened boxes to their seats, the sheet, and while the plug-in
// runs InitShowNext(False), one second blocked, LbProp hidden.
void CountUpTick();

// Flies box `box` to the centre (its group's other boxes hidden and disabled, then itself hidden)
// or, opened and centred, to the place of RelPos `seat`.
void MoveBao(std::int16_t box, bool toCentre, std::int16_t seat);
// Moves the control that `find` gives in five steps from (x1, y1) to (x2, y2), WaitMs(37) after
// each; false once `find` gives none (the control is gone).
bool SlideCtl(double x1, double y1, double x2, double y2,
              const std::function<ui::PlacedControl*()>& find);

}  // namespace morvast
