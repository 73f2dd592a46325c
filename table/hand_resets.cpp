// The hand resets' stand-ins.
#include "table/hand_resets.h"

#include "table/tile_sizes.h"

namespace morvast {

void ClearTable() { PutTileSizes(kStandardTileSizes); }
void SetInit() {}
void SetInitOnReady() {}
void ResetTable() {}

}  // namespace morvast
