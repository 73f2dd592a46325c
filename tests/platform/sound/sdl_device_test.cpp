// The SDL2_mixer sound device on SDL's dummy audio driver.
#include "platform/sound/sdl/sdl_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <csignal>
#include <cstdio>
#include <functional>

#include "testkit/sound/tone_wav.h"

namespace sound {
namespace {

TEST(MixerVolume, ConvertsHundredthsOfADecibel) {
  // Expected values are 128 * 10^(hundredths / 2000), rounded: -600 gives 64.2, so 64, and -2000
  // gives 12.8, so 13. Gains above 0 are held at 128, and -10000 already rounds to 0.
  const std::vector<std::pair<int, int>> cases{{0, 128},   {-600, 64},  {-800, 51},  {-2000, 13},
                                               {-3000, 4}, {-10000, 0}, {-20000, 0}, {500, 128}};
  for (auto [centibels, expected] : cases) EXPECT_EQ(MixerVolume(centibels), expected) << centibels;
}

// Each test gets an open device and a freshly written clip that is not yet loaded. A skip in SetUp
// also keeps the test body from running, so the tests may assume the device is open.
class SdlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!device.Open()) GTEST_SKIP() << "no SDL audio device (SDL_AUDIODRIVER=dummy expected)";
    ASSERT_TRUE(folder.isValid());
    clip = folder.filePath("clip.wav");
    ASSERT_TRUE(testkit::WriteToneWav(clip, {{440, 200}}));
  }
  SdlDevice device;
  QTemporaryDir folder;
  QString clip;
};

TEST_F(SdlDeviceTest, PlaysLoopsAndStopsOnItsChannel) {
  ASSERT_TRUE(device.Load(clip));
  ASSERT_TRUE(device.Play(0, clip, true));
  EXPECT_TRUE(device.IsPlaying(0));
  EXPECT_FALSE(device.IsPlaying(1));
  // A second channel plays beside the first, so the later volume change and Stop can be seen to
  // touch one channel only.
  ASSERT_TRUE(device.Play(2, clip, false));
  EXPECT_TRUE(device.IsPlaying(2));
  EXPECT_TRUE(device.SetVolume(2, -800));
  EXPECT_EQ(Mix_Volume(2, -1), 51);
  EXPECT_TRUE(device.Stop(0));
  EXPECT_FALSE(device.IsPlaying(0));
  EXPECT_TRUE(device.IsPlaying(2));
}

TEST_F(SdlDeviceTest, ANewSoundStartsAtFullVolume) {
  ASSERT_TRUE(device.Load(clip));
  ASSERT_TRUE(device.Play(0, clip, true));
  ASSERT_TRUE(device.SetVolume(0, -3000));
  // Played over the running loop without a Stop. SDL_mixer keeps a channel's volume from one sound
  // to the next, so without a reset this one would start at 4 of 128.
  ASSERT_TRUE(device.Play(0, clip, false));
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlDeviceTest, RefusesWhatItCannotPlay) {
  EXPECT_FALSE(device.Load(folder.filePath("missing.wav")));
  // The file has the right extension and starts with the RIFF tag, so the refusal has to come from
  // reading its contents.
  const QString junk = folder.filePath("junk.wav");
  QFile file(junk);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("RIFF not a wave");
  file.close();
  EXPECT_FALSE(device.Load(junk));
  EXPECT_FALSE(device.Play(0, clip, false));  // not loaded
  // With the clip loaded, the two refusals below can only be due to the channel number, which must
  // lie in 0 to kChannels - 1.
  ASSERT_TRUE(device.Load(clip));
  EXPECT_FALSE(device.Play(kChannels, clip, false));
  EXPECT_FALSE(device.Play(-1, clip, false));
}

// The program stays one that SIGTERM and SIGINT end.
TEST_F(SdlDeviceTest, LeavesTheTerminationSignalsAlone) {
  for (int signal : {SIGTERM, SIGINT}) {
    struct sigaction action {};
    // With a null new action, sigaction only reads the current one. SDL by default takes over both
    // signals when its event subsystem starts and turns them into a quit event, which would keep
    // the program running.
    ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
  }
}

// Nothing but a regular file is read: a FIFO without a writer would block the load for ever.
TEST_F(SdlDeviceTest, LoadsOnlyRegularFiles) {
  const QString fifo = folder.filePath("fifo.wav");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = folder.filePath("link.wav");
  // The link leads to a regular file, so it must load: the check applies to the target, not to the
  // link itself.
  ASSERT_TRUE(QFile::link(clip, link));
  // A FIFO, a directory and a device that never reaches its end are each refused.
  for (const QString& path : {fifo, folder.path(), QStringLiteral("/dev/zero")})
    EXPECT_FALSE(device.Load(path)) << path.toStdString();
  EXPECT_TRUE(device.Load(link));
}

TEST(SdlDeviceOpen, FailsWithoutAnAudioDriver) {
  const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
  qputenv("SDL_AUDIODRIVER", "no-such-driver");
  SdlDevice device;
  EXPECT_FALSE(device.Open());
  // After a failed Open the device stays closed, and its calls return false rather than reaching
  // the mixer.
  EXPECT_FALSE(device.Load(QStringLiteral("/nonexistent.wav")));
  EXPECT_FALSE(device.Stop(0));
  qputenv("SDL_AUDIODRIVER", saved);
}

// Everything written to stderr (fd 2) while `run` runs.
QString StderrOf(const std::function<void()>& run) {
  QTemporaryFile file;
  if (!file.open()) return QStringLiteral("(no capture file)");
  // Text buffered before the capture must go out now, or it would end up in the capture file.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  // Redirecting the descriptor, not the C++ or C stream, also catches what libraries write to
  // stderr themselves.
  dup2(file.handle(), STDERR_FILENO);
  run();
  // Flushed while descriptor 2 still leads to the file; after the next line, buffered text would
  // escape the capture.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  // The duplicated descriptor shares its file position with `file`, so the writes have left it at
  // the end.
  file.seek(0);
  return QString::fromUtf8(file.readAll());
}

// Where no sound card answers, ALSA's library writes each step of its failed configuration to
// stderr itself (eight lines); the failure reaches stderr as the device's one line.
TEST(SdlDeviceOpen, WithoutASoundCardWritesOneLine) {
  const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
  qputenv("SDL_AUDIODRIVER", "alsa");
  SdlDevice device;
  bool opened = false;
  const QString written = StderrOf([&] { opened = device.Open(); });
  // Restored before the skip and the assertion below, which leave the test early and would
  // otherwise pass "alsa" on to later tests.
  qputenv("SDL_AUDIODRIVER", saved);
  if (opened) GTEST_SKIP() << "this machine has a sound card";
  // Skipping empty parts drops the piece after the final newline, so one written line counts as
  // one.
  const QStringList lines = written.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1) << written.toStdString();
  // Only the fixed start and end are compared; the reason between the brackets may vary.
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("morvast: no sound device (")));
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("); sound is off")));
}

}  // namespace
}  // namespace sound
