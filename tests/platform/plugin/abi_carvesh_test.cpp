// Calls through the plug-in boundary against the fake plug-in: arguments, outs, frames and
// failures.
#include "platform/plugin/abi_carvesh.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>

#include "platform/plugin/carvesh_loader.h"
#include "platform/vb/guard.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "tests/support/png_bytes.h"

namespace {

using plugin::Carvesh;
using testkit::FakeCarveshFolder;

class CarveshCalls : public ::testing::Test {
 protected:
  // Installs the fake with `script` and creates the plug-in object.
  void Start(const QString& script) {
    ASSERT_TRUE(folder_.Valid());
    // The script has to be there before Create, because lines such as entry-missing already act
    // while the library is being opened.
    ASSERT_TRUE(folder_.WriteScript(script));
    // The loader lives only in this function, so the plug-in object has to keep working after its
    // loader is gone.
    plugin::CarveshLoader loader(folder_.AppPath());
    carvesh_ = loader.Create();
    ASSERT_NE(carvesh_, nullptr);
  }

  // Declared before carvesh_ and so destroyed after it: the fake writes a log line on destruction
  // and still needs its folder then.
  FakeCarveshFolder folder_;
  std::unique_ptr<Carvesh> carvesh_;
};

// Gives 3, 10, 17 and so on, modulo 256. As 7 is odd, a value comes back only after 256 bytes, so
// shifted or swapped bytes are noticed.
plugin::Frame CountingFrame() {
  plugin::Frame frame;
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7 + 3);
  return frame;
}

// Two lower-case digits per byte, the form the fake uses for frames in its script and its log.
QString Hex(const plugin::Frame& frame) {
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(frame.data()), frame.size()).toHex());
}

TEST_F(CarveshCalls, EveryMemberReachesThePluginWithItsArgumentsInOrder) {
  // Tells the fake which credential to expect, so that its log can say "credential=match" without
  // containing the text itself.
  Start("expect-credential s3cr&t\n");
  const plugin::Frame frame = CountingFrame();
  EXPECT_TRUE(carvesh_->Initdll("ann", "s3cr&t", "DLL", 4711, "newvnp", 2, -3));
  EXPECT_TRUE(carvesh_->SetUserinfo("玩家 \"一\"", "bob", 4, 1, true, 0, "北京", "w3"));
  carvesh_->ClearUser(3);
  carvesh_->Ainit("newvnp.xml");
  carvesh_->rec_state(2, true, 1);
  // The last argument is left out here and the log line ends after "false": the omission itself
  // crosses the boundary instead of being replaced by some value.
  carvesh_->rec_state(3, false);
  carvesh_->SetKeyDown(117);
  carvesh_->setbankstate(2);
  carvesh_->FixBuffPos();
  carvesh_->UpdataMyProp(false);
  carvesh_->InitShowNext(true);
  carvesh_->InitShowEnd();
  carvesh_->ShowGif(1, true);
  carvesh_->Rec_MSG(frame);
  carvesh_->InitExit(0);
  EXPECT_EQ(folder_.Calls(),
            (QStringList{"Initdll \"ann\" credential=match \"DLL\" 4711 \"newvnp\" 2 -3",
                         "SetUserinfo \"玩家 \\\"一\\\"\" \"bob\" 4 1 true 0 \"北京\" \"w3\"",
                         "ClearUser 3", "Ainit \"newvnp.xml\"", "rec_state 2 true 1",
                         "rec_state 3 false", "SetKeyDown 117", "setbankstate 2", "FixBuffPos",
                         "UpdataMyProp false", "InitShowNext true", "InitShowEnd", "ShowGif 1 true",
                         "Rec_MSG " + Hex(frame), "InitExit 0"}));
  // Looks at the whole log, not only at the recorded calls.
  EXPECT_FALSE(folder_.LogLines().join('\n').contains("s3cr&t")) << "the credential was logged";
}

