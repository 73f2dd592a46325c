// The resets of the table before a hand and when leaving it (stand-ins until the table resets land).
#pragma once

namespace morvast {

void ClearTable();      // does nothing yet
void SetInit();         // does nothing yet
void SetInitOnReady();  // does nothing yet
void ResetTable();      // does nothing yet

}  // namespace morvast
