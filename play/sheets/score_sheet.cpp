/*
 * Holds the one sheet of the latest settlement and copies sheets onto Score's controls.
 */
#include "play/sheets/score_sheet.h"

#include "ground/pictures.h"
#include "play/sheets/score_form.h"

namespace morvast {

ScoreSheet::ScoreSheet() {
  IDColor.Fill(kNameColor);
  ForeColor.Fill(0);
}

ScoreSheet scoreSheet;

std::optional<long> AvatarNumber(const QString& picIndex) {
  // An empty text is no number, so a seat without an avatar number yields none.
  bool number = false;
  const long avatar = picIndex.toLong(&number);
  if (!number || avatar < 0 || avatar > 19) return std::nullopt;
  return avatar;
}

void ShowScoreSheet(const ScoreSheet& sheet) {
  for (long k = 0; k <= 7; ++k) {
    ui::ListBox& list = Score->State(k);
    // AddItem appends, so the previous hand's rows must go first.
    list.Clear();
    for (const QString& line : sheet.State(k)) list.AddItem(line);
  }
  for (long pos = 0; pos <= 3; ++pos) {
    Score->ID(pos).Caption = sheet.name(pos);
    if (const std::optional<long> avatar = AvatarNumber(sheet.PicIndex(pos)))
      LoadGifRes(ResHead(*avatar), QStringLiteral("GIF"), Score->Tou(pos));
    Score->ID(pos).ForeColor = sheet.IDColor(pos);
    Score->State(pos).ForeColor = sheet.ForeColor(pos);
  }
}

// rel must be 0..3. The sheet is written before the window, because loading Score reads its name
// colours from there.
void MarkSheetWinner(long rel) {
  scoreSheet.IDColor.Fill(kLoserNameColor);
  scoreSheet.IDColor(rel) = kWinnerNameColor;
  for (long pos = 0; pos <= 3; ++pos) Score->ID(pos).ForeColor = scoreSheet.IDColor(pos);
}

}  // namespace morvast
