/*
 * Builds the score window at the table's top left corner and lays out its four name labels, one
 * for each seat position.
 */
#include "play/score_form.h"

#include "play/sheet_names.h"

namespace morvast {

namespace {

constexpr int kWidth = 647;
constexpr int kHeight = 471;
constexpr int kSeats = 4;
constexpr int kTransparent = 0;

}  // namespace

ScoreForm::ScoreForm()
    : ui::Form(QStringLiteral("Score"), ui::ScaleUnits::Pixels),
      ID(this, QStringLiteral("ID"), kSeats) {
  Caption = QStringLiteral("战绩板");
  Borderless = true;
  ShowInTaskbar = false;
  // The outer size is in twips, whereas the labels below are placed in the form's pixels.
  Move(0, 0, kWidth * ui::kTwipsPerPixel, kHeight * ui::kTwipsPerPixel);
  const double nameLefts[kSeats] = {56, 214, 376, 536};
  for (int pos = 0; pos < kSeats; ++pos) {
    ui::Label& name = ID(pos);
    name.Left = nameLefts[pos];
    name.Top = 40;
    name.AutoSize = true;
    name.BackStyle = kTransparent;
    name.FontName = QStringLiteral("宋体");
    name.FontSize = 10.5;
    name.FontBold = true;
    // Read from the shared array, so a window loaded after MarkSheetWinner has filled it starts
    // with the winner's colours.
    name.ForeColor = sheetNameColor(pos);
    name.Caption = QStringLiteral("玩家%1").arg(pos);
  }
}

}  // namespace morvast
