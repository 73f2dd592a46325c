// The quick-phrase window huifu: List1 holds the player's phrases from chat.txt (read once per
// load), List2 the eleven built-in ones (item data = code), both in the same place; a double-click
// sends the row as a chat line. Loaded by its first touch (a button click, or the receive path
// reading List1), hidden; then only shown and hidden. Sizes and places are fixed twips, not
// scaled.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"

namespace morvast {

class HuifuForm : public ui::Form {
 public:
  HuifuForm();

  ui::Label Label1{this, QStringLiteral("Label1")};
  ui::ListBox List1{this, QStringLiteral("List1")};
  ui::ListBox List2{this, QStringLiteral("List2")};

 protected:
  void Form_Load() override;
};

inline ui::FormRef<HuifuForm> huifu;

// The Click handlers of the table's two phrase buttons (imgword1 for List1, imgword2 for List2):
// the chat log hidden; a hidden window opens top-most at the chat place on the button's list; a
// shown one closes when that list shows, else switches to it.
void imgword1_Click();
void imgword2_Click();

// The DblClick handlers: the selected row goes out (no rate limit) as ChatFilePhrase with its row
// counted from 1, or as ChatPhrase with the voice letter a (97) and, for codes 1 and 2, the code
// times 1, 2 or 3 at random; code 4 never whispers. The box and the whisper prefix are emptied
// and the window hidden.
void List1_DblClick();
void List2_DblClick();

}  // namespace morvast
