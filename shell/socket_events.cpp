// Winsock1 and its events.
#include "shell/socket_events.h"

#include <QByteArray>

#include "platform/net/winsock.h"
#include "platform/vb/end_program.h"
#include "shell/composition_root.h"
#include "shell/ground/rings.h"
#include "shell/proxy_connection.h"

namespace morvast {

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
  if (directRecv == 0) ProxyReceive();  // once per event, whatever number of bytes arrived
}

void Winsock1_Close() { Winsock1().Close(); }

}  // namespace morvast
