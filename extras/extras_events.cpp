// The extras' handlers on the table window's events.
#include "extras/extras_events.h"

#include "extras/dialogs/hover_pictures.h"
#include "extras/dialogs/player_card.h"
#include "extras/web/web_panels.h"
#include "shell/ground/main_form.h"

namespace morvast {

namespace {

// Narrows the events' int arguments to the 16-bit type the handlers take; a value outside that
// range would not survive.
std::int16_t Word(int value) { return static_cast<std::int16_t>(value); }

// The control's index is passed on as the seat, so the avatar and the labels with the same index
// open the same player's card.
void ShowCardOnMove(ui::IndexedEvents& seatControls) {
  seatControls.MouseMove = [](int index, int button, int shift, double x, double y) {
    Tou_MouseMove(Word(index), Word(button), Word(shift), static_cast<float>(x),
                  static_cast<float>(y));
  };
}

}  // namespace

void InstallExtrasEvents(MainFormWindow& form) {
  ShowCardOnMove(form.Tou);
  ShowCardOnMove(form.Nid);
  ShowCardOnMove(form.Cash);
  ShowCardOnMove(form.Level);
  form.AnNiu.MouseMove = [](int index, int, int, double, double) { AnNiu_MouseMove(Word(index)); };
  form.operZ.MouseMove = [](int index, int, int, double, double) { operZ_MouseMove(Word(index)); };
  form.Bank.MouseMove = [](int, int, double, double) { Bank_MouseMove(); };
  form.imgword1.MouseMove = [](int, int, double, double) { imgword1_MouseMove(); };
  form.imgword2.MouseMove = [](int, int, double, double) { imgword2_MouseMove(); };
  form.imgLocation.MouseMove = [](int, int, double, double) { imgLocation_MouseMove(); };
  // The position is passed on because Pic1_MouseMove needs it to find a raised tile the pointer
  // has left. This handler and imgLocation's also end the hovers the button handlers begin;
  // without them the hover pictures would stay.
  form.Pic1.MouseMove = [](int, int, double x, double y) { Pic1_MouseMove(x, y); };
  // Badge and value label share a handler, so the tooltip is set whichever of the two the pointer
  // reaches first.
  form.imgBeishu.MouseMove = [](int, int, double, double) { DiceDouble_MouseMove(); };
  form.lblDifen.MouseMove = [](int, int, double, double) { DiceDouble_MouseMove(); };
  form.Imgwealth.MouseMove = [](int, int, double, double) { Wealth_MouseMove(); };
  form.lbwealth.MouseMove = [](int, int, double, double) { Wealth_MouseMove(); };
  InstallWebPanelEvents(form);
}

}  // namespace morvast
