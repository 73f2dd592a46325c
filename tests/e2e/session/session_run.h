// Whole-program runs of a client that has logged in: the fake lobby and server of ClientRun, the
// client started on a direct line, helpers that take it through the login and read its state dump.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "testkit/client/client_process.h"
#include "testkit/lobby/fake_lobby.h"
#include "testkit/lobby/lobby_messages.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/fake_server.h"
#include "tests/e2e/client_run.h"

namespace e2e {

// The longest wait for a state (a dump, a frame, a lobby message) on a loaded machine.
inline constexpr int kWaitMs = 30000;
const QString kClientCaption = QStringLiteral("wexolin");

// A LoginOk with the room's rules: byte 8 (bit 0 local hand model, bit 1 wide base score), byte 9
// the timeouts tolerated, byte 11 the turn time in units of 2 s.
testkit::ServerFrame LoginReply(std::uint8_t kind, std::uint8_t roomFlags = 0,
                                std::uint8_t timeoutLimit = 0, std::uint8_t turnTime = 0x04);

class SessionRun : public ClientRun {
 protected:
  // The client runs its clocks `timeScale` times faster.
  void StartClient(const StartLine& line, const QString& timeScale = QStringLiteral("10"));
  void StartClient() { StartClient(GoodLine(server_.Port())); }
  // Starts the client on a good line with the props switch `props` and the program folder `appPath`
  // (the fake plug-in's), `timeScale` times faster on the screen `screen_`, and waits for its login
  // frame.
  void StartWithPlugin(const QString& appPath, const QString& props,
                       const QString& timeScale = QStringLiteral("10"));
  // Waits for the login frame; false when it did not come.
  bool WaitForLogin();
  // Start, login frame, LoginOk with the room's `roomFlags`, and the dump showing loggedIn.
  void StartLoggedIn(const QString& timeScale = QStringLiteral("10"), std::uint8_t roomFlags = 0);

  // The newest state dump that satisfies `holds`, waiting for it; the frames the client sent
  // before writing it are then among the fake server's.
  std::optional<QJsonObject> WaitForDump(const std::function<bool(const QJsonObject&)>& holds,
                                         int timeoutMs = kWaitMs) const;
  // The newest state dump that satisfies `holds`, waiting for it as long as the client keeps
  // dispatching frames (the token in its dump moves on): empty once it dispatched none for
  // `stallMs`. A long batch or hand may take a while on a busy machine.
  std::optional<QJsonObject> WaitForDumpWhileDispatching(
      const std::function<bool(const QJsonObject&)>& holds, int stallMs = kWaitMs) const;
  // The dump once it shows the session value `name` equal to `value`.
  std::optional<QJsonObject> WaitForSession(const QString& name, int value,
                                            int timeoutMs = kWaitMs) const;
  // The dump written once the frame sent with `token` (the server's rolling token) has been
  // dispatched, waiting while the client dispatches the frames before it.
  std::optional<QJsonObject> WaitForDispatched(const std::array<std::uint8_t, 2>& token,
                                               int stallMs = kWaitMs) const;
  // Sends the frame (with the server's rolling token on) and returns the dump written once it has
  // been dispatched.
  QJsonObject Send(const testkit::ServerFrame& frame);
  // The dump once `holds` is true of it; each try sends a frame the client passes over (command
  // 91), so that the dump shows what timers and other events did meanwhile.
  QJsonObject SendUntil(const std::function<bool(const QJsonObject&)>& holds,
                        int timeoutMs = kWaitMs);
  // The dump once the client's send queue is empty: every frame it queued is out.
  QJsonObject SendUntilAllSent();
  // Runs the input line at the client's MORVAST_INPUT seam; false (and a failure) when it was not
  // taken.
  bool Input(const QString& line);
  // The dump once `holds` is true of it; each try asks the lobby's question LM_ASKHAND and waits
  // for the answer, which the client gives, and writes its dump after, even inside a wait.
  std::optional<QJsonObject> AskUntil(const std::function<bool(const QJsonObject&)>& holds,
                                      int timeoutMs = kWaitMs);
  // Name frames `first` to `last` of the batch that puts the own account at seat code 4 (seats by
  // place 4, 2, 1, 8: "player01", then "bob02", "ann01", "cy03"); the dump after the last.
  QJsonObject SendNames(int first = 0, int last = 3);

  // The other three players' records: Bob at seat code 2, Ann at 1, Cy at 8, 100 coins each.
  void SendOtherRecords();

  // Logged in; the name batch puts the own account at seat code 4.
  void SeatAtCodeFour(const QString& timeScale = QStringLiteral("10"), std::uint8_t roomFlags = 0);
  // The same with props on and the fake plug-in `plugin` answering by `script`, logged in by
  // `login`; the first player record the caller sends starts the plug-in.
  void SeatWithPlugin(testkit::FakeCarveshFolder& plugin, const QString& script,
                      const testkit::ServerFrame& login = LoginReply(1),
                      const QString& timeScale = QStringLiteral("10"));

  // Messages the lobby got from index `from` on, numbers only (system commands as 0x112).
  std::vector<std::uint32_t> LobbyPostsFrom(std::size_t from) const;
  std::size_t LobbyCount() const { return lobby_->Messages().size(); }
  // Frames of `command` the server got from index `from` on.
  std::vector<testkit::ReceivedFrame> FramesOf(std::uint16_t command, std::size_t from = 0) const;
  // The ContinueReady frames (command 16, kind 1) the server got; waits until there is one.
  std::vector<testkit::ReceivedFrame> ReadyFrames() const;
  bool WaitForReady() const;
  // Once the ready countdown is off and every queued frame is out, so that no other can come:
  // exactly one ContinueReady, byte 3 16, byte 6 `ownSeat`, byte 15 1, the session token `token`.
  void ExpectOneReady(std::uint8_t ownSeat, const std::array<std::uint8_t, 2>& token);

  std::unique_ptr<testkit::FakeLobby> lobby_;
  testkit::ClientProcess client_{ClientBinary()};
  // The screen StartClient gives the client, "<width>x<height>".
  QString screen_ = QStringLiteral("1024x768");
  // MORVAST_INPUT of the client StartClient starts; empty: the seam stays off.
  QString inputPath_;
};

// The dump's "hand" member, one of its numbers (-99999 when missing) and one of its lists.
QJsonObject Hand(const QJsonObject& dump);
int HandValue(const QJsonObject& dump, const char* name);
std::vector<int> HandList(const QJsonObject& dump, const char* name);
// The table's tile picture `place` and the seat record at RelPos `pos`.
QJsonObject Tile(const QJsonObject& dump, int place);
QJsonObject Seat(const QJsonObject& dump, int pos);

// Both ticker lines of a dump (upper, lower; "" when empty).
QStringList TickerLines(const QJsonObject& dump);

}  // namespace e2e
