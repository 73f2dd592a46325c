// The quick-phrase window huifu: its list List1 holds the player's own phrases. Loaded by its first
// touch, hidden.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/list_box.h"

namespace morvast {

// Stand-in: built by the quick phrases. The phrase file is not read yet.
class HuifuForm : public ui::Form {
 public:
  HuifuForm() : ui::Form(QStringLiteral("huifu")) {}

  ui::ListBox List1{this, QStringLiteral("List1")};
};

inline ui::FormRef<HuifuForm> huifu;

}  // namespace morvast
