// Two people at the people's table with two more links that misbehave: one logs in and never
// reads, one logs in and sends 10,000 random frames. Both lose their connection, their robots
// play their seats, and the two clients' hand goes on to its settlement with no answer of theirs
// overruled.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <QTcpSocket>

#include "testkit/server/frame.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/people/people_run.h"

namespace e2e {
namespace {

constexpr int kStallMs = 5000;
constexpr int kRandomFrames = 10000;
constexpr int kTinyReadBuffer = 1024;  // the system makes its least of it

// A login frame of `account`.
QByteArray Login(const QByteArray& account) {
  return testkit::ServerFrame(testkit::kLoginCommand).Byte(14, 1).Bytes(16, account).Encode();
}

using RobustTableRun = PeopleRun;

TEST_F(RobustTableRun, AClientThatStopsReadingOrSendsGarbageIsClosedAndTheOthersPlayOn) {
  StartTable([](testkit::PeopleTableOptions& options) { options.stallMs = kStallMs; });
  if (HasFatalFailure()) return;
  // The client that stops reading: a receive window as small as the system allows, never read.
  const int stalled = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(stalled, 0);
  const int tiny = kTinyReadBuffer;
  ASSERT_EQ(::setsockopt(stalled, SOL_SOCKET, SO_RCVBUF, &tiny, sizeof tiny), 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(table_->Port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(stalled, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const QByteArray login = Login("stiff");
  ASSERT_EQ(::write(stalled, login.constData(), static_cast<std::size_t>(login.size())),
            login.size());
  QTcpSocket garbage;
  garbage.connectToHost(QHostAddress::LocalHost, table_->Port());
  ASSERT_TRUE(garbage.waitForConnected(kPeopleWaitMs));
  garbage.write(Login("noisy"));
  ASSERT_TRUE(WaitForPrinted(QStringLiteral("stiff logs in")));
  ASSERT_TRUE(WaitForPrinted(QStringLiteral("noisy logs in")));
  const int ann = StartPlayer(QStringLiteral("ann"));
  const int bob = StartPlayer(QStringLiteral("bob"));

  QByteArray noise;
  for (int i = 0; i < kRandomFrames * testkit::kFrameSize / 4; ++i) {
    const quint32 word = QRandomGenerator::global()->generate();
    noise.append(reinterpret_cast<const char*>(&word), sizeof word);
  }
  garbage.write(noise);
  EXPECT_TRUE(WaitForPrinted(QStringLiteral("noisy is away (it sent a frame that is none)")))
      << Printed().join('\n').toStdString();
  EXPECT_TRUE(testkit::WaitUntil(
      [&] { return garbage.state() == QAbstractSocket::UnconnectedState; }, kPeopleWaitMs));

  const std::optional<int> hand = LastHandWith({"ann", "bob"});
  ASSERT_TRUE(hand);
  EXPECT_TRUE(WaitForPrinted(QStringLiteral("stiff is away (it stopped reading)"), kPeopleHandMs))
      << Printed().join('\n').toStdString();
  ASSERT_TRUE(WaitForPrinted(QStringLiteral("hand %1 settled").arg(*hand), kPeopleHandMs))
      << Printed().join('\n').toStdString();
  for (const int player : {ann, bob}) {
    SCOPED_TRACE(player);
    EXPECT_TRUE(ShowsASettlement(player));
    EXPECT_TRUE(players_.at(static_cast<std::size_t>(player)).client->Running());
  }
  for (const QString& line : Printed()) {
    EXPECT_FALSE(line.contains("ann is away") || line.contains("bob is away"))
        << line.toStdString();
  }
}

}  // namespace
}  // namespace e2e
