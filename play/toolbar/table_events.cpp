// The play handlers on the table window's events.
#include "play/toolbar/table_events.h"

#include "play/claims/chi_chooser.h"
#include "play/claims/clicks.h"
#include "play/claims/dealer_answer.h"
#include "play/claims/gang_chooser.h"
#include "play/claims/own_tiles.h"
#include "play/toolbar/toolbar.h"

namespace morvast {

namespace {

// Narrows the int index or button of a window event to the 16-bit argument that handlers such as
// AnNiu_Click take. Values from -32768 to 32767 pass unchanged.
std::int16_t Word(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

void InstallTableEvents(MainFormWindow& form) {
  form.Operation.Click = [](int index) { Operation_Click(Word(index)); };
  form.Chi.Click = [](int index) { Chi_Click(Word(index)); };
  form.Gang.Click = [](int index) { Gang_Click(Word(index)); };
  form.operZ.Click = [](int index) { operZ_Click(Word(index)); };
  form.AnNiu.Click = [](int index) { AnNiu_Click(Word(index)); };
  // Only the picture's index is passed on; the other arguments of the event are dropped.
  form.MJ_Image.MouseMove = [](int index, int, int, double, double) {
    MJ_Image_MouseMove(Word(index));
  };
  form.MJ_Image.MouseDown = [](int index, int, int, double, double) {
    MJ_Image_MouseDown(Word(index));
  };
  // Pic1 is a single control and not an array, so its first argument is the mouse button where the
  // others have an index.
  form.Pic1.MouseDown = [](int button, int, double, double) { Pic1_MouseDown(Word(button)); };
}

}  // namespace morvast
