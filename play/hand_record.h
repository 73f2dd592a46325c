// The hand-record file info.vn in the program's folder: one section per settled hand's sheet, so
// that the player can reopen any earlier hand of the stay at the table.
//
// Stand-in: built by the hand-record file. Nothing is written or read yet.
#pragma once

#include <cstdint>

namespace morvast {

// Writes handSheet as hand n.
void SaveHandRecord(std::int16_t n);
// Reads hand n into Score's controls; does not show it. Hand 0 loads nothing.
void LoadHandRecord(std::int16_t n);

}  // namespace morvast
