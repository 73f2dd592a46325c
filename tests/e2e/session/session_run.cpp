/*
 * Runs the client against the fake server and the fake lobby and makes its state dump something a
 * test can wait on. The start helpers bring the client up, and the seating helpers go on to send
 * the four names. Send ties a frame to its effect: it reads the token the server put into the
 * frame and waits until the dump shows that token as dispatched. The server therefore has to roll
 * its tokens before Send is used. Changes that no single frame brings about are awaited by
 * repeating an idle frame or the lobby's question, and the free functions at the end pick values
 * out of a dump.
 */
#include "tests/e2e/session/session_run.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <optional>
#include <tuple>

#include "testkit/client/input_client.h"
#include "testkit/server/commands.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"

namespace e2e {
namespace {

// The ready frame and the leave frame share one command. This byte tells them apart: 1 in the
// ready frame, 0 in the leave frame.
constexpr qsizetype kContinueKindAt = 15;
// A command the client passes over.
constexpr std::uint16_t kIdleCommand = testkit::kMyCoinsCommand;

}  // namespace

// Kind 1 is the reply after which the client counts as logged in. The offsets are those of the
// whole frame, the same count by which the tests address received bytes.
testkit::ServerFrame LoginReply(std::uint8_t kind, std::uint8_t roomFlags,
                                std::uint8_t timeoutLimit, std::uint8_t turnTime) {
  return testkit::ServerFrame(testkit::kLoginCommand)
      .Word(3, kind)
      .Byte(8, roomFlags)
      .Byte(9, timeoutLimit)
      .Byte(11, turnTime);
}

// Returns without waiting for the login frame; a test that needs it calls WaitForLogin. The lobby
// is started before the client.
void SessionRun::StartClient(const StartLine& line, const QString& timeScale) {
  lobby_ = StartLobby();
  testkit::ClientSeams seams = Seams(screen_);
  seams.timeScale = timeScale;
  seams.input = inputPath_;
  Start(client_, line.Text(), seams);
}

// Stops at the login frame and leaves the reply to the caller, who can choose its contents or set
// the rolling token first.
void SessionRun::StartWithPlugin(const QString& appPath, const QString& props,
                                 const QString& timeScale) {
  StartLine line = GoodLine(server_.Port());
  line.Field(14) = props;
  lobby_ = StartLobby();
  testkit::ClientSeams seams = Seams(screen_);
  seams.appPath = appPath;
  seams.timeScale = timeScale;
  seams.input = inputPath_;
  Start(client_, line.Text(), seams);
  ASSERT_TRUE(WaitForLogin());
}

// Uses the start timeout and not the usual one, because the wait includes the start of the whole
// program.
bool SessionRun::WaitForLogin() {
  return server_.WaitForCommand(testkit::kLoginCommand, kStartTimeoutMs).has_value();
}

// The reply goes out by SendFrame and the wait is for the session flag, so this works while the
// token does not roll yet. -1 is how the dump writes true.
void SessionRun::StartLoggedIn(const QString& timeScale, std::uint8_t roomFlags) {
  StartClient(GoodLine(server_.Port()), timeScale);
  ASSERT_TRUE(WaitForLogin());
  server_.SendFrame(LoginReply(1, roomFlags));
  ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
}

std::optional<QJsonObject> SessionRun::WaitForDump(
    const std::function<bool(const QJsonObject&)>& holds, int timeoutMs) const {
  const std::optional<QJsonObject> found = WaitForDumpAt(stateDump_, holds, timeoutMs);
  // The client wrote its frames before the dump: the fake server takes in what is in its socket.
  if (found) QCoreApplication::processEvents();
  return found;
}

// stallMs limits the time without progress and not the whole wait. The predicate also ends the
// inner wait when the token has changed, and the loop then begins a new one with the full time.
// With 5000 ms and a frame dispatched every 4000 ms it goes on until the condition holds or the
// frames stop.
std::optional<QJsonObject> SessionRun::WaitForDumpWhileDispatching(
    const std::function<bool(const QJsonObject&)>& holds, int stallMs) const {
  std::optional<QJsonValue> token;  // the one of the last frame seen dispatched
  for (;;) {
    bool moved = false;
    const auto dump = WaitForDump(
        [&](const QJsonObject& d) {
          if (holds(d)) return true;
          const QJsonValue seen = At(d, {"startup", "sessionToken"});
          // The first dump seen only sets the mark to compare with; without the has_value test it
          // would count as progress.
          moved = token.has_value() && seen != *token;
          token = seen;
          return moved;
        },
        stallMs);
    // Without movement there are two ways out: the condition held and the dump is returned, or the
    // time ran out and the result is empty.
    if (!dump || !moved) return dump;
  }
}

std::optional<QJsonObject> SessionRun::WaitForSession(const QString& name, int value,
                                                      int timeoutMs) const {
  return WaitForDump(
      [&](const QJsonObject& dump) {
        // The default is a number no flag has, so a name missing from the dump cannot pass for 0
        // or -1.
        return At(dump, {"session", name}).toInt(-99999) == value;
      },
      timeoutMs);
}

std::optional<QJsonObject> SessionRun::WaitForDispatched(const std::array<std::uint8_t, 2>& token,
                                                         int stallMs) const {
  return WaitForDumpWhileDispatching(
      [&](const QJsonObject& d) {
        const QJsonArray t = At(d, {"startup", "sessionToken"}).toArray();
        return t.at(0).toInt() == token[0] && t.at(1).toInt() == token[1];
      },
      stallMs);
}

// The dump returned was written after this frame was dispatched, so its effects can be checked at
// once. A timeout is recorded as a failure but does not stop the test; the empty object returned
// then reads as defaults.
QJsonObject SessionRun::Send(const testkit::ServerFrame& frame) {
  server_.SendFrame(frame);
  const auto token = server_.LastToken();
  const auto dump = WaitForDispatched(token);
  EXPECT_TRUE(dump) << "frame with token " << int{token[0]} << ":" << int{token[1]};
  return dump.value_or(QJsonObject());
}

// For changes that come with time and not with a frame. Each round has the client dispatch an idle
// frame and looks at the fresh dump. The last dump is returned even when the time has run out, so
// the caller has to check the condition again.
QJsonObject SessionRun::SendUntil(const std::function<bool(const QJsonObject&)>& holds,
                                  int timeoutMs) {
  QJsonObject dump;
  testkit::WaitUntil(
      [&] {
        dump = Send(testkit::ServerFrame(kIdleCommand));
        return holds(dump);
      },
      timeoutMs);
  return dump;
}

QJsonObject SessionRun::SendUntilAllSent() {
  return SendUntil([](const QJsonObject& dump) {
    // A value missing from the dump counts as pending, so that an incomplete dump does not end the
    // wait.
    return !At(dump, {"tick", "sendPending"}).toBool(true);
  });
}

bool SessionRun::Input(const QString& line) {
  const QByteArray answer = testkit::SendInput(inputPath_, line.toUtf8() + '\n');
  EXPECT_EQ(answer, QByteArray("ok\n")) << line.toStdString();
  return answer == "ok\n";
}

// Asks the client whether it is in a hand and reads the dump after the answer, with no frame sent
// by the server. The answer shows that the client has worked through its messages up to the
// question. If the dump does not fit yet, it asks again.
std::optional<QJsonObject> SessionRun::AskUntil(
    const std::function<bool(const QJsonObject&)>& holds, int timeoutMs) {
  std::optional<QJsonObject> found;
  testkit::WaitUntil(
      [&] {
        // Counted before the question is posted, so that the answer to an earlier round is not
        // taken for this one.
        const std::size_t from = LobbyCount();
        if (!lobby_->PostToClient(kClientCaption, testkit::LM_ASKHAND)) return false;
        const bool answered = testkit::WaitUntil(
            [&] {
              const std::vector<std::uint32_t> posts = LobbyPostsFrom(from);
              return std::any_of(posts.begin(), posts.end(), [](std::uint32_t msg) {
                return msg == testkit::GM_INHAND || msg == testkit::GM_NOTINHAND;
              });
            },
            timeoutMs);
        // A timeout of 0: the dump is looked at as it is, and the waiting is left to the outer
        // loop.
        if (answered) found = WaitForDump(holds, 0);
        return found.has_value();
      },
      timeoutMs);
  return found;
}

// Both bounds are included and index the list, from 0 to 3: SendNames(1, 2) sends bob02 and
// player01. The own account has code 4, and the client gives out the seats at the fourth name.
QJsonObject SessionRun::SendNames(int first, int last) {
  const std::pair<std::uint8_t, const char*> names[] = {
      {1, "ann01"}, {2, "bob02"}, {4, "player01"}, {8, "cy03"}};
  QJsonObject dump;
  for (int i = first; i <= last; ++i)
    dump = Send(testkit::SeatNameFrame(names[i].first, names[i].second));
  return dump;
}

void SessionRun::SeatAtCodeFour(const QString& timeScale, std::uint8_t roomFlags) {
  StartLoggedIn(timeScale, roomFlags);
  // An ASSERT that fails in the call above leaves that function alone; without this check the
  // names would go to a client that is not logged in.
  if (::testing::Test::HasFatalFailure()) return;
  server_.UseRollingToken(0x0200);
  SendNames();
}

void SessionRun::SeatWithPlugin(testkit::FakeCarveshFolder& plugin, const QString& script,
                                const testkit::ServerFrame& login, const QString& timeScale) {
  ASSERT_TRUE(plugin.Valid());
  ASSERT_TRUE(plugin.WriteScript(script));
  StartWithPlugin(plugin.AppPath(), QStringLiteral("1"), timeScale);
  if (::testing::Test::HasFatalFailure()) return;
  server_.SendFrame(login);
  ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
  // Has to come before SendNames, whose Send recognises each frame by its own token.
  server_.UseRollingToken(0x0200);
  SendNames();
}

void SessionRun::SendOtherRecords() {
  // In the order of the places seen from the own code 4: code 2 is place 1, code 1 place 2, code 8
  // place 3. The own record is left to the test.
  const std::tuple<std::uint8_t, const char*, const char*> others[] = {
      {2, "Bob", "bob02"}, {1, "Ann", "ann01"}, {8, "Cy", "cy03"}};
  for (const auto& [seat, nickname, account] : others) {
    testkit::PlayerRecord record;
    record.seat = seat;
    record.nickname = nickname;
    record.account = account;
    record.cash = 100;
    Send(testkit::PlayerRecordFrame(record));
  }
}

std::vector<std::uint32_t> SessionRun::LobbyPostsFrom(std::size_t from) const {
  const std::vector<testkit::LobbyMessage> all = lobby_->Messages();
  std::vector<std::uint32_t> numbers;
  for (std::size_t i = from; i < all.size(); ++i) numbers.push_back(all[i].msg);
  return numbers;
}

// Returns copies, so frames that arrive later do not change a result already taken. The index
// counts all frames received and not those of this command.
std::vector<testkit::ReceivedFrame> SessionRun::FramesOf(std::uint16_t command,
                                                         std::size_t from) const {
  std::vector<testkit::ReceivedFrame> frames;
  const auto& all = server_.Frames();
  for (std::size_t i = from; i < all.size(); ++i) {
    if (all[i].frame.command == command) frames.push_back(all[i]);
  }
  return frames;
}

std::vector<testkit::ReceivedFrame> SessionRun::ReadyFrames() const {
  std::vector<testkit::ReceivedFrame> ready = FramesOf(testkit::kContinueCommand);
  std::erase_if(ready, [](const auto& f) { return f.frame.At(kContinueKindAt) != 1; });
  return ready;
}

bool SessionRun::WaitForReady() const {
  return testkit::WaitUntil([&] { return !ReadyFrames().empty(); }, kWaitMs);
}

// Waits until the countdown is off and nothing is left to send before it counts. A second ready
// frame still in the queue would otherwise be missed.
void SessionRun::ExpectOneReady(std::uint8_t ownSeat, const std::array<std::uint8_t, 2>& token) {
  const QJsonObject settled = SendUntil([](const QJsonObject& dump) {
    return !At(dump, {"tick", "readyCountOn"}).toBool(true) &&
           !At(dump, {"tick", "sendPending"}).toBool(true);
  });
  // SendUntil returns after a timeout too, so the end of the countdown is checked here once more.
  ASSERT_FALSE(At(settled, {"tick", "readyCountOn"}).toBool(true)) << "the countdown runs on";
  const auto ready = ReadyFrames();
  ASSERT_EQ(ready.size(), 1u);
  // The whole frame is compared: apart from command, seat, kind and the two token bytes, all 272
  // bytes have to be zero.
  QByteArray expected(272, '\0');
  expected[3] = 16;
  expected[6] = static_cast<char>(ownSeat);
  expected[15] = 1;
  expected[260] = static_cast<char>(token[0]);
  expected[261] = static_cast<char>(token[1]);
  EXPECT_TRUE(ready.front().frame.bytes == expected) << testkit::Describe(ready.front().frame);
}

QJsonObject Hand(const QJsonObject& dump) { return At(dump, {"hand"}).toObject(); }

int HandValue(const QJsonObject& dump, const char* name) {
  // The default keeps a missing name from passing for a real value such as 0 or -1.
  return Hand(dump).value(QLatin1String(name)).toInt(-99999);
}

std::vector<int> HandList(const QJsonObject& dump, const char* name) {
  std::vector<int> values;
  for (const QJsonValue& v : Hand(dump).value(QLatin1String(name)).toArray())
    values.push_back(v.toInt());
  return values;
}

QJsonObject Tile(const QJsonObject& dump, int place) {
  return ControlEntry(dump, "MainForm", "MJ_Image", place);
}

// Indexed by place, with the own seat at 0; the seat code is a field of the object returned.
QJsonObject Seat(const QJsonObject& dump, int pos) {
  return At(dump, {"custom"}).toArray().at(pos).toObject();
}

QStringList TickerLines(const QJsonObject& dump) {
  QStringList lines;
  for (int line = 0; line <= 1; ++line) {
    const QJsonObject ticker = ControlEntry(dump, "MainForm", "Sysmsg", line);
    // Takes the first line of each of the two tickers; further lines are left out, and an empty
    // ticker gives an empty text.
    lines.append(ticker.value("lines").toArray().at(0).toString());
  }
  return lines;
}

}  // namespace e2e
