// The demo's table server: answers every login frame with LoginOk and keeps the link open, so a
// client started by the demo lobby sits logged in at the table.
//   demo_server [port]     (default 47000; loopback only)
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "testkit/server/fake_server.h"

namespace {

constexpr std::uint8_t kLoginOk = 1;
constexpr std::uint8_t kTurnTime = 0x04;  // 8 seconds

testkit::ServerFrame LoginOkFrame() {
  return testkit::ServerFrame(testkit::kLoginCommand).Word(3, kLoginOk).Byte(11, kTurnTime);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const quint16 port = argc > 1 ? static_cast<quint16>(QString(argv[1]).toUInt()) : 47000;
  testkit::FakeServer server;
  if (!server.Listen(port)) {
    std::fprintf(stderr, "demo_server: cannot listen on 127.0.0.1:%u\n", unsigned{port});
    return 1;
  }
  server.UseRollingToken(0x0101);
  std::printf("demo_server: listening on 127.0.0.1:%u\n", unsigned{server.Port()});
  std::fflush(stdout);
  std::size_t answered = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const auto& frames = server.Frames();
    for (; answered < frames.size(); ++answered) {
      const auto& frame = frames[answered].frame;
      std::printf("demo_server: command %u from seat %u\n", unsigned{frame.command},
                  unsigned{frame.seat});
      if (frame.command == testkit::kLoginCommand) server.SendFrame(LoginOkFrame());
    }
    std::fflush(stdout);
  });
  poll.start(20);
  return app.exec();
}
