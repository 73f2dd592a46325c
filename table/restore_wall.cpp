// The remaining wall of a table restore.
#include "table/restore_wall.h"

#include "ground/general_tiles.h"
#include "table/tile_codes.h"
#include "table/wall_building.h"
#include "table/wall_cursors.h"
#include "table/wall_layout.h"

namespace morvast {

void ShowRestoredWall(const RestoreImages& images) {
  for (std::int16_t place : images.RemainingWall())
    SetTilePicture(place, LyingBack(static_cast<TileView>(WallSide(place))));
  wallTail = images.Tail();
  // wallTail is already set here, and has to be, because MoveFanTile lays the turned-up tile on
  // the stack at wallTail.
  fanPaiMoved = images.PassedTurned() ? -1 : 0;
  if (fanPaiMoved != 0) MoveFanTile(fanPaiPos);
}

}  // namespace morvast
