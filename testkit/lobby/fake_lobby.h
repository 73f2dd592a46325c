// The fake lobby: a bus window under its caption ("Vantro山庄" by default) that records every post
// and send in order and answers sends with a configurable result. It serves on a thread of its own,
// so that it answers a client that blocks in a send, also a client inside the test's process. It
// speaks the bus's wire format itself (16-byte little-endian records, one per connection).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace testkit {

struct LobbyMessage {
  enum class Kind : std::uint32_t { Post = 1, Send = 2 };
  Kind kind = Kind::Post;
  std::uint32_t msg = 0;
  std::int32_t wParam = 0;
  std::int32_t lParam = 0;
  qint64 atMs = 0;  // since the lobby was made
};

class FakeLobby {
 public:
  // `busDir` empty: the bus directory of this process's environment.
  explicit FakeLobby(QString caption = QStringLiteral("Vantro山庄"), QString busDir = {});
  ~FakeLobby();
  FakeLobby(const FakeLobby&) = delete;
  FakeLobby& operator=(const FakeLobby&) = delete;

  // Starts listening (again); false when the socket cannot be made.
  bool Start();
  // Stops listening and removes the socket: the lobby's window is gone.
  void Vanish();
  bool Listening() const;

  void SetSendResult(std::int32_t result);

  // Everything received so far, in order.
  std::vector<LobbyMessage> Messages() const;
  // Waits (running this thread's event loop) for a message `msg` at index `from` or later; for
  // WM_SYSCOMMAND pass the command in `wParam`.
  std::optional<LobbyMessage> WaitForMessage(
      std::uint32_t msg, int timeoutMs, std::size_t from = 0,
      std::optional<std::int32_t> wParam = std::nullopt) const;

  // To the client's window, found by its caption. Post: true when delivered. Send: the client's
  // result, waiting at most `timeoutMs` while running this thread's event loop (the client may
  // live in this process, or be busy a while on a loaded machine); empty when the window is
  // missing or does not answer.
  bool PostToClient(const QString& clientCaption, std::uint32_t msg, std::int32_t wParam = 0,
                    std::int32_t lParam = 0) const;
  std::optional<std::int32_t> SendToClient(const QString& clientCaption, std::uint32_t msg,
                                           std::int32_t wParam = 0, std::int32_t lParam = 0,
                                           int timeoutMs = 20000) const;

  // The socket path of a window caption in this lobby's bus directory.
  QString PathOf(const QString& caption) const;

 private:
  class Endpoint;
  QString caption_;
  QString busDir_;
  std::unique_ptr<Endpoint> endpoint_;
};

}  // namespace testkit
