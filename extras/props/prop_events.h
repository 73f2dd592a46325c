// The prop handlers on the table window's events: the prop store button Bank, the treasure boxes
// and TimerProp.
#pragma once

namespace morvast {

class MainFormWindow;

// The Bank Click handler: setbankstate(0) while the plug-in runs.
void Bank_Click();

void InstallPropEvents(MainFormWindow& form);

}  // namespace morvast
