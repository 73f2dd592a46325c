// The prop store button Bank on the table window.
#pragma once

namespace morvast {

// The Bank Click handler: setbankstate(0) while the plug-in runs.
void Bank_Click();

}  // namespace morvast
