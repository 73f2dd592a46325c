// Playback of the common sounds and the voice clips on the recording sound device.
#include "ground/sound.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "ground/sound_dump.h"
#include "ground/state_dump.h"
#include "testkit/sound/recording_device.h"
#include "testkit/sound/tone_wav.h"

namespace morvast {
namespace {

using testkit::SoundCall;

// App.Path is <root>/game; the sounds lie in <root>/common/music and <root>/common/morvast.
class SoundTest : public ::testing::Test {
 protected:
  // The order matters: SoundFile builds its paths from what InitSoundPath stores, so the files can
  // be written only after it. The calls made while opening the device are cleared, and a test
  // starts with an empty record.
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    for (const char* folder : {"game", "common/music", "common/morvast"})
      ASSERT_TRUE(QDir(root.path()).mkpath(folder));
    InitSoundPath(root.path() + QStringLiteral("/game"));
    for (long i = 1; i <= 6; ++i) ASSERT_TRUE(testkit::WriteToneWav(SoundFile(i), {{440, 20}}));
    SoundOn = -1;
    InitSound(device);
    device.ClearCalls();
  }
  // Runs before the fixture's members are destroyed, so the sound code lets go of the device while
  // it still exists.
  void TearDown() override { ReleaseSound(); }

  // Writes a short tone into the voice folder and returns its full path. voicePath ends in a
  // slash, so the name is simply added; a subfolder in the name must exist already.
  QString Clip(const QString& name) {
    const QString path = voicePath + name;
    EXPECT_TRUE(testkit::WriteToneWav(path, {{660, 20}}));
    return path;
  }

