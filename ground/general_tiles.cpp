// Tile pictures.
#include "ground/general_tiles.h"

#include "ground/main_form.h"
#include "ground/pictures.h"

namespace morvast {

void SetTilePicture(int16_t imageIndex, int16_t picIndex) {
  // Both lookups come before the tile is hidden, so an index error cannot leave it invisible.
  const QString& resource = ResTile(picIndex);
  ui::Image& tile = MainForm->MJ_Image(imageIndex);
  tile.Visible = false;
  LoadGifRes(resource, QStringLiteral("GIF"), tile);
  tile.Visible = true;
}

}  // namespace morvast
