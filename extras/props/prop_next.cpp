// The once-a-hand reset of the prop display.
#include "extras/props/prop_next.h"

#include "extras/props/props.h"
#include "ground/main_form.h"

namespace morvast {

void InitPropNext() {
  if (Prop_ShowNextDone != 0) return;
  // Set before the work, so a second call in the same hand returns at once.
  Prop_ShowNextDone = -1;
  MainFormWindow& form = MainForm.Get();
  form.ImgProp.ForEach([](ui::Image& box) {
    if (!box.Visible && !box.Enabled) return;
    box.Visible = false;
    box.Enabled = false;
  });
  if (form.LbProp.Visible) {
    form.LbProp.Caption = QString();
    form.LbProp.Visible = false;
  }
  CallProp([](plugin::Carvesh& p) { p.InitShowNext(true); });
  // Erased even when the plug-in is not running, since CallProp then just skips its call.
  Prop_ScoreText.Erase();
  Prop_ScoreCoin.Erase();
}

}  // namespace morvast
