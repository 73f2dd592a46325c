// The lobby bus: directory, endpoint names, records, lookup, posts and sends within this process
// and with a second process (bus_peer).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "platform/bus/bus_directory.h"
#include "platform/bus/messages.h"
#include "platform/bus/record.h"
#include "platform/bus/system_messages.h"
#include "platform/bus/window.h"
#include "testkit/server/wait_until.h"

namespace {

using testkit::WaitUntil;

// Upper bound for a single wait; the waits return as soon as their condition holds, so a passing
// test rarely comes near it.
constexpr int kTimeoutMs = 5000;

struct Message {
  std::uint32_t msg;
  std::int32_t wParam;
  std::int32_t lParam;
  bool operator==(const Message&) const = default;
};

// Gives each test its own bus directory, so captions reused across tests do not meet. The
// directory is passed through the environment, which a started bus_peer inherits, so both
// processes look for sockets in the same place.
class BusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    // Only the parent exists at this point. The bus directory itself is left to the code under
    // test, which is why tests that need it before any window listens call EnsureDirectory first.
    busDir_ = root_.path() + "/bus";
    qputenv("MORVAST_BUS_DIR", QFile::encodeName(busDir_));
  }
  void TearDown() override { qunsetenv("MORVAST_BUS_DIR"); }

  // A window whose procedure records every message and answers `result`.
  std::unique_ptr<bus::Window> RecordingWindow(const QString& caption, std::int32_t result) {
    auto window = std::make_unique<bus::Window>(caption);
    // The procedure keeps a pointer to the fixture. Windows are locals of the test body and are
    // destroyed before received_ is. Messages are appended while the event loop runs on the test's
    // thread, so received_ needs no lock.
    window->SetWindowProc(
        [this, result](bus::Handle, std::uint32_t msg, std::int32_t w, std::int32_t l) {
          received_.push_back({msg, w, l});
          return result;
        });
    // ASSERT_TRUE cannot be used here because it returns without a value, and this function
    // returns the window.
    EXPECT_TRUE(window->Listen());
    return window;
  }

  // Writes raw bytes to the window's socket and closes.
  void WriteRaw(const QString& caption, const QByteArray& bytes) {
    // Goes around PostMessage, which takes separate values and so offers no way to send a record
    // of the wrong size or kind. Each call is a connection of its own.
    QLocalSocket socket;
    socket.connectToServer(bus::EndpointPath(caption));
    ASSERT_TRUE(socket.waitForConnected(kTimeoutMs));
    // With no bytes there is nothing to wait for and the wait would report failure, so an empty
    // write is just a connect followed by a disconnect.
    if (!bytes.isEmpty()) {
      socket.write(bytes);
      ASSERT_TRUE(socket.waitForBytesWritten(kTimeoutMs));
    }
    socket.disconnectFromServer();
  }

  QTemporaryDir root_;
  QString busDir_;
  std::vector<Message> received_;
};

