// The resets of the table before a hand and when leaving it.
#pragma once

namespace morvast {

// Stand-in: built by the hand resets. Each does nothing yet.
void ClearTable();
void SetInit();
void SetInitOnReady();
void ResetTable();

}  // namespace morvast
