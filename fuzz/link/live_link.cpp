#include "fuzz/link/live_link.h"

#include <functional>

#include "ground/data.h"
#include "ground/peers.h"
#include "platform/net/winsock.h"
#include "platform/vbtime/event_entry.h"
#include "shell/command_line.h"
#include "shell/reconnect.h"
#include "shell/socket_events.h"
#include "testkit/session/deliver.h"

namespace morvast::fuzz {
namespace {

// The reconnect's bound: each of its 21 attempts takes a tick to start, a few runs of the login job
// and a tick to end.
constexpr int kMostReconnectSteps = 400;
// The login job sends the login frame on its fourth run once connected.
constexpr int kMostLoginRuns = 40;

bool SocketUp() { return Winsock1().State() == net::SocketState::Connected; }

bool SocketConnecting() {
  const net::SocketState state = Winsock1().State();
  return state == net::SocketState::ResolvingHost || state == net::SocketState::Connecting;
}

void ReconnectTick() {
  const std::function<void()> tick = frmReconnect->TimerCount.OnTimer;  // the tick may unload it
  vbtime::RunEventHandler("Timer", tick);
}

}  // namespace

LiveLink::LiveLink() {
  InstallSocketEvents();
  ProxyType = 0;
  ServerHost = QStringLiteral("127.0.0.1");
  ServerPort = server_.Port();
}

void LiveLink::LogIn() {
  ConnectToServer();
  server_.Accept(Winsock1());
  for (int run = 0; loginPending && SocketUp() && run < kMostLoginRuns; ++run) testing::RunTicks(1);
  vbtime::ThrowIfProgramEnded();
}

bool LiveLink::Up() const { return SocketUp(); }

void LiveLink::Lose() {
  server_.Drop(Winsock1());
  vbtime::ThrowIfProgramEnded();
}

void LiveLink::Reconnect() {
  for (int step = 0; reconnecting && step < kMostReconnectSteps; ++step) {
    // The form's timer stopped: its 3 s pass only here, as the main tick's 50 ms pass in RunTicks.
    frmReconnect->TimerCount.Enabled = false;
    if (SocketUp() && loginPending) {
      testing::RunTicks(1);
    } else {
      ReconnectTick();
      if (SocketConnecting()) server_.Accept(Winsock1());
    }
    vbtime::ThrowIfProgramEnded();
  }
}

std::vector<QByteArray> LiveLink::Sent() { return server_.Frames(); }

}  // namespace morvast::fuzz
