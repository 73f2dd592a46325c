// A server that writes far more than the receive ring holds in one burst right after the login:
// every frame is dispatched once, at most one a tick run, and the client keeps running (the rest
// waits in the socket meanwhile). The tick's own tests follow the frames' order run by run.
#include <QDir>
#include <QJsonArray>
#include <optional>

#include "testkit/server/commands.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

using testkit::GM_CONNECTED;

constexpr int kTimeScale = 10;
constexpr int kRunRealMs = 50 / kTimeScale;
constexpr int kBurstTimeoutMs = 60000;
constexpr int kFrames = 1000;  // almost eight rings

// Command 91 adding `amount` coins to the own label.
QByteArray AddCoins(std::uint16_t amount) {
  return testkit::ServerFrame(testkit::kMyCoinsCommand)
      .Byte(17, static_cast<std::uint8_t>(amount & 0xFF))
      .Byte(18, static_cast<std::uint8_t>(amount >> 8))
      .Encode();
}

class BurstRun : public SessionRun {
 protected:
  // The lobby's next GM_CONNECTED after index `from`, with its index.
  std::optional<std::pair<std::size_t, testkit::LobbyMessage>> NextConnected(std::size_t from,
                                                                             int timeoutMs) {
    if (!lobby_->WaitForMessage(GM_CONNECTED, timeoutMs, from)) return std::nullopt;
    const std::vector<testkit::LobbyMessage> all = lobby_->Messages();
    for (std::size_t i = from; i < all.size(); ++i) {
      if (all[i].msg == GM_CONNECTED) return std::pair{i, all[i]};
    }
    return std::nullopt;
  }
};

// Frame i adds i coins, so the label shows 1 + ... + 1000 only when each came once. A LoginOk
// before and after the frames marks their start and end at the lobby. The state dump goes to a
// folder made only after the burst: written after each of the 1002 dispatches it would dominate the
// run (a dump that cannot be written is skipped).
TEST_F(BurstRun, AThousandFramesRightAfterTheLoginAreEachDispatchedOnceAtMostOneARun) {
  const QString dumpFolder = dir_.filePath(QStringLiteral("later"));
  stateDump_ = dumpFolder + QStringLiteral("/state.json");
  StartClient(GoodLine(server_.Port()), QString::number(kTimeScale));
  ASSERT_TRUE(WaitForLogin());
  QByteArray burst = LoginReply(1).Encode();
  for (int i = 1; i <= kFrames; ++i) burst += AddCoins(static_cast<std::uint16_t>(i));
  burst += LoginReply(1).Encode();
  server_.SendBytes(burst);

  const auto first = NextConnected(0, kWaitMs);
  ASSERT_TRUE(first);
  const auto last = NextConnected(first->first + 1, kBurstTimeoutMs);
  ASSERT_TRUE(last) << "the frames after the first LoginOk did not all come through whole";
  EXPECT_GE(last->second.atMs - first->second.atMs, (kFrames + 1) * kRunRealMs * 8 / 10)
      << "more than one frame a run";

  ASSERT_TRUE(QDir().mkpath(dumpFolder));
  server_.SendBytes(AddCoins(0));  // dispatched, it writes the dump
  const auto dump = WaitForDump([](const QJsonObject& d) {
    return At(d, {"sessionView", "Cash"})
        .toArray()
        .at(0)
        .toString()
        .endsWith(QStringLiteral("金币"));
  });
  ASSERT_TRUE(dump);
  EXPECT_EQ(At(*dump, {"sessionView", "Cash"}).toArray().at(0).toString(),
            QStringLiteral("500500金币"));
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
