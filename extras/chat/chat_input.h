// The chat box Chat on the table: Enter sends its line (at most one typed line per 800 ms), a
// Backspace into a whisper prefix removes the whole prefix, F1 to F6 go to the prop plug-in and F1
// is the boss key; the box publishes whether it has the focus (Prop_ChatFocus).
#pragma once

#include <QString>
#include <cstdint>

namespace morvast {

class MainFormWindow;

// The box's text when the last Backspace into a whisper prefix was pressed, and -1 while the next
// change of the text removes the prefix.
extern QString savedChatText;
extern std::int16_t prefixCutPending;

// The box's handlers. Every character key first reseeds the random generator and empties the chat
// log when it holds more than 100 rows. KeyPress runs before the key changes the text.
void Chat_KeyPress(int& keyAscii);
void Chat_KeyDown(int keyCode, int shift);
void Chat_Change();
void Chat_GotFocus();
void Chat_LostFocus();
// The end of the 800 ms wait: a typed line may be sent again.
void TimerChat_Timer();

// Sends the box's line as Enter does, without the rate limit (also the toolbar's send button):
// nothing for an empty box or one holding only the whisper prefix and blanks; else the composed
// line, the prefix cleared and the box emptied.
void SendChatBox();

// Leaving the table: the chat log, the box and the whisper emptied.
void EmptyChat(MainFormWindow& form);

}  // namespace morvast
