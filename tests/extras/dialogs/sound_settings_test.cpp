// The sound settings: each switch acts at once, OK keeps the changes, Cancel takes back the rows
// switched an odd number of times.
#include "extras/dialogs/sound_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "ground/sound.h"
#include "testkit/session/session.h"
#include "testkit/sound/tone_wav.h"
#include "wire/player_records.h"

namespace morvast::testing {
namespace {

// Clicks the switches and buttons of the sound settings window VosSet and compares three things:
// the global switches, the pictures on the rows and the calls recorded by the sound and plug-in
// doubles. In the globals -1 is on and 0 is off. Command2_Click acts on a row at once, while
// Command1_Click closes the window and, for Cancel, undoes the rows that ended up changed. SetUp
// starts the music before it opens the window, so that there is something to stop and restart.
constexpr std::int16_t kMusic = 0, kEffects = 2, kDialect = 3;
constexpr std::int16_t kOk = 0, kCancel = 1;
constexpr int kSwitchOn = 134, kSwitchOff = 135;

class SoundSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkpath(QStringLiteral("common/music"));
    QDir(folder.path()).mkpath(QStringLiteral("table"));
    ASSERT_TRUE(testkit::WriteToneWav(folder.filePath(QStringLiteral("common/music/majiang.wav")),
                                      {{440, 50}}));
    // The path given is the table folder; the music lies beside it under common, so both folders
    // are made first.
    InitSoundPath(folder.filePath(QStringLiteral("table")));
    MusicOn = -1;
    SystemSoundOn = -1;
    SoundOn = -1;
    PlaySound(SoundFile(1), 1);
    // A value other than the 27 that Cancel writes, so a reset can be told from no change.
    for (long k = 0; k <= 3; ++k) players(k).Dialect = QStringLiteral("31");
    // Opened last, when the switches are on and the music has been started.
    ToggleSoundSettings();
  }
  // The check for a sound comes first, since the optional must not be read when nothing plays.
  // Volume 0 is full volume here.
  bool MusicPlaying() const {
    const auto playing = session.sound.Playing(0);
    return playing && playing->path == SoundFile(1) && playing->looping && playing->volume == 0;
  }
  int Switch(std::int16_t row) { return PictureId(VosSet->Command2(row)); }

  // Declared before the session, so it is destroyed after it and the files outlive the session
  // that plays them.
  QTemporaryDir folder;
  Session session;
};

TEST_F(SoundSettingsTest, TheWindowOpensWithEverySettingOn) {
  EXPECT_TRUE(VosSet->Visible());
  for (std::int16_t row = 0; row <= 2; ++row) EXPECT_EQ(Switch(row), kSwitchOn) << row;
  // The dialect row has a picture of its own, outside the on and off pair.
  EXPECT_EQ(Switch(kDialect), 137);
  EXPECT_EQ(VosSet->Alpha(), 200);
  ToggleSoundSettings();
  EXPECT_FALSE(VosSet->Visible()) << "the toolbar button closes it again";
}

TEST_F(SoundSettingsTest, MusicOffThenCancelStartsTheMusicAgainAtFullVolume) {
  Command2_Click(kMusic);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_FALSE(session.sound.Playing(0));
  EXPECT_EQ(Switch(kMusic), kSwitchOff);
  Command1_Click(kCancel);
  EXPECT_EQ(MusicOn, -1);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(Switch(kMusic), kSwitchOn);
  EXPECT_FALSE(VosSet->Visible());
}

TEST_F(SoundSettingsTest, ARowSwitchedTwiceCountsAsUnchanged) {
  Command2_Click(kMusic);
  Command2_Click(kMusic);
  // Drops the calls made by the two clicks, so the empty list that follows speaks for Cancel
  // alone. An even number of clicks leaves nothing to undo.
  session.sound.ClearCalls();
  Command1_Click(kCancel);
  EXPECT_TRUE(session.sound.Calls().empty()) << "the music keeps playing untouched";
  EXPECT_EQ(MusicOn, -1);
}

TEST_F(SoundSettingsTest, EffectsOffThenOkKeepThemOffAndTellThePlugin) {
  // The plug-in has to be running to record the rec_state calls.
  session.RunPlugin();
  Command2_Click(kEffects);
  Command1_Click(kOk);
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(Switch(kEffects), kSwitchOff);
  EXPECT_EQ(session.prop.calls.filter("rec_state"), QStringList{"rec_state 1 0"});
  EXPECT_EQ(players(2).Dialect, QStringLiteral("31")) << "only Cancel resets the dialect";
  // Pressed after OK on purpose: OK has already settled the changes, so this Cancel must not turn
  // the effects on again.
  Command1_Click(kCancel);
  EXPECT_EQ(SoundOn, 0) << "OK closed the window: nothing is left to take back";
}

TEST_F(SoundSettingsTest, CancelTakesTheEffectsBackAndTellsThePluginAgain) {
  session.RunPlugin();
  Command2_Click(kEffects);
  Command1_Click(kCancel);
  EXPECT_EQ(SoundOn, -1);
  // Two calls in order: off from the switch, then on again from Cancel.
  EXPECT_EQ(session.prop.calls.filter("rec_state"),
            (QStringList{"rec_state 1 0", "rec_state 1 1"}));
  // Cancel writes the dialect of all four players, although the dialect row was not touched.
  for (long k = 0; k <= 3; ++k) EXPECT_EQ(players(k).Dialect, QStringLiteral("27")) << k;
}

TEST_F(SoundSettingsTest, TheDialectSwitchChangesNothing) {
  session.sound.ClearCalls();
  Command2_Click(kDialect);
  EXPECT_EQ(Switch(kDialect), 137);
  EXPECT_TRUE(session.sound.Calls().empty());
  EXPECT_EQ(MusicOn, -1);
  EXPECT_EQ(SystemSoundOn, -1);
  EXPECT_EQ(SoundOn, -1);
}

}  // namespace
}  // namespace morvast::testing
