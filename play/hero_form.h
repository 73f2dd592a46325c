// The window of the finished hands, Hero ("英雄榜"): borderless, modeless, hidden when loaded, in
// pixels. Loaded by its first touch (the first player record at the table fills its names and
// avatars); it keeps its rows until the table is left.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"

namespace morvast {

class HeroForm : public ui::Form {
 public:
  HeroForm();

  // By RelPos: the avatars and nicknames, the scores of each settled hand, the running totals.
  ui::ControlArray<ui::Image> Tou;
  ui::ControlArray<ui::Label> ID;
  ui::ListBox Num;  // one row per settled hand: its number
  ui::ControlArray<ui::ListBox> Grade;
  ui::ControlArray<ui::Label> sumScore;

  // The hand number of each row of Num and Grade, by row: the score sheet adds one with each row,
  // and opening a row reads its hand here.
  std::vector<std::int16_t> rowHand;
};

inline ui::FormRef<HeroForm> Hero;

}  // namespace morvast