TEST_F(BusTest, DirectoryIsPrivateToTheUser) {
  ASSERT_EQ(bus::EnsureDirectory(), busDir_);
  struct stat info {};
  ASSERT_EQ(stat(QFile::encodeName(busDir_).constData(), &info), 0);
  // The mask drops the file type bits that st_mode also carries, leaving only the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, getuid());

  // Loosens the existing directory to check that a second EnsureDirectory tightens the permissions
  // again rather than accepting whatever it finds.
  ASSERT_EQ(chmod(QFile::encodeName(busDir_).constData(), 0755), 0);
  ASSERT_EQ(bus::EnsureDirectory(), busDir_);
  ASSERT_EQ(stat(QFile::encodeName(busDir_).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// SHA-1 yields 20 bytes, so every name is "w-" plus 40 hex digits: 42 ASCII characters whatever
// the length or script of the caption. Both processes must derive the same name, since the caption
// is all they share.
TEST_F(BusTest, EndpointNameIsTheHexSha1OfTheUtf8Caption) {
  EXPECT_EQ(bus::EndpointName("Vantro山庄"), "w-11eb03b62988e3a5d4c404e29e4c8e9722d056b9");
  EXPECT_EQ(bus::EndpointPath("wexolin"), busDir_ + "/w-77641a623153adce383f0cac0c58a2a0d4c5ee3b");
}

TEST_F(BusTest, RecordIsSixteenLittleEndianBytes) {
  // The fields are kind, message, wParam and lParam, four bytes each with the lowest first: 0x112
  // becomes 12 01 00 00 and -2 becomes fe ff ff ff. The negative value checks that the sign
  // survives the round trip.
  const QByteArray bytes = bus::EncodeRecord({bus::Kind::Send, 0x112, -2, 0xF120});
  EXPECT_EQ(bytes.toHex(),
            "02000000"
            "12010000"
            "feffffff"
            "20f10000");
  EXPECT_EQ(bus::DecodeRecord(bytes), (bus::Record{bus::Kind::Send, 0x112, -2, 0xF120}));
  EXPECT_EQ(bus::DecodeResult(bus::EncodeResult(-7)), -7);
}

TEST_F(BusTest, MalformedRecordsDoNotDecode) {
  const QByteArray good = bus::EncodeRecord({bus::Kind::Post, 22, 0, 0});
  // Each case changes one thing in a valid 16-byte record: 15 bytes, 17 bytes, or another kind in
  // the first four bytes with the remaining twelve kept.
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"short", good.left(15)},
      {"long", good + '\0'},
      {"kind 0", QByteArray(4, '\0') + good.mid(4)},
      {"kind 3", QByteArray::fromHex("03000000") + good.mid(4)},
  };
  for (const auto& c : cases) EXPECT_FALSE(bus::DecodeRecord(c.bytes).has_value()) << c.name;
  EXPECT_FALSE(bus::DecodeResult(QByteArray(3, '\0')).has_value());
}

TEST_F(BusTest, FindWindowFindsOnlyListeningCaptions) {
  EXPECT_EQ(bus::FindWindow(""), 0);
  EXPECT_EQ(bus::FindWindow("Vantro山庄"), 0);
  auto window = RecordingWindow("Vantro山庄", 0);
  const bus::Handle found = bus::FindWindow("Vantro山庄");
  EXPECT_NE(found, 0);
  EXPECT_EQ(found, window->hWnd());
  // The handle found earlier is kept on purpose: once the window stops listening, a post or send
  // to it must return 0, just as for handle 0 or a number that FindWindow did not give out.
  window->StopListening();
  EXPECT_EQ(bus::FindWindow("Vantro山庄"), 0);
  EXPECT_EQ(bus::PostMessage(found, 22, 0, 0), 0);
  EXPECT_EQ(bus::SendMessage(found, 22, 0, 0), 0);
  EXPECT_EQ(bus::PostMessage(0, 22, 0, 0), 0);
  EXPECT_EQ(bus::PostMessage(987654, 22, 0, 0), 0);
}

TEST_F(BusTest, StaleSocketFileIsReplacedButALiveWindowKeepsItsCaption) {
  ASSERT_FALSE(bus::EnsureDirectory().isEmpty());
  // A socket file whose endpoint is gone: bound, never listening, closed.
  const QByteArray path = QFile::encodeName(bus::EndpointPath("wexolin"));
  // Binding creates the socket file and closing the descriptor does not remove it, so the path
  // exists while nothing accepts connections there. This is what a process that died without
  // cleaning up leaves behind.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, so that at least one byte of the zeroed sun_path remains after the copy as the
  // terminator.
  ASSERT_LT(static_cast<size_t>(path.size()), sizeof(address.sun_path));
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
  EXPECT_EQ(bus::FindWindow("wexolin"), 0);

  auto window = RecordingWindow("wexolin", 0);
  EXPECT_TRUE(window->IsListening());
  // The caption now belongs to a live endpoint, so the second Listen must fail and leave the first
  // window reachable, unlike the stale file, which was replaced.
  bus::Window rival("wexolin");
  EXPECT_FALSE(rival.Listen());
  EXPECT_NE(bus::FindWindow("wexolin"), 0);
}

TEST_F(BusTest, RecordsOfTheWrongSizeOrKindAreDropped) {
  auto window = RecordingWindow("wexolin", 0);
  const QByteArray good = bus::EncodeRecord({bus::Kind::Post, 771, 1, 2});
  // The bad connections carry 12 bytes, 20 bytes, an unknown kind and nothing at all. The valid
  // record comes last, so its arrival also shows that none of them stopped the window from
  // accepting more.
  WriteRaw("wexolin", good.left(12));
  WriteRaw("wexolin", good + QByteArray(4, '\0'));
  WriteRaw("wexolin", QByteArray::fromHex("07000000") + good.mid(4));
  WriteRaw("wexolin", QByteArray());
  WriteRaw("wexolin", good);
  ASSERT_TRUE(WaitUntil([&] { return !received_.empty(); }, kTimeoutMs));
  // The wait above ends at the first message. Running the loop a little longer gives a wrongly
  // accepted record time to show up before the exact comparison.
  testkit::RunEventsFor(100);
  EXPECT_EQ(received_, (std::vector<Message>{{771, 1, 2}}));
}

TEST_F(BusTest, PostsArriveInOrderThroughTheEventLoop) {
  auto window = RecordingWindow("wexolin", 0);
  const bus::Handle hwnd = bus::FindWindow("wexolin");
  // The posts are made on the window's own thread with no loop running, so a non-zero result means
  // the message was handed over, not that the procedure has seen it.
  for (std::uint32_t msg : {22u, 771u, 1024u, 1125u})
    EXPECT_NE(bus::PostMessage(hwnd, msg, 0, 0), 0);
  EXPECT_TRUE(received_.empty());  // nothing is handled before the event loop runs
  ASSERT_TRUE(WaitUntil([&] { return received_.size() == 4; }, kTimeoutMs));
  EXPECT_EQ(received_, (std::vector<Message>{{22, 0, 0}, {771, 0, 0}, {1024, 0, 0}, {1125, 0, 0}}));
}

// A lobby's burst while the window's thread is busy: every connection waits in the backlog until
// the event loop runs again.
TEST_F(BusTest, ABurstOfPostsFromManyThreadsIsQueuedNotRefused) {
  constexpr int kThreads = 100;
  constexpr int kPostsPerThread = 10;
  auto window = RecordingWindow("wexolin", 0);
  const QString path = bus::EndpointPath("wexolin");
  std::atomic<int> delivered{0};
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is copied because the loop goes on changing it; everything else is shared
    // by reference and outlives the threads, which are joined below.
    senders.emplace_back([&, t] {
      for (int i = 0; i < kPostsPerThread; ++i) {
        // A new socket for each post makes a thousand separate connections. The blocking wait
        // calls do the work here, as these threads run no event loop.
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(kTimeoutMs)) continue;
        // Numbers the posts from 0 to 999 without repeats: thread 99 with post 9 gives 99 * 10 + 9
        // = 999. The set below relies on this to tell a repeated post from a new one.
        const auto msg = static_cast<std::uint32_t>(t * kPostsPerThread + i);
        socket.write(bus::EncodeRecord({bus::Kind::Post, msg, t, i}));
        if (socket.waitForBytesWritten(kTimeoutMs)) ++delivered;
        socket.disconnectFromServer();
      }
    });
  }
  // Joining blocks the window's thread, so no connection is taken until all senders have finished.
  // The count checked next therefore covers bytes written, not messages handled.
  for (std::thread& sender : senders) sender.join();
  EXPECT_EQ(delivered, kThreads * kPostsPerThread);
  // The thousand waiting connections are taken one by one once the loop runs: on a loaded machine
  // under the sanitizers that is more than a single call's bound. A lost post never arrives at all.
  constexpr int kDrainMs = 60000;
  ASSERT_TRUE(WaitUntil([&] { return received_.size() == kThreads * kPostsPerThread; }, kDrainMs))
      << received_.size();
  std::set<std::uint32_t> messages;
  for (const Message& m : received_) messages.insert(m.msg);
  EXPECT_EQ(messages.size(), received_.size()) << "a post was handled twice";
}

