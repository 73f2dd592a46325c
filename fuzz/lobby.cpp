// Bus records of any size and kind into the table window's bus window, whose procedure is the
// lobby link's, and what the client sends to the lobby in answer, over the real bus to the test
// kit's lobby. A connection's bytes are one message exactly when they are one 16-byte record of a
// known kind: it is handed to the procedure once (a post when the sender closes, a send once it is
// whole), with its fields as written; a send is answered with one 4-byte result and anything
// longer than a record is dropped unanswered. Each lobby question (ask hand, ask leave, leave) gets
// one post back, and every message the lobby receives is one the client has: a post of its own
// numbers, or a send of the restore or minimise command, both with zero parameters.
//
// Input: byte 0 chooses the starting state (bit 0: in a hand, bit 1: connecting). Then
// connections, each a mode byte (bits 0-1: 0 close once written, 1 wait for the answer, 2 keep
// open until the input ends; bit 2: written in two pieces, the first shorter than a record), a
// length byte and that many bytes.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "fuzz/support/check.h"
#include "fuzz/support/session_run.h"
#include "ground/data.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/rings.h"
#include "platform/bus/bus_directory.h"
#include "platform/bus/record.h"
#include "platform/bus/system_messages.h"
#include "platform/bus/window.h"
#include "platform/net/winsock.h"
#include "shell/leave_table.h"
#include "shell/lobby_link.h"
#include "shell/main_tick.h"
#include "shell/socket_events.h"
#include "testkit/lobby/fake_lobby.h"
#include "testkit/server/unanswered_port.h"
#include "testkit/server/wait_until.h"

namespace {

using namespace morvast;

constexpr int kWaitMs = 5000;
const QString kTableCaption = QStringLiteral("Morvast麻将 fuzz");
const QString kLobbyCaption = QStringLiteral("Vantro山庄");

enum class Ending { Close, AwaitAnswer, KeepOpen };

struct Connection {
  Ending ending = Ending::Close;
  bool split = false;
  QByteArray bytes;
};

std::vector<Connection> Connections(const std::uint8_t* data, std::size_t size) {
  std::vector<Connection> connections;
  std::size_t at = 1;
  while (at + 2 <= size) {
    Connection c;
    const std::uint8_t mode = data[at];
    c.ending = (mode & 3) == 1   ? Ending::AwaitAnswer
               : (mode & 3) == 2 ? Ending::KeepOpen
                                 : Ending::Close;
    c.split = (mode & 4) != 0;
    const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
    c.bytes =
        QByteArray(reinterpret_cast<const char*>(data + at + 2), static_cast<qsizetype>(length));
    connections.push_back(c);
    at += 2 + length;
  }
  return connections;
}

// A message the lobby may receive from the client.
bool WellFormed(const testkit::LobbyMessage& m) {
  if (m.wParam != 0 && m.kind == testkit::LobbyMessage::Kind::Post) return false;
  if (m.lParam != 0) return false;
  if (m.kind == testkit::LobbyMessage::Kind::Send)
    return m.msg == bus::WM_SYSCOMMAND &&
           (m.wParam == bus::SC_RESTORE || m.wParam == bus::SC_MINIMIZE);
  for (std::uint32_t own :
       {GM_NOTLOGGEDIN, GM_CONNECTED, GM_NOTINHAND, GM_INHAND, GM_CONNECTING, GM_HANDSTART})
    if (m.msg == own) return true;
  return false;
}

bool AsksForAnswer(std::uint32_t msg) {
  return msg == LM_ASKHAND || msg == LM_ASKLEAVE || msg == LM_LEAVE;
}

// Checks what the client's state must be right after the procedure handled `record`.
void CheckHandled(const bus::Record& record) {
  if (record.msg == LM_LEAVE) {
    MORVAST_FUZZ_CHECK(inHand == 0 && connecting == 0);
    MORVAST_FUZZ_CHECK(MainForm->WindowState() == 1);
    MORVAST_FUZZ_CHECK(Winsock1().State() == net::SocketState::Closed);
  }
  if (record.msg == LM_CONNECT) {
    MORVAST_FUZZ_CHECK(connecting == -1 && directRecv == -1);
    MORVAST_FUZZ_CHECK(TimerBongEnabled());
  }
}

struct Run : fuzz::SessionRun {
  QTemporaryDir busDir;
  std::unique_ptr<testkit::FakeLobby> lobby;
  std::unique_ptr<bus::Window> table;
  testkit::UnansweredPort server;
  std::vector<bus::Record> handled;
  int closes = 0;
};

Run& TheRun() {
  static Run& run = fuzz::MakeSessionRun<Run>(InstallSocketEvents, [](Run* made) {
    qputenv("MORVAST_BUS_DIR", QFile::encodeName(made->busDir.path()));
    made->lobby = std::make_unique<testkit::FakeLobby>(kLobbyCaption, made->busDir.path());
    MORVAST_FUZZ_CHECK(made->lobby->Start());
    SetLobbyBus(RealLobbyBus());
    lobbyCaption = kLobbyCaption;
    ProxyType = 0;
    ServerHost = QStringLiteral("127.0.0.1");
    ServerPort = made->server.Port();
    made->table = std::make_unique<bus::Window>(kTableCaption);
    made->table->onRestore = [] { MainForm->WindowState = 0; };
    made->table->onMinimise = [] { MainForm->WindowState = 1; };
    made->table->onClose = [made] { ++made->closes; };  // the table window stays for the run
    MORVAST_FUZZ_CHECK(made->table->Listen());
    // A first connect: every input starts from a table the leave has reset (a fresh session's
    // table shows some labels the leave empties).
    subwndproc(made->table->hWnd(), LM_CONNECT, 0, 0);
    OldWndProc = made->table->SetWindowProc(
        [made](bus::Handle hWnd, std::uint32_t msg, std::int32_t wParam, std::int32_t lParam) {
          const std::int32_t result = subwndproc(hWnd, msg, wParam, lParam);
          const bus::Record record{bus::Kind::Post, msg, wParam, lParam};
          made->handled.push_back(record);
          CheckHandled(record);
          return result;
        });
  });
  return run;
}

class Sender {
 public:
  explicit Sender(Run& run) : run_(run) {}

