#include "testkit/server/unanswered_port.h"

#include <QHostAddress>

namespace testkit {

namespace {
constexpr int kFillTimeoutMs = 2000;
}  // namespace

UnansweredPort::UnansweredPort() {
  server_.setListenBacklogSize(0);  // room for one connection that nobody accepts
  if (!server_.listen(QHostAddress::LocalHost, 0)) return;
  server_.pauseAccepting();
  filler_.connectToHost(QHostAddress::LocalHost, server_.serverPort());
  ready_ = filler_.waitForConnected(kFillTimeoutMs);
}

}  // namespace testkit
