// The chat-log window Talk: its list Text1 holds the chat lines of the run, newest last; a click on
// the title strip Label1, or Alt then C in the list, hides it. Loaded by its first touch, hidden;
// then only shown and hidden, so the rows live from load to unload. Sizes and places are fixed
// twips, not scaled.
#pragma once

#include <QPointF>
#include <cstdint>

#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/vb/vb_array.h"

namespace morvast {

class TalkForm : public ui::Form {
 public:
  TalkForm();

  ui::ListBox Text1{this, QStringLiteral("Text1")};
  ui::Label Label1{this, QStringLiteral("Label1")};

 protected:
  void Form_Load() override;
};

inline ui::FormRef<TalkForm> Talk;

// Adds the text's lines to Talk.Text1, wrapped at 44 columns (AddWrappedText), and scrolls the log
// to its last line.
void AddChatLogLines(const QString& text);

// The Alt-then-C pair, shared by the chat log's list and the table's key handler: element 0 is 1
// after Alt, element 1 is 1 after C; any other key clears both.
extern vb::VbArray<std::int16_t, 0, 1> altCKeys;
// Tracks one KeyDown; true (and both cleared) once Alt and C came one after the other, in either
// order.
bool AltCPairDone(int keyCode);

// A box in twips.
struct TwipsBox {
  double left, top, width, height;
};
// The screen point (twips) where the chat log and the quick-phrase window open, for the table
// window `window` (screen twips) and the table surface `table` inside it: at 0.30 and 0.66 of the
// surface at full scale, at 0.27 and 0.60 of the window below it.
QPointF ChatPlace(const TwipsBox& window, const TwipsBox& table, double scale);
// Shows `form` top-most (size kept) at the chat place of the table window as it stands.
void ShowAtChatPlace(ui::Form& form);

// The Lbchat Click handler (and the toolbar's chat button): hides a shown chat log, else shows it
// at the chat place.
void ToggleTalk();

}  // namespace morvast
