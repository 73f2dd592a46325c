/*
 * Closes both chat windows, either touching them regardless or testing IsLoaded first to avoid
 * loading one.
 */
#include "extras/chat/chat_windows.h"

#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"

namespace morvast {

void HideChatWindows() {
  huifu->Hide();
  Talk->Hide();
}

void HideLoadedChatWindows() {
  if (huifu.IsLoaded()) huifu->Hide();
  if (Talk.IsLoaded()) Talk->Hide();
}

}  // namespace morvast
