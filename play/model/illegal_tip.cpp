#include "play/model/illegal_tip.h"

#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/vb/numbers.h"
#include "table/scale.h"

namespace morvast {
namespace {

// The tip's shown size in design pixels (its picture is 231 x 136).
constexpr double kTipWidth = 223;
constexpr double kTipHeight = 136;

}  // namespace

void ShowIllegalTip() {
  ui::Image& tip = MainForm->img_Tip;
  tip.Stretch = true;
  tip.Width = kTipWidth * scaleX;
  tip.Height = kTipHeight * scaleY;
  tip.Left = vb::IntDiv(kTableWidth * scaleX - tip.Width, 2);
  tip.Top = vb::IntDiv(kTableHeight * scaleY - tip.Height, 2);
  tip.Visible = true;
  tip.ZOrder(0);
  TipShown = -1;
}

}  // namespace morvast