TEST_F(CarveshCalls, BooleanAnswersComeBack) {
  // Answers for one member are used up in script order, so SetUserinfo gives true and then false.
  Start("answer Initdll false\nanswer SetUserinfo true\nanswer SetUserinfo false\n");
  EXPECT_FALSE(carvesh_->Initdll("a", "c", "DLL", 0, "newvnp", 1, 0));
  EXPECT_TRUE(carvesh_->SetUserinfo("n", "a", 1, 0, false, 1, "", "m1"));
  EXPECT_FALSE(carvesh_->SetUserinfo("n", "a", 1, 0, false, 1, "", "m1"));
  EXPECT_FALSE(carvesh_->SetUserinfo("n", "a", 1, 0, false, 1, "", "m1"))
      << "the last answer repeats";
}

TEST_F(CarveshCalls, QueuedMessagesComeBackThroughTheOutsAndFramesCrossByteForByte) {
  const plugin::Frame sent = CountingFrame();
  // Queues three messages: one with layout, style, picture and text, one with only a frame, and
  // one of kind 0 with nothing else. The fake turns the "\\n" in the text into a real line break.
  Start("message 1 layout=252,40,386,300 style=50,60,12,255,2 picture=" +
        QString::fromLatin1(morvast::testing::PngBytes(3, 2, Qt::red).toHex()) +
        " text=请选择\\n一个宝箱\n" + "message 2 frame=" + Hex(sent) + "\n" + "message 0\n");
  ASSERT_EQ(carvesh_->CheckSendBuff(), 3);

  plugin::Picture picture;
  QString text;
  plugin::Frame frame{};
  // Reset to -1 before each call, a value no message here carries, so an unwritten kind can be
  // told from a message of kind 0.
  int16_t kind = -1;
  std::vector<int32_t> layout;
  plugin::LabelStyle style;
  carvesh_->GetSendBuff(picture, text, frame, kind, layout, style);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(text, "请选择\n一个宝箱");
  EXPECT_EQ(layout, (std::vector<int32_t>{252, 40, 386, 300}));
  EXPECT_EQ((std::vector<int32_t>(style.begin(), style.end())),
            (std::vector<int32_t>{50, 60, 12, 255, 2}));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(3, 2));
  // The last pixel of the 3 by 2 picture, so both the size and the far end of the image data have
  // to be right.
  EXPECT_EQ(picture.pixelColor(2, 1), QColor(Qt::red));

  kind = -1;
  carvesh_->GetSendBuff(picture, text, frame, kind, layout, style);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(frame, sent);
  EXPECT_EQ(text, "请选择\n一个宝箱") << "a text the plug-in does not write stays";
  // The second message names no layout, so the four numbers of the first one stay.
  EXPECT_EQ(layout.size(), 4u);

  kind = -1;
  carvesh_->GetSendBuff(picture, text, frame, kind, layout, style);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(frame, sent) << "a frame the plug-in does not write stays";

  kind = -1;
  carvesh_->GetSendBuff(picture, text, frame, kind, layout, style);
  EXPECT_EQ(kind, -1) << "no message left: the kind stays as the caller set it";
  EXPECT_EQ(carvesh_->CheckSendBuff(), 0);
  // The log repeats the -1 set by the caller: kind goes into the plug-in as well as coming back.
  EXPECT_EQ(folder_.Calls(),
            (QStringList{"CheckSendBuff", "GetSendBuff kind=-1", "GetSendBuff kind=-1",
                         "GetSendBuff kind=-1", "GetSendBuff kind=-1", "CheckSendBuff"}));
}