  // Writes one connection's bytes and ends it as its mode says; waits for what the client must do
  // at once.
  void Send(const Connection& c) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(bus::EndpointPath(kTableCaption));
    MORVAST_FUZZ_CHECK(socket->waitForConnected(kWaitMs));
    const qsizetype first =
        c.split ? std::min<qsizetype>(c.bytes.size() / 2, bus::kRecordSize - 1) : c.bytes.size();
    Write(*socket, c.bytes.left(first));
    if (first < c.bytes.size()) {
      QCoreApplication::processEvents();
      Write(*socket, c.bytes.mid(first));
    }
    const std::optional<bus::Record> message = bus::DecodeRecord(c.bytes);
    const bool send = message && message->kind == bus::Kind::Send;
    if (send) Expect(*message);  // handled once whole, whatever the sender does next
    if (c.ending == Ending::AwaitAnswer && (send || c.bytes.size() > bus::kRecordSize)) {
      MORVAST_FUZZ_CHECK(AnswerOf(*socket) == (send ? bus::EncodeResult(0) : QByteArray()));
    }
    if (c.ending == Ending::KeepOpen) {
      open_.push_back({std::move(socket), message && !send ? message : std::nullopt});
      return;
    }
    socket->disconnectFromServer();
    if (message && !send) Expect(*message);
  }

  // Closes the connections kept open, in order.
  void CloseAll() {
    for (Open& o : open_) {
      o.socket->disconnectFromServer();
      if (o.post) Expect(*o.post);
    }
    open_.clear();
  }

  const std::vector<bus::Record>& Expected() const { return expected_; }

 private:
  struct Open {
    std::unique_ptr<QLocalSocket> socket;
    std::optional<bus::Record> post;
  };

  static void Write(QLocalSocket& socket, const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    socket.write(bytes);
    socket.flush();
  }

  // The bytes the client answers with until it closes the connection.
  static QByteArray AnswerOf(QLocalSocket& socket) {
    QByteArray answer;
    testkit::SpinUntil(
        [&] {
          answer += socket.readAll();
          return socket.state() == QLocalSocket::UnconnectedState;
        },
        kWaitMs);
    return answer + socket.readAll();
  }

  // The procedure gets the record (as a post: the procedure is not told the kind) before
  // anything else happens.
  void Expect(bus::Record record) {
    record.kind = bus::Kind::Post;
    expected_.push_back(record);
    const std::size_t count = expected_.size();
    MORVAST_FUZZ_CHECK(testkit::SpinUntil([&] { return run_.handled.size() >= count; }, kWaitMs));
  }

  Run& run_;
  std::vector<Open> open_;
  std::vector<bus::Record> expected_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run& run = TheRun();
  LeaveToLobby();
  SetTimerBongEnabled(false);
  run.handled.clear();
  run.closes = 0;
  run.CheckClean();
  const std::uint8_t start = size > 0 ? data[0] : 0;
  inHand = (start & 1) != 0 ? -1 : 0;
  connecting = (start & 2) != 0 ? -1 : 0;
  const std::size_t lobbyFrom = run.lobby->Messages().size();

  Sender sender(run);
  for (const Connection& c : Connections(data, size)) sender.Send(c);
  sender.CloseAll();
  MORVAST_FUZZ_CHECK(run.handled == sender.Expected());
  const int closes =
      static_cast<int>(std::count_if(run.handled.begin(), run.handled.end(),
                                     [](const bus::Record& r) { return r.msg == bus::WM_CLOSE; }));
  MORVAST_FUZZ_CHECK(run.closes == closes);

  const auto answers = static_cast<std::size_t>(
      std::count_if(run.handled.begin(), run.handled.end(),
                    [](const bus::Record& r) { return AsksForAnswer(r.msg); }));
  std::vector<testkit::LobbyMessage> received;
  const auto posts = [&] {
    received = run.lobby->Messages();
    received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(lobbyFrom));
    return static_cast<std::size_t>(
        std::count_if(received.begin(), received.end(),
                      [](const auto& m) { return m.kind == testkit::LobbyMessage::Kind::Post; }));
  };
  MORVAST_FUZZ_CHECK(testkit::SpinUntil([&] { return posts() >= answers; }, kWaitMs));
  MORVAST_FUZZ_CHECK(posts() == answers);
  for (const testkit::LobbyMessage& m : received) MORVAST_FUZZ_CHECK(WellFormed(m));
  return 0;
}
