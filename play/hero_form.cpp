/*
 * Builds the results window in its constructor: a column of hand numbers, then for each seat an
 * avatar, a name, a score list and a total below it. Rows are added by other code, which must keep
 * Num, the Grade lists and rowHand in step.
 */
#include "play/hero_form.h"

#include "resources/design_pictures.h"
#include "shell/ground/pictures.h"

namespace morvast {
namespace {

constexpr int kWidth = 655;
constexpr int kHeight = 454;
constexpr int kSeats = 4;
constexpr int kTransparent = 0;

}  // namespace

HeroForm::HeroForm()
    : ui::Form(QStringLiteral("Hero"), ui::ScaleUnits::Pixels),
      Tou(this, QStringLiteral("Tou"), kSeats),
      ID(this, QStringLiteral("ID"), kSeats),
      Num(this, QStringLiteral("Num")),
      Grade(this, QStringLiteral("Grade"), kSeats),
      sumScore(this, QStringLiteral("sumScore"), kSeats) {
  Caption = QStringLiteral("英雄榜");
  Borderless = true;
  ShowInTaskbar = false;
  // The form itself is sized in twips, while its controls are placed in pixels.
  Move(0, 0, kWidth * ui::kTwipsPerPixel, kHeight * ui::kTwipsPerPixel);
  LoadDesignPicture(design::kHero, *this);
  // Top 72 and height 310 match the Grade lists, so a hand's number stands level with its scores.
  Num.Move(8, 72, 121, 310);
  const double columns[kSeats] = {136, 264, 392, 528};
  const double gradeWidths[kSeats] = {121, 121, 129, 121};
  const double nameLefts[kSeats] = {176, 304, 432, 568};
  const double totalLefts[kSeats] = {144, 272, 400, 536};
  for (int pos = 0; pos < kSeats; ++pos) {
    Tou(pos).Move(columns[pos], 24, 41, 41);
    Tou(pos).Stretch = true;
    ID(pos).Left = nameLefts[pos];
    ID(pos).Top = 32;
    ID(pos).AutoSize = true;
    ID(pos).BackStyle = kTransparent;
    ID(pos).Caption = QStringLiteral("玩家%1").arg(pos);
    Grade(pos).Move(columns[pos], 72, gradeWidths[pos], 310);
    sumScore(pos).Move(totalLefts[pos], 408, 113, 25);
    sumScore(pos).BackStyle = kTransparent;
  }
}

}  // namespace morvast
