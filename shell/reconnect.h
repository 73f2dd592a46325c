// The reconnect form frmReconnect: loaded (and kept hidden) by the link watch after a lost link in
// a session that allows reconnecting; while it is loaded it reconnects to the server.
#pragma once

#include "platform/ui/form.h"

namespace morvast {

// Stand-in: built by the reconnect. Loading it starts nothing yet.
class frmReconnectForm : public ui::Form {
 public:
  frmReconnectForm() : ui::Form(QStringLiteral("frmReconnect")) {}
};

inline ui::FormRef<frmReconnectForm> frmReconnect;

}  // namespace morvast