// A procedure that runs a nested wait past the connection's bound (as the client's leave does):
// the window drops the connection meanwhile and goes on taking messages; a late answer is dropped.
TEST_F(BusTest, AProcedureWaitingPastTheConnectionsBoundLeavesTheWindowTakingMessages) {
  constexpr std::uint32_t kWaiting = 1125, kAfter = 1126;
  bus::Window window("wexolin");
  window.SetWindowProc([&](bus::Handle, std::uint32_t msg, std::int32_t w, std::int32_t l) {
    received_.push_back({msg, w, l});
    // The nested loop outlasts the sender's bound by half a second, so the answer 7 is ready only
    // after the connection has been given up.
    if (msg == kWaiting) testkit::RunEventsFor(bus::kSendTimeoutMs + 500);
    return 7;
  });
  ASSERT_TRUE(window.Listen());
  const bus::Handle hwnd = bus::FindWindow("wexolin");
  for (const bus::Kind kind : {bus::Kind::Post, bus::Kind::Send}) {
    SCOPED_TRACE(kind == bus::Kind::Post ? "post" : "send");
    received_.clear();
    // Starts at -1, which neither kind is expected to return, so a result that was not stored
    // cannot pass for a 0 or a 1.
    std::atomic<std::int32_t> result{-1};
    // SendMessage blocks its caller until an answer or the time-out, while the window needs this
    // thread's event loop to handle the message. Sending from the same thread would leave nobody
    // to answer.
    std::thread sender([&] {
      result = kind == bus::Kind::Post ? bus::PostMessage(hwnd, kWaiting, 1, 2)
                                       : bus::SendMessage(hwnd, kWaiting, 1, 2);
    });
    // The procedure records the message first and then waits inside this call, so control comes
    // back only after the nested wait has ended. By then the sender has passed its bound and the
    // join is short.
    ASSERT_TRUE(WaitUntil([&] { return received_.size() == 1; }, kTimeoutMs));
    sender.join();
    // A post succeeds with 1 once it is handed over, whereas a send needs the procedure's answer
    // and returns 0 when that comes too late.
    EXPECT_EQ(result, kind == bus::Kind::Post ? 1 : 0) << "the sender gave up on the answer";
    EXPECT_NE(bus::PostMessage(hwnd, kAfter, 3, 4), 0);
    ASSERT_TRUE(WaitUntil([&] { return received_.size() == 2; }, kTimeoutMs));
    EXPECT_EQ(received_, (std::vector<Message>{{kWaiting, 1, 2}, {kAfter, 3, 4}}));
  }
}

