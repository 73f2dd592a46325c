// Module Mod_SpeakBox: the speech bubbles, one frmSpeakBox per seat, made on the first phrase of
// that seat and found again by their tag (the seat followed by "speak"), and the window helpers
// they use. Errors inside these procedures are passed over.
#pragma once

#include <vector>

#include "extras/chat/speak_box_form.h"
#include "platform/ui/color.h"

namespace morvast {

// Every loaded bubble (caption "speakbox"), in load order.
std::vector<frmSpeakBoxForm*> SpeakBoxForms();
// The loaded bubble tagged for the seat; nullptr when there is none.
frmSpeakBoxForm* SpeakBoxOf(int seat);

// Makes the seat's bubble unless it exists: tagged and shaped, its label emptied, parked where
// that seat's new bubble waits, top-most and hidden (the caller shows it).
void ShowSpeakBox(int seat);

// False when a bubble carries the seat's tag already. Else tags the form, gives it and picSplash
// the seat's picture, sizes the form to it (hidden) and cuts away the picture's pixels of the
// background colour; a background below 1 first becomes the colour of the picture's pixel (0, 0).
// True.
bool MakeSpeakRegion(frmSpeakBoxForm& form, int seat, ui::Color& background);

// False, with nothing changed, for an alpha outside 0..255; else the form's constant alpha.
bool SetAlpha(ui::Form& form, int alpha);

// Puts the form into the top-most band or takes it out, without moving or sizing it.
void SetTopMost(ui::Form& form, bool on);

}  // namespace morvast
