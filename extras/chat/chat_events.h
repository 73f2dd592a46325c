// Connects the chat handlers to the table window: the chat box and its timer, the avatars'
// whisper click, the chat-log label and the two phrase buttons.
#pragma once

namespace morvast {

class MainFormWindow;

// Installs the handlers; start-up calls it once.
void InstallChatEvents(MainFormWindow& form);

}  // namespace morvast
