/*
 * Carries one message per short-lived local socket, using blocking waits instead of signals. A
 * handle is turned back into its caption, the caption into a socket path, and the encoded record
 * is written there. A post ends by closing the connection, while a send keeps it open and reads
 * the answer under the same deadline as the write.
 */
#include "platform/bus/messages.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <optional>

#include "platform/bus/bus_directory.h"
#include "platform/bus/record.h"

namespace bus {

namespace {

// Connecting to a Unix socket completes at once or fails; the bound only covers a full backlog.
constexpr int kConnectTimeoutMs = 500;

bool ConnectTo(QLocalSocket& socket, const QString& caption) {
  if (caption.isEmpty()) return false;
  socket.connectToServer(EndpointPath(caption));
  return socket.waitForConnected(kConnectTimeoutMs);
}

bool ConnectTo(QLocalSocket& socket, Handle window) {
  const std::optional<QString> caption = CaptionOf(window);
  return caption && ConnectTo(socket, *caption);
}

// The deadline is an absolute point in time, so the copy passed here and the one passed to
// ReadResult share one budget: after 300 ms of writing, 1700 ms remain for the answer.
bool WriteAll(QLocalSocket& socket, const QByteArray& bytes, QDeadlineTimer deadline) {
  if (socket.write(bytes) != bytes.size()) return false;
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  }
  return true;
}

std::optional<std::int32_t> ReadResult(QLocalSocket& socket, QDeadlineTimer deadline) {
  QByteArray answer;
  while (answer.size() < kResultSize) {
    // Bytes already buffered are taken first, since waitForReadyRead waits for new data. On a
    // timeout or a closed connection the loop ends, and DecodeResult rejects the short answer.
    if (socket.bytesAvailable() == 0 &&
        !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
      break;
    answer.append(socket.read(kResultSize - answer.size()));
  }
  return DecodeResult(answer);
}

}  // namespace

Handle FindWindow(const QString& caption) {
  QLocalSocket probe;
  if (!ConnectTo(probe, caption)) return 0;
  // No record was written, so the window at the other end has nothing to decode and calls no
  // procedure.
  probe.abort();
  return HandleFor(caption);
}

std::int32_t PostMessage(Handle window, std::uint32_t msg, std::int32_t wParam,
                         std::int32_t lParam) {
  QLocalSocket socket;
  if (!ConnectTo(socket, window)) return 0;
  const QDeadlineTimer deadline(kSendTimeoutMs);
  const bool written = WriteAll(socket, EncodeRecord({Kind::Post, msg, wParam, lParam}), deadline);
  // The receiving window handles a post only once the connection has closed, so this close is what
  // releases the message.
  socket.disconnectFromServer();
  return written ? 1 : 0;
}

std::int32_t SendMessage(Handle window, std::uint32_t msg, std::int32_t wParam,
                         std::int32_t lParam) {
  QLocalSocket socket;
  if (!ConnectTo(socket, window)) return 0;
  const QDeadlineTimer deadline(kSendTimeoutMs);
  if (!WriteAll(socket, EncodeRecord({Kind::Send, msg, wParam, lParam}), deadline)) return 0;
  const std::optional<std::int32_t> result = ReadResult(socket, deadline);
  socket.abort();
  // A result of 0 from the receiver looks the same to the caller as a failed send.
  return result.value_or(0);
}

}  // namespace bus
