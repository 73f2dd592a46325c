// The wild-tile panel.
#include "table/wild_panel.h"

#include <cstdint>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "table/tile_codes.h"

namespace morvast {

namespace {

// Without a face the old picture stays loaded but hidden.
void ShowPanelTile(ui::Image& image, std::int16_t code) {
  const auto face = TileFace(TileView::OwnHand, code);
  if (!face) {
    image.Visible = false;
    return;
  }
  LoadGifRes(ResTile(*face), QStringLiteral("GIF"), image);
  // Needed on each successful call, since an earlier code without a face may have hidden the
  // image.
  image.Visible = true;
}

}  // namespace

void ShowWildPanel() {
  MainFormWindow& form = MainForm.Get();
  ShowPanelTile(form.VNP_Image, fanPai);
  ShowPanelTile(form.VN_Image, hunPai);
}

}  // namespace morvast