TEST_F(BusTest, ReplacedProcedureReachesTheOldOneThroughCallWindowProc) {
  bus::Window window("wexolin");
  int restores = 0;
  window.onRestore = [&] { ++restores; };
  std::vector<std::uint32_t> seen;
  // Declared before the call because the replacement refers to it by reference. It is assigned
  // when SetWindowProc returns, before Listen lets any message in.
  bus::WindowProc old;
  old = window.SetWindowProc(
      [&](bus::Handle hWnd, std::uint32_t msg, std::int32_t w, std::int32_t l) -> std::int32_t {
        seen.push_back(msg);
        if (msg == 1125) return 0;
        // The added 40 marks answers that passed through the replacement. Message 1125 returns
        // above without reaching the old procedure, so only the restore command raises the
        // counter.
        return bus::CallWindowProc(old, hWnd, msg, w, l) + 40;
      });
  ASSERT_TRUE(window.Listen());
  const bus::Handle hwnd = bus::FindWindow("wexolin");
  bus::PostMessage(hwnd, 1125, 0, 0);
  bus::PostMessage(hwnd, bus::WM_SYSCOMMAND, bus::SC_RESTORE, 0);
  ASSERT_TRUE(WaitUntil([&] { return seen.size() == 2; }, kTimeoutMs));
  EXPECT_EQ(restores, 1);

  // Putting the old procedure back removes the replacement.
  const bus::WindowProc replaced = window.SetWindowProc(old);
  // Calls the removed procedure directly: the default one answers 0 to message 5, giving 0 + 40.
  // This also adds a third entry to seen.
  EXPECT_EQ(bus::CallWindowProc(replaced, hwnd, 5, 0, 0), 40);
  bus::PostMessage(hwnd, bus::WM_SYSCOMMAND, bus::SC_RESTORE, 0);
  ASSERT_TRUE(WaitUntil([&] { return restores == 2; }, kTimeoutMs));
  // Still three, counting the direct call above, so the second restore went to the old procedure
  // without passing through the replacement.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(BusTest, DefaultProcedureRestoresMinimisesAndCloses) {
  bus::Window window("wexolin");
  std::vector<std::string> calls;
  window.onRestore = [&] { calls.push_back("restore"); };
  window.onMinimise = [&] { calls.push_back("minimise"); };
  window.onClose = [&] { calls.push_back("close"); };
  // The procedure is called directly, so neither Listen nor the event loop is needed. All five
  // messages must return 0, but only three callbacks may run, in the order of the messages.
  const struct {
    std::uint32_t msg;
    std::int32_t wParam;
  } messages[] = {{bus::WM_SYSCOMMAND, bus::SC_MINIMIZE},
                  {bus::WM_SYSCOMMAND, bus::SC_RESTORE},
                  {bus::WM_SYSCOMMAND, 0xF060},
                  {bus::WM_CLOSE, 0},
                  {22, 0}};
  for (const auto& m : messages)
    EXPECT_EQ(window.DefWindowProc(window.hWnd(), m.msg, m.wParam, 0), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"minimise", "restore", "close"}));
}

