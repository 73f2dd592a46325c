// The coin commands as the whole program handles them: command 91 moves the own coins label in
// either direction and never below 0; command 92 for an account that nobody at the table has
// changes no label; the client keeps running.
#include <QJsonArray>
#include <cstdint>
#include <vector>

#include "testkit/server/commands.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

// A coin frame: byte 16 the sign (0 adds), bytes 17..24 the amount little-endian, and for
// command 92 the account from byte 25.
testkit::ServerFrame CoinFrame(std::uint16_t command, std::uint8_t sign, std::uint64_t amount,
                               const QByteArray& account = {}) {
  testkit::ServerFrame frame(command);
  frame.Byte(16, sign);
  for (int i = 0; i < 8; ++i) frame.Byte(17 + i, static_cast<std::uint8_t>(amount >> (8 * i)));
  if (!account.isEmpty()) frame.Bytes(25, account);
  return frame;
}

QStringList CoinLabels(const QJsonObject& dump) {
  QStringList labels;
  for (const QJsonValue& label : At(dump, {"sessionView", "Cash"}).toArray())
    labels.append(label.toString());
  return labels;
}

// Frames sent in order, then the own label (Cash(0)) they leave; the seats' labels stay as the
// login left them.
struct CoinStep {
  const char* name;
  std::vector<testkit::ServerFrame> frames;
  QString ownLabel;
};

using CoinsRun = SessionRun;

TEST_F(CoinsRun, OwnCoinsFollowCommand91AndAnUnknownAccountChangesNothing) {
  StartLoggedIn(QStringLiteral("20"));
  const auto loggedIn = WaitForSession(QStringLiteral("loggedIn"), -1);
  ASSERT_TRUE(loggedIn);
  const QStringList before = CoinLabels(*loggedIn);
  ASSERT_EQ(before.size(), 4);

  const CoinStep steps[] = {
      {"added", {CoinFrame(testkit::kMyCoinsCommand, 0, 250)}, "250金币"},
      {"taken below 0 stops at 0", {CoinFrame(testkit::kMyCoinsCommand, 1, 500)}, "0金币"},
      // Bytes 17 and 21 set: wider than 32 bits, least significant byte first.
      {"a wide amount", {CoinFrame(testkit::kMyCoinsCommand, 0, 0x1000000FAull)}, "4294967546金币"},
      {"any non-zero sign takes", {CoinFrame(testkit::kMyCoinsCommand, 7, 46)}, "4294967500金币"},
      // The command 91 after it shows that the 92 has been dispatched.
      {"unknown account ignored",
       {CoinFrame(testkit::kUserCoinsCommand, 0, 1000, "nobody99"),
        CoinFrame(testkit::kMyCoinsCommand, 0, 1)},
       "4294967501金币"},
  };
  for (const CoinStep& step : steps) {
    SCOPED_TRACE(step.name);
    for (const testkit::ServerFrame& frame : step.frames) server_.SendFrame(frame);
    QStringList expected = before;
    expected[0] = step.ownLabel;
    const auto dump = WaitForDump([&](const QJsonObject& d) { return CoinLabels(d) == expected; });
    if (!dump) {
      const auto last = WaitForDump([](const QJsonObject&) { return true; }, 0);
      FAIL() << "expected " << expected.join('|').toStdString() << ", shown "
             << (last ? CoinLabels(*last).join('|').toStdString() : "no dump");
    }
  }
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
