// Connects the play handlers to the table window's mouse events: the claim buttons, the two
// choosers, the dealer-raise buttons, the toolbar, the tile pictures (hover and discard) and the
// table surface.
#pragma once

#include "shell/ground/main_form.h"

namespace morvast {

// Installs the handlers on the form's control arrays and Pic1; start-up calls it once.
void InstallTableEvents(MainFormWindow& form);

}  // namespace morvast
