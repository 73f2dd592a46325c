// Two fuzzed streams of server frames that once ended the client with a run-time error (exit 7):
// each has a command 15 after a table restore, whose revealed tiles fell on slots the restore left
// without a picture. Written after the login as fast as the client reads them, at the time scale
// they were found at, each now plays on to the end its own frames ask for: a refused login
// (exit 8) and a hand start naming a dealer no seat holds (exit 11). The frames target replays
// the same streams in process (fuzz/regressions/frames).
#include <QFile>
#include <QJsonArray>
#include <array>
#include <cstdint>

#include "platform/vb/exit_code.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

constexpr qsizetype kTokenAt = 260;

struct FuzzedStream {
  const char* file;
  vb::ExitCode end;
  int endingFrame;  // the frame that ends the client; the one before it was the last dispatched
};

void PrintTo(const FuzzedStream& stream, std::ostream* out) { *out << stream.file; }

QByteArray ReadStream(const char* file) {
  QFile stream(QStringLiteral(MORVAST_FRAMES_REGRESSIONS "/") + QLatin1String(file));
  if (!stream.open(QIODevice::ReadOnly)) return {};
  return stream.readAll();
}

// The session token (bytes 260, 261) of frame `index` of the stream.
std::array<int, 2> TokenOf(const QByteArray& stream, int index) {
  const qsizetype at = index * testkit::kFrameSize + kTokenAt;
  return {static_cast<std::uint8_t>(stream.at(at)), static_cast<std::uint8_t>(stream.at(at + 1))};
}

class FuzzedStreamRun : public SessionRun, public ::testing::WithParamInterface<FuzzedStream> {};

// The streams seat the own account "alice01" at seat code 4 (their name batch and records).
TEST_P(FuzzedStreamRun, PlaysOnToTheEndItsFramesAskForWithoutARunTimeError) {
  const QByteArray stream = ReadStream(GetParam().file);
  ASSERT_FALSE(stream.isEmpty()) << GetParam().file;
  StartLine line = GoodLine(server_.Port());
  line.Field(1) = QStringLiteral("alice01");
  StartClient(line, QStringLiteral("20"));
  ASSERT_TRUE(WaitForLogin());
  server_.SendBytes(stream);

  ASSERT_TRUE(testkit::WaitUntil([&] { return !client_.Running(); }, kExitTimeoutMs));
  EXPECT_EQ(client_.WaitForExit(0), static_cast<int>(GetParam().end));
  const QByteArray errors = client_.ErrorOutput();
  EXPECT_FALSE(errors.contains("run-time error")) << errors.data();
  const auto dump = WaitForDump([](const QJsonObject&) { return true; }, 0);
  ASSERT_TRUE(dump);
  const QJsonArray token = At(*dump, {"startup", "sessionToken"}).toArray();
  const std::array<int, 2> expected = TokenOf(stream, GetParam().endingFrame - 1);
  EXPECT_EQ((std::array<int, 2>{token.at(0).toInt(), token.at(1).toInt()}), expected)
      << "the last frame dispatched is the one before frame " << GetParam().endingFrame;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FuzzedStreamRun,
    ::testing::Values(FuzzedStream{"exit7-settlement-a", vb::ExitCode::LoginRefused, 77},
                      FuzzedStream{"exit7-settlement-b", vb::ExitCode::DealerMissing, 75}));

}  // namespace
}  // namespace e2e