  QTemporaryDir root;
  testkit::RecordingDevice device;
};

TEST_F(SoundTest, PathsLieBesideTheProgramsFolder) {
  EXPECT_EQ(SoundFile(1), root.path() + "/game/../common/music/majiang.wav");
  EXPECT_EQ(SoundFile(6), root.path() + "/game/../common/music/tishi.wav");
  // Numbers run from 1 to 6; one past the end gives an empty path and no error.
  EXPECT_TRUE(SoundFile(7).isEmpty());
  EXPECT_EQ(voicePath, root.path() + "/game/../common/morvast/");
}

TEST_F(SoundTest, EachCommonSoundCutsTheOneBefore) {
  PlaySound(SoundFile(2), 0);
  PlaySound(SoundFile(3), 0);
  ASSERT_TRUE(device.Playing(0));
  EXPECT_EQ(device.Playing(0)->path, SoundFile(3));
  // Channel 0 holds the common sounds. The first play has nothing to stop; the second stops the
  // old sound before it loads the new file.
  const std::vector<SoundCall> expected{{SoundCall::Kind::Load, -1, SoundFile(2)},
                                        {SoundCall::Kind::Play, 0, SoundFile(2), false},
                                        {SoundCall::Kind::Stop, 0},
                                        {SoundCall::Kind::Load, -1, SoundFile(3)},
                                        {SoundCall::Kind::Play, 0, SoundFile(3), false}};
  EXPECT_EQ(device.Calls(), expected);
}

TEST_F(SoundTest, MusicLoopsUntilTheFirstEffect) {
  StopSound();
  // The second argument asks for a loop when it is -1 and for a single run when it is 0. The
  // effect below takes over the same channel and must not inherit the loop.
  PlaySound(SoundFile(1), -1);
  SetSoundVolume(3000);
  ASSERT_TRUE(device.Playing(0));
  EXPECT_TRUE(device.Playing(0)->looping);
  EXPECT_EQ(device.Playing(0)->volume, 0);
  PlaySound(SoundFile(2), 0);
  EXPECT_EQ(device.Playing(0)->path, SoundFile(2));
  EXPECT_FALSE(device.Playing(0)->looping);
}

TEST_F(SoundTest, VolumeOutsideItsRangeOrWithoutSoundChangesNothing) {
  SetSoundVolume(1000);  // nothing played yet
  PlaySound(SoundFile(2), 0);
  device.ClearCalls();
  // The range is 0 to 3000, ends included; values outside are dropped, not clamped, so no call
  // reaches the device.
  for (int v : {3001, -1, 30000}) SetSoundVolume(v);
  EXPECT_TRUE(device.Calls().empty());
  SetSoundVolume(0);
  SetSoundVolume(2200);
  // The device gets the volume less 3000, in hundredths of a decibel: 0 becomes -3000, 2200
  // becomes -800, and 3000 would be 0, full volume.
  const std::vector<SoundCall> expected{{SoundCall::Kind::Volume, 0, {}, false, -3000},
                                        {SoundCall::Kind::Volume, 0, {}, false, -800}};
  EXPECT_EQ(device.Calls(), expected);
}

TEST_F(SoundTest, StopSoundStopsOnlyASoundThatExists) {
  StopSound();
  EXPECT_TRUE(device.Calls().empty());
  PlaySound(SoundFile(1), 1);
  StopSound();
  EXPECT_FALSE(device.Playing(0));
  EXPECT_EQ(device.Calls().back(), (SoundCall{SoundCall::Kind::Stop, 0}));
}

TEST_F(SoundTest, MissingFilePlaysNothingAndLeavesSoundOn) {
  PlaySound(SoundFile(2), 0);
  // The sound that was playing is cut although nothing replaces it. A missing file is no device
  // failure, so SoundOn keeps its value for later sounds.
  PlaySound(voicePath + "missing.wav", 0);
  EXPECT_FALSE(device.Playing(0));
  EXPECT_EQ(SoundOn, -1);
  PlayVoice(voicePath + "missing.wav", 1);
  EXPECT_FALSE(device.Playing(2));
  EXPECT_EQ(SoundOn, -1);
}

TEST_F(SoundTest, DeviceFailuresSwitchTheSoundOff) {
  // A sound must exist before the device starts to fail, because volume and stop do not reach the
  // device without one.
  PlaySound(SoundFile(2), 0);
  device.failDevice = true;
  SetSoundVolume(3000);
  EXPECT_EQ(SoundOn, 0);
  // Set back before each step, so that each call has to switch the sound off by itself.
  SoundOn = -1;
  StopSound();
  EXPECT_EQ(SoundOn, 0);
  SoundOn = -1;
  PlaySound(SoundFile(3), 0);
  EXPECT_EQ(SoundOn, 0);
  SoundOn = -1;
  PlayVoice(Clip("v271013a1.wav"), 0);  // voices pass failures over
  EXPECT_EQ(SoundOn, -1);
}

TEST(SoundDeviceOpen, ADeviceThatCannotOpenGivesSoundOn0) {
  testkit::RecordingDevice device;
  // Must be set before InitSound, which opens the device. The fixture has already opened its own
  // by the time a test runs, so this test does without it.
  device.failOpen = true;
  SoundOn = -1;
  InitSound(device);
  EXPECT_EQ(SoundOn, 0);
  // The device is local to this test and has to be released before it goes out of scope.
  ReleaseSound();
}

TEST_F(SoundTest, VoicesPlayPerSeatAtMinus8Decibels) {
  const QString a = Clip("v271013a1.wav");
  const QString b = Clip("v272002a2.wav");
  PlaySound(SoundFile(1), -1);
  // Seat n plays on channel n + 1, so seats 1 and 3 use channels 2 and 4 and leave the music on
  // channel 0 alone.
  PlayVoice(a, 1);
  PlayVoice(b, 3);
  PlayVoice(b, 1);  // cuts seat 1's clip only
  EXPECT_EQ(device.Playing(0)->path, SoundFile(1));
  EXPECT_EQ(device.Playing(2)->path, b);
  EXPECT_EQ(device.Playing(2)->volume, -800);
  EXPECT_EQ(device.Playing(4)->path, b);
  EXPECT_FALSE(device.Playing(2)->looping);
}

TEST_F(SoundTest, VoiceForASeatOutsideZeroToThreeDoesNothing) {
  const QString a = Clip("v271013a1.wav");
  // With seat + 1 as the channel, seat -1 would otherwise land on channel 0 and cut the common
  // sound.
  for (int seat : {4, -1, 100}) PlayVoice(a, seat);
  EXPECT_TRUE(device.Calls().empty());
}

TEST_F(SoundTest, UnsafeClipNamesPlayNothingAndStopTheSeatsClip) {
  const QString a = Clip("v271013a1.wav");
  // This file and sub/x.wav really exist, so silence for them comes from their names and not from
  // a missing file.
  QFile outside(root.path() + "/common/secret.wav");
  ASSERT_TRUE(testkit::WriteToneWav(outside.fileName(), {{300, 20}}));
  ASSERT_TRUE(QDir(voicePath).mkpath("sub"));
  Clip("sub/x.wav");
  // The names hold a folder part, a character that is not accepted, a second ending or a null
  // character, or have nothing before the ending.
  const QStringList unsafe{"../secret.wav",
                           "sub/x.wav",
                           "v27/../../common/secret.wav",
                           "a-1.wav",
                           "a1.wav.exe",
                           QString("a1") + QChar(0) + ".wav",
                           "",
                           ".wav"};
  for (const QString& name : unsafe) {
    // A good clip is started again for each name, so the stop on channel 3 can be seen.
    PlayVoice(a, 2);
    ASSERT_TRUE(device.Playing(3));
    PlayVoice(voicePath + name, 2);
    EXPECT_FALSE(device.Playing(3)) << name.toStdString();
    PlaySound(voicePath + name, 0);
    EXPECT_FALSE(device.Playing(0)) << name.toStdString();
  }
  // The record also shows that no rejected name got as far as a load; the good clip is the only
  // file loaded.
  for (const SoundCall& call : device.Calls())
    if (call.kind == SoundCall::Kind::Load) {
      EXPECT_EQ(call.path, a);
    }
}

TEST_F(SoundTest, ClipInAnotherCaseIsFoundInTheVoiceFolder) {
  // The file is stored in capitals and asked for in small letters. The device must be given the
  // stored name, as a case-sensitive file system would not find the other one.
  const QString stored = Clip("V271013A1.WAV");
  PlayVoice(voicePath + "v271013a1.wav", 0);
  ASSERT_TRUE(device.Playing(1));
  EXPECT_EQ(device.Playing(1)->path, stored);
  PlaySound(voicePath + "v271013A1.wav", 0);
  EXPECT_EQ(device.Playing(0)->path, stored);
}

TEST_F(SoundTest, EmptyFileNameOnlyStopsTheSeatsClip) {
  // The clip has to be playing first, or the check for silence would hold without any stop.
  PlayVoice(Clip("v271013a1.wav"), 0);
  PlayVoice(QString(), 0);
  EXPECT_FALSE(device.Playing(1));
}

// The dump's channels follow what plays: a loop, a voice, a stop, and a file that did not load,
// which the last path still names.
TEST_F(SoundTest, DumpShowsTheLastPathAndWhatEachChannelHolds) {
  // Adds the sound section to the state dump; the checks below read it from there.
  AddSoundToStateDump();
  const QString a = Clip("v271013a1.wav");
  PlaySound(SoundFile(1), -1);
  PlayVoice(a, 2);
  // A new dump is collected at each use, so the later checks see the channels after the missing
  // file was asked for.
  const auto sound = [] { return CollectState().value("sound").toObject(); };
  const auto channel = [&](int i) { return sound().value("channels").toArray().at(i).toObject(); };
  EXPECT_EQ(channel(0), (QJsonObject{{"file", SoundFile(1)}, {"loop", true}}));
  EXPECT_EQ(channel(3), (QJsonObject{{"file", a}, {"loop", false}}));
  // A channel that has played nothing is still listed, with an empty file, so the position in the
  // array remains the channel number.
  EXPECT_EQ(channel(1), (QJsonObject{{"file", ""}, {"loop", false}}));
  PlaySound(voicePath + "missing.wav", 0);
  EXPECT_EQ(sound().value("lastPlaySound").toString(), voicePath + "missing.wav");
  EXPECT_EQ(channel(0).value("file").toString(), QString());
  EXPECT_EQ(channel(3).value("file").toString(), a);
}

}  // namespace
}  // namespace morvast
