// File phrases at the receiver: the bubble shows the receiver's own row of huifu's List1 (filled
// here directly), and the sender's seat clip stops without a new one.
#include "protocol/chat_receive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "extras/chat/speak_boxes.h"
#include "ground/main_form.h"
#include "ground/sound.h"
#include "table/seat_records.h"
#include "testkit/sound/recording_device.h"
#include "testkit/sound/tone_wav.h"
#include "wire/commands.h"
#include "wire/player_records.h"

namespace morvast {
namespace {

// Builds chat frames by hand, passes them through DecodeCmdInfo and ChatReceive, and checks the
// sender's bubble, the chat log and the seat's sound channel. SetUp fills the phrase list with
// three known rows and puts the own seat at code 4. Forms, seat records and sound are global, so
// TearDown unloads the bubbles and clears the seat fields for the next test.
constexpr std::uint8_t kOwnSeat = 4, kLeftSeat = 2;  // the left seat is RelPos 1

class FilePhraseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    for (const char* folder : {"game", "common/morvast"})
      ASSERT_TRUE(QDir(root_.path()).mkpath(QLatin1String(folder)));
    InitSoundPath(root_.path() + QStringLiteral("/game"));
    SoundOn = -1;
    InitSound(device_);
    custom(0).Seat = kOwnSeat;
    players(1).NickName = QStringLiteral("小红");
    MainForm->WindowState = 0;
    huifu->List1.Clear();
    for (const char* row : {"第一行", "第二行", "第三行"})
      huifu->List1.AddItem(QString::fromUtf8(row));
    Talk->Text1.Clear();
  }
  void TearDown() override {
    // A bubble left over from one test would break the checks for a null SpeakBoxOf in another.
    for (frmSpeakBoxForm* box : SpeakBoxForms()) box->Unload();
    // The sound code was given device_, a member of this fixture, so it is released before that
    // member is destroyed.
    ReleaseSound();
    custom(0).Seat = 0;
    players(1).NickName.clear();
  }

  // A file phrase of row `row` from the left seat, with the sender's own text.
  void Receive(std::int16_t row) {
    MsgFrame msg;
    msg(3) = static_cast<std::uint8_t>(CmdChat);
    msg(6) = kLeftSeat;
    msg(9) = static_cast<std::uint8_t>(ChatFilePhrase);
    msg(15) = static_cast<std::uint8_t>(row);
    // GBK bytes: ten for the five wide characters, then three for the space and hi. The log line
    // checked in the first test is this text decoded, with a space in front.
    const QByteArray text = QByteArrayLiteral("\xD0\xA1\xBA\xEC\xCB\xB5\xB5\xC0\xA3\xBA hi");
    for (qsizetype i = 0; i < text.size(); ++i) msg(16 + i) = static_cast<std::uint8_t>(text[i]);
    CmdInfo info = DecodeCmdInfo(msg);
    ChatReceive(info, msg);
    // Seat code 2 has become the relative position 1, which the bubble and the log go by.
    EXPECT_EQ(info.Seat, 1);
  }

  QTemporaryDir root_;
  testkit::RecordingDevice device_;
};

TEST_F(FilePhraseTest, TheBubbleShowsTheReceiversRowCountedFromOne) {
  const QString clip = voicePath + QStringLiteral("v271023a2.wav");
  ASSERT_TRUE(testkit::WriteToneWav(clip, {{440, 20}}));
  PlayVoice(clip, 1);
  // Makes sure that the clip is on the channel first; otherwise finding it empty later would prove
  // nothing. Seat 1 plays on channel 2.
  ASSERT_EQ(channelSounds(2).file, clip);

  Receive(2);
  frmSpeakBoxForm* box = SpeakBoxOf(1);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->Visible());
  EXPECT_EQ(box->labPhrase.Caption(), QStringLiteral("第二行"));
  EXPECT_TRUE(channelSounds(2).file.isEmpty()) << "the seat's clip stopped, nothing new plays";
  EXPECT_EQ(Talk->Text1.List(Talk->Text1.ListCount() - 1), QStringLiteral(" 小红说道： hi"));
}

TEST_F(FilePhraseTest, ARowOutsideTheListShowsNoBubbleButTheLine) {
  // Valid rows run from 1 to 3: 0 lies just below, 4 just above, and 255 is the largest value the
  // byte can carry.
  for (std::int16_t row : {0, 4, 255}) {
    SCOPED_TRACE(row);
    Receive(row);
    EXPECT_EQ(SpeakBoxOf(1), nullptr);
  }
  // SetUp cleared the log, and each of the three frames added one line although no bubble
  // appeared.
  EXPECT_EQ(Talk->Text1.ListCount(), 3);
}

TEST_F(FilePhraseTest, TheRowOfAListNotLoadedYetIsEmptyAndLoadsItHidden) {
  huifu.Unload();
  Receive(1);
  EXPECT_EQ(SpeakBoxOf(1), nullptr);
  EXPECT_TRUE(huifu.IsLoaded());
  EXPECT_FALSE(huifu->Visible());
}

}  // namespace
}  // namespace morvast