TEST_F(CarveshCalls, LayoutTakesTheLengthThePluginGives) {
  // A layout longer than the usual four numbers, then one that is given but empty. The empty one
  // must clear the vector, unlike a message with no layout at all, which leaves it alone.
  Start("message 1 layout=1,2,3,4,5 text=x\nmessage 1 layout= text=y\n");
  plugin::Picture picture;
  QString text;
  plugin::Frame frame{};
  int16_t kind = -1;
  // Starts with old content, so the test sees it replaced rather than added to.
  std::vector<int32_t> layout{9, 9, 9, 9};
  plugin::LabelStyle style;
  carvesh_->GetSendBuff(picture, text, frame, kind, layout, style);
  EXPECT_EQ(layout, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  carvesh_->GetSendBuff(picture, text, frame, kind, layout, style);
  EXPECT_TRUE(layout.empty());
}

TEST_F(CarveshCalls, BoxGeometryComesBackAndUnwrittenOutsStay) {
  QString places = "bao-places";
  // Builds the 30 numbers 100 to 129 for 15 places with two coordinates. They are stored place by
  // place, so entry (i, j) is 100 + 2 * i + j and (14, 1) is 129.
  for (int i = 0; i < 30; ++i) places += " " + QString::number(100 + i);
  Start("answer GetBaoInfo true\n" + places + "\nbao-center 512 384\nbao-seats 1 2 3 4 5 6 7 8\n" +
        "bao-pace 40 25\nbao-closed-size 60 50\nbao-closed-picture " +
        QString::fromLatin1(morvast::testing::PngBytes(60, 50, Qt::blue).toHex()) + "\n");
  plugin::BoxPlaces boxPlaces;
  plugin::LongPair center, labelAnchor, closedSize, openSize;
  plugin::SeatTargets seatTargets;
  plugin::CoinPace coinPace;
  plugin::Picture closedPicture, openPicture;
  // The script says nothing about the label anchor or the open box, so these two marks must
  // survive the call.
  labelAnchor(0) = -7;
  openSize(1) = 33;
  ASSERT_TRUE(carvesh_->GetBaoInfo(boxPlaces, center, seatTargets, labelAnchor, coinPace,
                                   closedPicture, closedSize, openPicture, openSize));
  EXPECT_EQ(boxPlaces(0, 0), 100);
  EXPECT_EQ(boxPlaces(0, 1), 101);
  EXPECT_EQ(boxPlaces(14, 1), 129);
  EXPECT_EQ(center(0), 512);
  EXPECT_EQ(center(1), 384);
  // Eight numbers for four seats, again in pairs: seat index 3 takes the seventh and eighth.
  EXPECT_EQ(seatTargets(3, 0), 7);
  EXPECT_EQ(seatTargets(3, 1), 8);
  EXPECT_EQ(coinPace(0), 40);
  EXPECT_EQ(coinPace(1), 25);
  EXPECT_EQ(closedSize(0), 60);
  EXPECT_EQ(closedPicture.size(), QSize(60, 50));
  EXPECT_EQ(labelAnchor(0), -7);
  EXPECT_EQ(openSize(1), 33);
  EXPECT_TRUE(openPicture.isNull());
}

TEST_F(CarveshCalls, ScoreInfoComesBackOnlyWhenReady) {
  // The values are in the script from the start, but the first answer is 0, so the first call must
  // not hand them out.
  Start(
      "answer GetScoreInfo 0\nanswer GetScoreInfo 1\nscore-text 0 +12|00000255\n"
      "score-coin 0 12.5\nscore-coin 3 -2\nscore-name 1 西家\nscore-box 0 宝箱 x2\n");
  plugin::ScoreTexts texts;
  plugin::ScoreCoins coins;
  plugin::ScoreBoxes boxes;
  // A mark for a text the script never sets; it has to survive the successful call too.
  texts(3) = "kept";
  EXPECT_EQ(carvesh_->GetScoreInfo(texts, coins, boxes), 0);
  EXPECT_TRUE(texts(0).isEmpty());
  EXPECT_EQ(coins(0), 0.0);
  EXPECT_EQ(carvesh_->GetScoreInfo(texts, coins, boxes), 1);
  EXPECT_EQ(texts(0), "+12|00000255");
  EXPECT_EQ(texts(3), "kept");
  EXPECT_EQ(coins(0), 12.5);
  EXPECT_EQ(coins(3), -2.0);
  // The first index chooses the kind of text: 0 for the score-name lines and 1 for the score-box
  // lines.
  EXPECT_EQ(boxes(0, 1), "西家");
  EXPECT_EQ(boxes(1, 0), "宝箱 x2");
  EXPECT_TRUE(boxes(1, 1).isEmpty());
}

// A failing member: the fake raising inside itself, or answering an error code.
class FailingCall : public CarveshCalls, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailingCall, RaisesAndIsPassedOverSoTheNextCallRuns) {
  // arg replaces every %1, so all three members fail in the same way. The queued message would
  // change text and layout if a failed GetSendBuff let its outs through.
  Start(QString("answer ClearUser %1\nanswer CheckSendBuff %1\nanswer GetSendBuff %1\n"
                "message 1 layout=1,2,3,4 text=new\n")
            .arg(GetParam()));
  try {
    carvesh_->ClearUser(1);
    // Reached only when ClearUser returned normally; FAIL then leaves the test.
    FAIL() << "a failed call raised nothing";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), plugin::kCarveshCallFailed);
  }

  int16_t waiting = 5;
  // Step passes over the raised error, so the next statement runs. The error comes before the
  // assignment, which is why waiting keeps its 5.
  vb::Step([&] { waiting = carvesh_->CheckSendBuff(); });
  vb::Step([&] { carvesh_->ClearUser(2); });
  plugin::Picture picture;
  QString text = "old";
  plugin::Frame frame{};
  int16_t kind = -1;
  std::vector<int32_t> layout;
  plugin::LabelStyle style;
  vb::Step([&] { carvesh_->GetSendBuff(picture, text, frame, kind, layout, style); });
  vb::Step([&] { carvesh_->SetKeyDown(112); });

  EXPECT_EQ(waiting, 5);
  EXPECT_EQ(text, "old") << "a failed call changed an out";
  EXPECT_EQ(kind, -1);
  EXPECT_TRUE(layout.empty());
  // The failed calls did reach the plug-in, and the SetKeyDown after them still works, so a
  // failure does not end the use of the object.
  EXPECT_EQ(folder_.Calls(), (QStringList{"ClearUser 1", "CheckSendBuff", "ClearUser 2",
                                          "GetSendBuff kind=-1", "SetKeyDown 112"}));
}

