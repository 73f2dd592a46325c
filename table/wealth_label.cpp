/*
 * Sets the wealth badge's font size and place from the value and the screen size, then its
 * caption, and shows label and picture together. UpdateWealthLabel and ShowWealthMultiple share
 * one placing path with a pair of looks each. ShowWealthCaption and ShowWealthAfterNoCoins leave
 * the label where an earlier call put it.
 */
#include "table/wealth_label.h"

#include "ground/general.h"
#include "ground/main_form.h"
#include "table/scale.h"

namespace morvast {
namespace {

constexpr int kWideFrom = 100;

struct WealthLook {
  double fontSize, left, top;        // design pixels
  double smallLeftOffset, smallTop;  // on a small screen: plain pixels added, the design top
};
constexpr WealthLook kNarrow{18, 56, 618, 8, 620};
constexpr WealthLook kWide{13, 52, 622, 10, 623};
constexpr WealthLook kMultipleNarrow{18, 56, 616, 8, 616};
constexpr WealthLook kMultipleWide{13, 52, 619, 10, 619};

void SetCaptionAndShow(MainFormWindow& form, std::int32_t value) {
  form.lbwealth.Caption = QString::number(value);
  form.lbwealth.Visible = true;
  form.Imgwealth.Visible = true;
}

// The small-screen offset is added after scaling, so it stays the same number of pixels at any
// scaleX: a value of 100 takes `wide`, which for kWide puts the label at 52 * scaleX + 10 and 623
// * scaleY.
void ShowPlaced(std::int32_t value, const WealthLook& narrow, const WealthLook& wide) {
  MainFormWindow& form = MainForm.Get();
  const WealthLook& look = value < kWideFrom ? narrow : wide;
  ui::Label& label = form.lbwealth;
  label.FontSize = look.fontSize;
  if (SmallScreen()) {
    label.Left = look.left * scaleX + look.smallLeftOffset;
    label.Top = look.smallTop * scaleY;
  } else {
    label.Left = look.left * scaleX;
    label.Top = look.top * scaleY;
  }
  SetCaptionAndShow(form, value);
}

}  // namespace

void UpdateWealthLabel() { ShowPlaced(MinWealth(), kNarrow, kWide); }

void ShowWealthMultiple(std::int32_t multiple) {
  if (multiple == 0) return HideWealthLabel();
  ShowPlaced(multiple, kMultipleNarrow, kMultipleWide);
}

void ShowWealthAfterNoCoins() {
  const std::int32_t value = MinWealth();
  const bool narrow = value < kWideFrom;
  MainForm->lbwealth.FontSize = SmallScreen() ? (narrow ? 15 : 11) : (narrow ? 16 : 12);
  ShowWealthCaption();
}

void ShowWealthCaption() { SetCaptionAndShow(MainForm.Get(), MinWealth()); }

void HideWealthLabel() {
  MainForm->Imgwealth.Visible = false;
  MainForm->lbwealth.Visible = false;
}

}  // namespace morvast
