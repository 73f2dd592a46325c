// The score sheet window Score ("战绩板"): borderless, not in the taskbar, in pixels, 200/255
// translucent, hidden when loaded; loaded by its first touch, which centres it over the table. It
// shows scoreSheet or a hand record loaded from the file. Its background drags the window; the two
// hot spots at its top right hide it; F1 is the boss key.
#pragma once

#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"

namespace morvast {

class ScoreForm : public ui::Form {
 public:
  ScoreForm();

  // By RelPos: the settlement lines and totals (0..3) and the final scores (4..7).
  ui::ControlArray<ui::ListBox> State;
  ui::ControlArray<ui::Image> Tou;
  // The players' names, light yellow until a win colours them.
  ui::ControlArray<ui::Label> ID;
  // The two hot spots on the artwork's buttons: a click hides the window.
  ui::ControlArray<ui::Image> Image1;

  // F1: Score hidden, the table window minimised, Talk and huifu hidden (their contents kept),
  // Information unloaded, the lobby's window minimised; every step runs even when one fails.
  void Form_KeyDown(int keyCode, int shift) override;
  void Form_MouseDown(int button, int shift, double x, double y) override;

 protected:
  void Form_Load() override;
};

inline ui::FormRef<ScoreForm> Score;

// Places a window centred over the table surface Pic1 (twips, the forms' outer unit).
void CentreOverTable(ui::Form& window);

// Score's names, avatars and lists emptied and the window hidden, when it is loaded.
void EmptyScore();

}  // namespace morvast
