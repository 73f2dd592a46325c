/*
 * Sends bytes over a fresh local socket and gathers the answer by polling; a timeout returns
 * whatever part has arrived.
 */
#include "testkit/client/input_client.h"

#include <QLocalSocket>

#include "testkit/server/wait_until.h"

namespace testkit {

QByteArray SendInput(const QString& socketPath, const QByteArray& bytes, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(timeoutMs)) return {};
  socket.write(bytes);
  QByteArray answer;
  WaitUntil(
      [&] {
        answer += socket.readAll();
        // A close without a line feed also ends the wait.
        return answer.endsWith('\n') || socket.state() == QLocalSocket::UnconnectedState;
      },
      timeoutMs);
  return answer;
}

}  // namespace testkit
