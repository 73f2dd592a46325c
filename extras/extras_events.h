// Connects the extras' handlers to the table window's events: the player card on the seats'
// avatars and labels, the hover pictures and tooltips, and the web panels.
#pragma once

namespace morvast {

class MainFormWindow;

// Installs the handlers on the form's controls; start-up calls it once.
void InstallExtrasEvents(MainFormWindow& form);

}  // namespace morvast
