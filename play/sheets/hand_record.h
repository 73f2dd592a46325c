// The hand-record file info.vn in the program's folder: one section "juNum:<n>" per settled hand's
// sheet, so that the player can reopen any earlier hand of the stay at the table. Leaving the
// table deletes it.
#pragma once

#include <QString>
#include <cstdint>

namespace morvast {

// App.Path & "/info.vn".
QString HandRecordFile();

// Writes scoreSheet as hand n: the four names and avatar numbers, each list's count and lines, the
// name colours, then the upper lists' colours. One replace of the file, with the bytes one write
// per key would leave (a key already there is replaced in place; other keys and sections stay). A
// failed write is not reported.
void SaveHandRecord(std::int16_t n);

// Reads hand n (the file read once) onto Score's controls, from what they show; does not show
// Score and never changes scoreSheet. Hand 0 loads nothing. The names come first (a missing key
// blanks its label); an avatar number that is not 0..19 leaves its picture. A count that is missing
// or not a whole number 0..1,000 stops the load there: the later lists and every colour keep what
// they show. A colour that is not a number 0..16777215 (rounded) leaves its control.
void LoadHandRecord(std::int16_t n);

}  // namespace morvast
