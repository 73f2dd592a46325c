/*
 * Holds the score sheet's name colours and, on a win, recolours array and labels together.
 */
#include "play/sheet_names.h"

#include "play/score_form.h"

namespace morvast {

vb::VbArray<ui::Color, 0, 3> sheetNameColor = [] {
  vb::VbArray<ui::Color, 0, 3> colors;
  colors.Fill(kNameColor);
  return colors;
}();

void MarkSheetWinner(long rel) {
  sheetNameColor.Fill(kLoserNameColor);
  sheetNameColor(rel) = kWinnerNameColor;
  for (long pos = 0; pos <= 3; ++pos) Score->ID(pos).ForeColor = sheetNameColor(pos);
}

}  // namespace morvast