// Runs bus_peer and collects its output lines.
class PeerProcess {
 public:
  explicit PeerProcess(const QStringList& args) {
    process_.start(BUS_PEER_PATH, args);
    process_.waitForStarted(kTimeoutMs);
  }
  // A listening peer ends by itself only on WM_CLOSE, so a test that stops early would leave it
  // running. Waiting after the kill makes sure it is gone before the fixture removes the directory
  // holding its socket.
  ~PeerProcess() {
    process_.kill();
    process_.waitForFinished(kTimeoutMs);
  }
  // The next line, running the event loop meanwhile; empty on time-out.
  QString NextLine() {
    // Also stops when the process has ended, so a peer that failed to start or quit early gives an
    // empty line at once instead of using up the whole time-out.
    WaitUntil([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; },
              kTimeoutMs);
    return QString::fromUtf8(process_.readLine()).trimmed();
  }
  bool WaitForExit() {
    return WaitUntil([&] { return process_.state() == QProcess::NotRunning; }, kTimeoutMs);
  }

 private:
  QProcess process_;
};

TEST_F(BusTest, SendAndPostToAnotherProcess) {
  ASSERT_FALSE(bus::EnsureDirectory().isEmpty());
  PeerProcess peer({"listen", "Vantro山庄", "1234"});
  // The peer prints this only after its Listen succeeded, so the lookup that follows cannot run
  // too early.
  ASSERT_EQ(peer.NextLine(), "ready");
  const bus::Handle lobby = bus::FindWindow("Vantro山庄");
  ASSERT_NE(lobby, 0);

  // The answer is the result given on the peer's command line. Its printed line shows the same
  // message in decimal: 0x112 is 274 and 0xF120 is 61728.
  EXPECT_EQ(bus::SendMessage(lobby, bus::WM_SYSCOMMAND, bus::SC_RESTORE, 0), 1234);
  EXPECT_EQ(peer.NextLine(), "274 61728 0");
  EXPECT_NE(bus::PostMessage(lobby, 1127, -1, 7), 0);
  EXPECT_EQ(peer.NextLine(), "1127 -1 7");
  // The peer hands message 16 to its default procedure, whose close callback quits its event loop,
  // so the process is expected to exit without being killed.
  EXPECT_NE(bus::PostMessage(lobby, bus::WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(peer.NextLine(), "16 0 0");
  EXPECT_TRUE(peer.WaitForExit());
}

TEST_F(BusTest, AnotherProcessGetsTheResultOfThisProcessesProcedure) {
  auto window = RecordingWindow("wexolin", -99);
  PeerProcess sender({"send", "wexolin", "1125", "3", "4"});
  // Waiting for the line runs this process's event loop, and that is what lets the window here
  // take the peer's send and answer it.
  EXPECT_EQ(sender.NextLine(), "-99");
  EXPECT_EQ(received_, (std::vector<Message>{{1125, 3, 4}}));
}

TEST_F(BusTest, SendToAReceiverThatNeverAnswersGivesUpAfterTwoSeconds) {
  ASSERT_FALSE(bus::EnsureDirectory().isEmpty());
  PeerProcess peer({"listen", "Vantro山庄", "1234", "hang"});
  ASSERT_EQ(peer.NextLine(), "ready");
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(bus::SendMessage(bus::FindWindow("Vantro山庄"), 22, 0, 0), 0);
  const qint64 elapsed = clock.elapsed();
  // A result of 0 could also mean the window was not found. The lower bound shows that the call
  // really waited, with some slack below the two seconds.
  EXPECT_GE(elapsed, 1500);
  EXPECT_LT(elapsed, 3900);  // returned before the receiver's answer (after 4 s)
}

}  // namespace
