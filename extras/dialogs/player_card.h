// The player card Information (borderless, not in the task bar, 3300 x 4965 twips, not scaled with
// the table, 200/255 translucent): nine rows, a caption at the left and its value Inf(row) at Left
// 1920, filled from players(pos). Shown while the pointer rests on a seat's avatar or labels,
// hidden by the pointer on the table surface, unloaded by the boss key.
#pragma once

#include <cstdint>

#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"

namespace morvast {

class InformationForm : public ui::Form {
 public:
  InformationForm();

  // The fixed captions, "玩家昵称" to "败场次数".
  ui::ControlArray<ui::Label> Label1;
  // The values: nickname, sex, location, points, credit, logins, drops, wins, losses.
  ui::ControlArray<ui::Label> Inf;

 protected:
  // Alpha 200; every Inf sized to its text, font size 12, transparent.
  void Form_Load() override;
};

inline ui::FormRef<InformationForm> Information;

// The card for seat `index` (RelPos 0..3): nothing while the card is shown (it keeps the first
// player) or when the seat's nickname is empty; else placed near the seat (the own seat at the
// table's left edge, 0.42 of its height down, 0.30 on the small table; the others 0.11 down, at 0,
// 1/3 and 2/3 of its width), filled and shown. The plug-in's kind 5 calls it too.
void Tou_MouseMove(std::int16_t index, std::int16_t button, std::int16_t shift, float x, float y);

}  // namespace morvast
