// The restored discards.
#include "operations/restore_discards.h"

#include "ground/general_tiles.h"
#include "operations/discard_rows.h"
#include "table/restore_state.h"
#include "table/tile_codes.h"

namespace morvast {

// Draws one image per counted discard, gives it its back and files it, using r as both seat and
// view.
void ShowRestoredDiscards(RestoreImages& images) {
  for (std::uint8_t r = 0; r <= 3; ++r) {
    for (int n = 0; n < restoreOutNum(r); ++n) {
      const std::int16_t image = images.TakeDiscard();
      // Leaves both loops, so later seats get nothing either.
      if (image < 0) return;
      SetTilePicture(image, LyingBack(static_cast<TileView>(r)));
      FileDiscard(r, image);
    }
  }
}

}  // namespace morvast
