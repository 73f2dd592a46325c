// The score sheet window Score ("战绩板"): borderless, not in the taskbar, in pixels, hidden when
// loaded; loaded by its first touch. It shows handSheet or a hand record loaded from the file.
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
};

inline ui::FormRef<ScoreForm> Score;

// Places a window centred over the table surface Pic1 (twips, the forms' outer unit).
void CentreOverTable(ui::Form& window);

}  // namespace morvast
