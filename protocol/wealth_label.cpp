/*
 * Shows and hides the wealth badge, a number over a picture. UpdateWealthLabel also sets the font
 * size and position, while ShowWealthCaption changes the number alone and keeps the layout last
 * set.
 */
#include "protocol/wealth_label.h"

#include "shell/ground/general.h"
#include "shell/ground/main_form.h"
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

void SetCaptionAndShow(MainFormWindow& form, std::int32_t value) {
  form.lbwealth.Caption = QString::number(value);
  form.lbwealth.Visible = true;
  form.Imgwealth.Visible = true;
}

}  // namespace

// One reading of MinWealth decides both layout and caption: 99 takes kNarrow, 100 takes kWide with
// its smaller font.
void UpdateWealthLabel() {
  MainFormWindow& form = MainForm.Get();
  const std::int32_t value = MinWealth();
  const WealthLook& look = value < kWideFrom ? kNarrow : kWide;
  ui::Label& label = form.lbwealth;
  label.FontSize = look.fontSize;
  if (SmallScreen()) {
    // The offset is added after scaling: at scaleX 0.5 the narrow look gives 56 * 0.5 + 8 = 36.
    label.Left = look.left * scaleX + look.smallLeftOffset;
    label.Top = look.smallTop * scaleY;
  } else {
    label.Left = look.left * scaleX;
    label.Top = look.top * scaleY;
  }
  SetCaptionAndShow(form, value);
}

void ShowWealthCaption() { SetCaptionAndShow(MainForm.Get(), MinWealth()); }

void HideWealthLabel() {
  MainForm->Imgwealth.Visible = false;
  MainForm->lbwealth.Visible = false;
}

}  // namespace morvast
