// Winsock1 and its events.
#include "shell/socket_events.h"

#include <QByteArray>

#include "platform/net/winsock.h"
#include "platform/vb/end_program.h"
#include "shell/ground/rings.h"

namespace morvast {

net::Winsock& Winsock1() {
  static auto* const socket = new net::Winsock();  // lives until the process ends
  return *socket;
}

void InstallSocketEvents() {
  net::Winsock& socket = Winsock1();
  socket.onDataArrival = Winsock1_DataArrival;
  socket.onClose = Winsock1_Close;
  vb::AddShutdownStep([] { Winsock1().Close(); });
}

void Winsock1_DataArrival(long bytesTotal) {
  QByteArray bytes;
  Winsock1().GetData(bytes, bytesTotal);
  AppendArrived(bytes);
}

void Winsock1_Close() { Winsock1().Close(); }

}  // namespace morvast
