// The player's own quick phrases as the chat receive reads them.
#pragma once

#include <QString>

namespace morvast {

// Row `row` (counted from 0) of huifu's List1; touching huifu loads it hidden when it is not
// loaded. Empty for a row outside the list and when loading or reading fails; never throws
// (vb::ProgramEnded, the test terminator, is let through).
QString QuickPhraseRow(int row);

}  // namespace morvast
