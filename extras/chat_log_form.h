// The chat-log window Talk: its list Text1 holds the chat lines. Loaded by its first touch, hidden.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/list_box.h"

namespace morvast {

// Stand-in: built by the chat log. Only the form and its list so far.
class TalkForm : public ui::Form {
 public:
  TalkForm() : ui::Form(QStringLiteral("Talk")) {}

  ui::ListBox Text1{this, QStringLiteral("Text1")};
};

inline ui::FormRef<TalkForm> Talk;

}  // namespace morvast
