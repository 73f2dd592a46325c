// The speech bubbles: small borderless forms captioned "speakbox", one per quick phrase shown.
#pragma once

#include <vector>

namespace ui {
class Form;
}

namespace morvast {

// Every loaded form whose caption is "speakbox", in load order.
std::vector<ui::Form*> SpeakBoxForms();

}  // namespace morvast
