// The hand resets' stand-ins.
#include "table/hand_resets.h"

namespace morvast {

void ClearTable() {}
void SetInit() {}
void SetInitOnReady() {}
void ResetTable() {}

}  // namespace morvast
