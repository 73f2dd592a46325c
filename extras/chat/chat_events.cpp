// The chat handlers on the table window's events.
#include "extras/chat/chat_events.h"

#include "extras/chat/chat_input.h"
#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "extras/chat/whisper.h"
#include "shell/ground/main_form.h"

namespace morvast {

void InstallChatEvents(MainFormWindow& form) {
  form.Chat.KeyPress = Chat_KeyPress;
  // The handler takes the code by value, so unlike Chat_KeyPress, which gets the reference itself,
  // it cannot change or swallow the key.
  form.Chat.KeyDown = [](int& keyCode, int shift) { Chat_KeyDown(keyCode, shift); };
  form.Chat.Change = Chat_Change;
  form.Chat.GotFocus = Chat_GotFocus;
  form.Chat.LostFocus = Chat_LostFocus;
  form.TimerChat.OnTimer = TimerChat_Timer;
  // Tou_Click takes a 16-bit index, hence the narrowing cast.
  form.Tou.Click = [](int index) { Tou_Click(static_cast<std::int16_t>(index)); };
  form.Lbchat.Click = ToggleTalk;
  form.imgword1.Click = imgword1_Click;
  form.imgword2.Click = imgword2_Click;
}

}  // namespace morvast
