// Winsock1 and its events.
#include "shell/socket_events.h"

#include <QByteArray>
#include <algorithm>

#include "ground/data.h"
#include "ground/peers.h"
#include "ground/rings.h"
#include "platform/net/winsock.h"
#include "platform/vb/end_program.h"
#include "shell/main_tick.h"
#include "shell/proxy_connection.h"

namespace morvast {

void ConnectToServer() {
  // The reconnect timer takes a connected socket with this flag set as success, so a flag left
  // from the previous link would end the retries too early.
  linkFrameSent = false;
  if (ProxyType == 0) {
    ConnectGameLink(Winsock1(), ServerHost, ServerPort);
    SetTimerBongEnabled(true);
    AwaitLogin();
  } else if (ProxyType == 5) {
    // The exchange sends the frame itself when it succeeds, so no login wait may stay pending
    // beside it.
    loginPending = false;
    ProxyConnect(Winsock1());
  }
}

void InstallSocketEvents() {
  net::Winsock& socket = Winsock1();
  socket.onDataArrival = Winsock1_DataArrival;
  socket.onClose = Winsock1_Close;
  socket.onConnect = ProxySocketConnected;
  socket.onError = ProxyLinkLost;
  vb::AddShutdownStep([] { Winsock1().Close(); });
}

void Winsock1_DataArrival(long bytesTotal) {
  // With 500 bytes arrived and room for 200, 200 are taken; a full ring takes none.
  const long taken = std::min<long>(bytesTotal, ArrivalRoom());
  if (taken <= 0) return;
  QByteArray bytes;
  Winsock1().GetData(bytes, taken);
  AppendArrived(bytes);
  if (directRecv == 0) ProxyReceive();  // once per event, whatever number of bytes arrived
}

// Asks the socket directly, so bytes left behind by a full ring are fetched without a new arrival
// event.
void TakeWaitingData() {
  const long waiting = Winsock1().BytesReceived();
  if (waiting > 0) Winsock1_DataArrival(waiting);
}

void Winsock1_Close() {
  Winsock1().Close();
  ProxyLinkLost();
}

}  // namespace morvast
