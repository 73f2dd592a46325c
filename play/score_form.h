// The score sheet window Score ("战绩板"): borderless, not in the taskbar, in pixels, hidden when
// loaded; loaded by its first touch. Only the players' name labels so far.
#pragma once

#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"

namespace morvast {

class ScoreForm : public ui::Form {
 public:
  ScoreForm();

  // The players' names by RelPos, light yellow until a win colours them.
  ui::ControlArray<ui::Label> ID;
};

inline ui::FormRef<ScoreForm> Score;

}  // namespace morvast
