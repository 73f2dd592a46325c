// The window of the finished hands, Hero ("英雄榜"): borderless, modeless, not in the taskbar, in
// pixels, 200/255 translucent, hidden when loaded; loaded by its first touch (the first player
// record at the table fills its names and avatars), which centres it over the table. It keeps its
// rows until the table is left. A click on a row selects it in all five lists; a double click
// opens that row's hand in Score. Its background drags the window; the two hot spots at its top
// right hide it.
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
  ui::Label Label1, Label2, Label3;  // the captions of the hand numbers, the totals and the hint
  ui::ControlArray<ui::Image> Image1;

  // The hand number of each row of Num and Grade, by row: the score sheet adds one with each row,
  // and opening a row reads its hand here.
  std::vector<std::int16_t> rowHand;

  void Form_MouseDown(int button, int shift, double x, double y) override;

 protected:
  void Form_Load() override;

 private:
  // The five lists take the selected and the top row of `clicked`.
  void SyncRows(const ui::ListBox& clicked);
  // Loads the selected row's hand onto Score (none without a selected row), centres Score and
  // shows it; Hero stays open.
  void OpenRow(const ui::ListBox& clicked);
};

inline ui::FormRef<HeroForm> Hero;

// Hero's names, avatars, rows (rowHand too) and totals emptied and the window hidden, when it is
// loaded.
void EmptyHero();

}  // namespace morvast
