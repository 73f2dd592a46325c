// The program's sound device: the sound module loaded and its device opened once the event loop
// runs, the calls made before then made in order.
#include "platform/sound/module_device.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "testkit/sound/tone_wav.h"

namespace sound {
namespace {

// Members are built in this order and destroyed in reverse: `clip` needs `folder`, and `device`
// goes first, while the counter its callback writes to and the clip's folder still exist.
class ModuleDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(testkit::WriteToneWav(clip, {{440, 200}}));
  }

  QTemporaryDir folder;
  QString clip = folder.filePath("clip.wav");
  int failures = 0;
  ModuleDevice device{MORVAST_SDL_SOUND_MODULE, [this] { ++failures; }};
};

TEST_F(ModuleDeviceTest, CallsBeforeTheOpeningAreMadeInOrderOnceTheEventLoopRuns) {
  EXPECT_FALSE(device.Load(clip)) << "closed";
  ASSERT_TRUE(device.Open());
  EXPECT_TRUE(device.Stop(0));
  EXPECT_TRUE(device.Load(clip));
  EXPECT_TRUE(device.Play(0, clip, true));
  EXPECT_TRUE(device.SetVolume(0, -800));
  // The opening waits for this turn of the event loop; the four calls accepted above then run in
  // order. Volume must follow Play, because a new sound starts at full volume.
  QCoreApplication::processEvents();
  if (failures != 0) GTEST_SKIP() << "no SDL audio device (SDL_AUDIODRIVER=dummy expected)";
  EXPECT_EQ(Mix_Playing(0), 1);
  // A volume of -1 only queries. -800 is -8 dB, a factor of 0.398, and 0.398 * 128 rounds to 51.
  EXPECT_EQ(Mix_Volume(0, -1), 51);
  EXPECT_TRUE(device.Stop(0));
  EXPECT_EQ(Mix_Playing(0), 0);
  device.Close();
  EXPECT_FALSE(device.Play(0, clip, true)) << "closed";
}

TEST_F(ModuleDeviceTest, ClosedBeforeTheOpeningNothingOpens) {
  ASSERT_TRUE(device.Open());
  EXPECT_TRUE(device.Play(0, clip, true));
  device.Close();
  // Close has cancelled the pending opening, so this turn neither opens the device nor reports a
  // failure.
  QCoreApplication::processEvents();
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(device.Play(0, clip, true));
}

TEST(ModuleDevice, WithoutItsModuleRefusesToOpenAtOnce) {
  int failures = 0;
  ModuleDevice device(QStringLiteral("/nonexistent/modules/sdl_sound.so"), [&] { ++failures; });
  // A module that cannot be loaded is known at once, so Open itself returns false and the failure
  // callback stays unused.
  EXPECT_FALSE(device.Open());
  EXPECT_FALSE(device.Load(QStringLiteral("/nonexistent.wav")));
  EXPECT_FALSE(device.Stop(0));
  QCoreApplication::processEvents();
  EXPECT_EQ(failures, 0);
}

TEST(ModuleDevice, ADeviceThatCannotOpenIsReportedOnceAndStaysClosed) {
  const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
  qputenv("SDL_AUDIODRIVER", "no-such-driver");
  int failures = 0;
  ModuleDevice device(MORVAST_SDL_SOUND_MODULE, [&] { ++failures; });
  // The module does load, so Open succeeds and calls are accepted; the bad driver shows only when
  // the event loop runs.
  ASSERT_TRUE(device.Open());
  EXPECT_TRUE(device.Stop(0));
  QCoreApplication::processEvents();
  // The second turn would reveal a repeated report.
  QCoreApplication::processEvents();
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(device.Stop(0));
  qputenv("SDL_AUDIODRIVER", saved);
}

}  // namespace
}  // namespace sound
