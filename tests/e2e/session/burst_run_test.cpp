// A server that writes far more than the receive ring holds in one burst: nothing is lost and the
// client keeps running; the rest waits in the socket while the tick reads one frame a run (the
// tick's own tests count the runs). Each dispatch writes the state dump, which makes this run long
// (about 45 ms a frame under the address sanitizer).
#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <vector>

#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

constexpr int kTimeScale = 10;
constexpr int kBurstTimeoutMs = 100000;
constexpr std::uint16_t kMyCoins = 91;
constexpr int kFrames = 1000;  // almost eight rings

// Command 91 adding `amount` coins to the own label.
QByteArray AddCoins(std::uint16_t amount) {
  return testkit::ServerFrame(kMyCoins)
      .Byte(17, static_cast<std::uint8_t>(amount & 0xFF))
      .Byte(18, static_cast<std::uint8_t>(amount >> 8))
      .Encode();
}

// The k of a label showing 1 + 2 + ... + k coins, or -1.
int FramesSummedIn(const QString& label) {
  if (!label.endsWith(QStringLiteral("金币"))) return -1;
  bool ok = false;
  const qint64 coins = label.chopped(2).toLongLong(&ok);
  if (!ok) return -1;
  const auto k = static_cast<qint64>(std::llround((std::sqrt(8.0 * coins + 1) - 1) / 2));
  return k * (k + 1) / 2 == coins ? static_cast<int>(k) : -1;
}

using BurstRun = SessionRun;

// Frame i adds i coins: every label the dumps show is 1 + ... + k for a k that never goes back, so
// the frames came whole and in order.
TEST_F(BurstRun, AThousandFramesRightAfterTheLoginAreAllDispatchedInOrder) {
  StartClient(GoodLine(server_.Port()), QString::number(kTimeScale));
  ASSERT_TRUE(WaitForLogin());
  QByteArray burst = LoginReply(1).Encode();
  for (int i = 1; i <= kFrames; ++i) burst += AddCoins(static_cast<std::uint16_t>(i));
  server_.SendBytes(burst);

  std::vector<int> seen;  // the k of each new label the dumps show, -1 for any other label
  const auto done = WaitForDump(
      [&](const QJsonObject& dump) {
        const QString label = At(dump, {"sessionView", "Cash"}).toArray().at(0).toString();
        const int k = FramesSummedIn(label);
        if (k == 0 || label.isEmpty()) return false;
        if (seen.empty() || seen.back() != k) seen.push_back(k);
        return k == kFrames;
      },
      kBurstTimeoutMs);
  ASSERT_TRUE(done) << "last k " << (seen.empty() ? 0 : seen.back());
  EXPECT_EQ(std::count(seen.begin(), seen.end(), -1), 0) << "a label no ordered prefix gives";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << seen.size() << " labels";
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
