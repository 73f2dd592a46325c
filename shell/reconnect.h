// Reconnecting after a lost link: the hidden form frmReconnect carries the retry timer; while it is
// loaded the client connects again every 3 s and sends the reconnect frame, and gives up after
// kReconnectAttempts attempts. The attempts count across reloads of the form, until a successful
// reconnect reply, a hand start or a leave.
#pragma once

#include <cstdint>

#include "platform/ui/form.h"
#include "platform/vbtime/timer.h"
#include "wire/msg_frame.h"

namespace morvast {

inline constexpr std::int16_t kReconnectAttempts = 21;
inline constexpr int kReconnectIntervalMs = 3000;

// Loaded (never shown) by the link watch; its timer's first tick comes 3 s after the load.
class frmReconnectForm : public ui::Form {
 public:
  frmReconnectForm() : ui::Form(QStringLiteral("frmReconnect")) {}

  vbtime::Timer TimerCount{kReconnectIntervalMs, false};

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
};

inline ui::FormRef<frmReconnectForm> frmReconnect;

// Start-up keeps the login frame it built; every leave puts it back into loginBuf, and each
// reconnect frame is built from it.
void KeepLoginFrame(const MsgFrame& login);
void RestoreLoginFrame();

// The login frame with byte 3 = 28, bytes 260..261 the session token and 268..271 reconnectId.
MsgFrame ReconnectFrame(const MsgFrame& login);

// The link watch found the link lost in a session that may reconnect: not logged in, the link
// watch off, the form loaded (a loaded one keeps running).
void LoadReconnectForm();
// The form unloaded and the attempts counted from 0 again (a leave, the lobby's connect order).
void StopReconnect();

// One attempt: the ticker says so, `frame` becomes the reconnect frame, and a new connection by
// ProxyType starts (the login job or the SOCKS5 exchange sends the frame).
void Reconnect(MsgFrame& frame);

}  // namespace morvast
