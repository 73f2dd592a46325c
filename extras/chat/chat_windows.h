// The two chat windows as the table's clicks close them: the quick phrases huifu and the chat log
// Talk.
#pragma once

namespace morvast {

// Hides huifu, then Talk; a window not yet loaded is loaded (hidden) by the touch.
void HideChatWindows();
// Hides huifu, then Talk, each only where it is loaded.
void HideLoadedChatWindows();

}  // namespace morvast