// "throw" makes the fake raise inside itself; "error 7" makes it return an error code.
INSTANTIATE_TEST_SUITE_P(Failures, FailingCall, ::testing::Values("throw", "error 7"),
                         [](const auto& test) {
                           // The suffix is spelled out because gtest allows no blank in a test
                           // name, and "error 7" has one. Comparing through std::string compares
                           // the text, not two addresses.
                           return std::string(test.param) == "throw" ? "Throw" : "ErrorCode";
                         });

// A missing optional entry counts neither as a failure nor as a call: GetBaoInfo answers false and
// leaves its outs alone, and the two others return without effect. Only InitExit gets to the log.
TEST_F(CarveshCalls, MissingOptionalMembersAnswerTheirDefaults) {
  Start("entry-missing GetBaoInfo\nentry-missing ShowGif\nentry-missing rec_state\n");
  plugin::BoxPlaces boxPlaces;
  plugin::LongPair center, labelAnchor, closedSize, openSize;
  plugin::SeatTargets seatTargets;
  plugin::CoinPace coinPace;
  plugin::Picture closedPicture, openPicture;
  center(0) = 77;
  EXPECT_FALSE(carvesh_->GetBaoInfo(boxPlaces, center, seatTargets, labelAnchor, coinPace,
                                    closedPicture, closedSize, openPicture, openSize));
  EXPECT_EQ(center(0), 77);
  carvesh_->ShowGif(1, false);
  carvesh_->rec_state(3, true);
  carvesh_->InitExit(0);
  EXPECT_EQ(folder_.Calls(), QStringList{"InitExit 0"});
}

}  // namespace
