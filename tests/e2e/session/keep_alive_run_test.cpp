// The keep-alive of a logged-in client: command 24 about every 5 s (at the time scale), from the
// own seat, carrying the token of the last server frame; the reconnect reply leaves the token.
#include <QJsonArray>
#include <algorithm>

#include "testkit/server/commands.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

constexpr int kScale = 10;
constexpr qint64 kPeriodMs = 5000 / kScale;

using KeepAliveRun = SessionRun;

bool PayloadEmpty(const testkit::ClientFrame& frame) {
  return std::all_of(frame.payload.begin(), frame.payload.end(), [](char c) { return c == 0; });
}

TEST_F(KeepAliveRun, EveryFiveSecondsFromTheOwnSeatWithTheLastToken) {
  server_.UseRollingToken(0x0A01);
  StartLoggedIn(QString::number(kScale));
  const auto dump = WaitForSession(QStringLiteral("loggedIn"), -1);
  ASSERT_TRUE(dump);
  const int ownSeat = At(*dump, {"custom"}).toArray().at(0).toObject().value("Seat").toInt();

  std::size_t from = server_.Frames().size();
  ASSERT_TRUE(testkit::WaitUntil(
      [&] { return FramesOf(testkit::kKeepAliveCommand, from).size() >= 3; }, kWaitMs));
  const auto first = FramesOf(testkit::kKeepAliveCommand, from);
  for (std::size_t i = 0; i < first.size(); ++i) {
    const testkit::ClientFrame& frame = first[i].frame;
    EXPECT_EQ(frame.seat, ownSeat);
    EXPECT_EQ(frame.token, (std::array<std::uint8_t, 2>{0x0A, 0x01}));
    EXPECT_EQ(frame.words, (std::array<std::uint16_t, 4>{}));
    EXPECT_TRUE(PayloadEmpty(frame)) << testkit::Describe(frame);
  }
  // The mean period: a single gap read on a loaded machine can shrink when two frames are read at
  // once, but the span of the series cannot.
  const qint64 span = first.back().atMs - first.front().atMs;
  const qint64 periods = static_cast<qint64>(first.size() - 1);
  EXPECT_GT(span, periods * kPeriodMs * 6 / 10);
  EXPECT_LT(span, periods * kPeriodMs * 18 / 10);

  // Any other frame moves the token on; the reconnect reply does not.
  server_.SendFrame(testkit::ServerFrame(93));
  ASSERT_TRUE(server_.WaitForFrame(
      [](const testkit::ReceivedFrame& r) {
        return r.frame.command == testkit::kKeepAliveCommand && r.frame.token[1] == 0x02;
      },
      kWaitMs));
  server_.SendFrame(testkit::ServerFrame(29).Word(3, 1));
  ASSERT_TRUE(WaitForDump([](const QJsonObject& d) {
    return At(d, {"session", "reconnected"}).toInt() == -1;
  }));
  from = server_.Frames().size();
  ASSERT_TRUE(testkit::WaitUntil(
      [&] { return FramesOf(testkit::kKeepAliveCommand, from).size() >= 2; }, kWaitMs));
  for (const auto& keepAlive : FramesOf(testkit::kKeepAliveCommand, from))
    EXPECT_EQ(keepAlive.frame.token, (std::array<std::uint8_t, 2>{0x0A, 0x02}));
  EXPECT_TRUE(client_.Running());
}

TEST_F(KeepAliveRun, NothingButTheLoginLeavesBeforeTheReply) {
  StartClient(GoodLine(server_.Port()), QString::number(kScale));
  ASSERT_TRUE(WaitForLogin());
  testkit::RunEventsFor(static_cast<int>(kPeriodMs * 3));
  EXPECT_EQ(server_.Frames().size(), 1u);
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
