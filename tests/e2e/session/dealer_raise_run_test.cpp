// The dealer-raise round as the whole program plays it against the fake server, the own account at
// seat code 4 (seats 4, 2, 1, 8 by place): the offers and the buttons they show, the refusal when
// time runs out and the deal that ends an offer, the announcements with their bubbles, voices and
// levels and the settlement text they make, the answers clicked through MORVAST_INPUT, and the
// plug-in's once-a-hand reset.
#include <QJsonArray>

#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/dealer_raise_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/settlement_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

using testkit::DealerRaiseFrame;
using testkit::kLaZhuangCommand;
using testkit::LaZhuangAskFrame;
using testkit::LaZhuangDoneFrame;
using testkit::ZuoZhuangAskFrame;
using testkit::ZuoZhuangDoneFrame;

// Tests send a frame of this kind to get a fresh dump, or to know that the frames before it have
// been dispatched, without changing the round.
constexpr std::uint8_t kNoAction = 3;  // a sub-kind the client does nothing with
constexpr int kGreen = 0xFF00;

QString LastSound(const QJsonObject& dump) {
  return At(dump, {"sound", "lastPlaySound"}).toString();
}
// The fallback -99999 stands for a missing or non-numeric key, so a comparison with 0 cannot pass
// just because the key is absent.
int SessionValue(const QJsonObject& dump, const char* name) {
  return At(dump, {"session", name}).toInt(-99999);
}
bool Shown(const QJsonObject& dump, const char* name, int index = 0) {
  return MainControl(dump, name, index).value("visible").toBool();
}
bool Enabled(const QJsonObject& dump, const char* name, int index = 0) {
  return MainControl(dump, name, index).value("enabled").toBool();
}
// Gives -1 when the control has no picture number, which differs from each picture the tests
// expect.
int Picture(const QJsonObject& dump, const char* name, int index = 0) {
  return MainControl(dump, name, index).value("picture").toInt(-1);
}

// The bytes of the client's answer: command 26, the own seat code, value(1) and value(3), the
// session token of the last frame the client took.
QByteArray Answer(std::uint8_t kind, std::uint8_t yes, const std::array<std::uint8_t, 2>& token) {
  // Answers are compared over all 272 bytes, so the zero fill also requires that the client leaves
  // each byte not set below at 0.
  QByteArray bytes(272, '\0');
  bytes[3] = 26;
  bytes[6] = static_cast<char>(kOwn);
  bytes[11] = static_cast<char>(kind);
  bytes[15] = static_cast<char>(yes);
  bytes[260] = static_cast<char>(token[0]);
  bytes[261] = static_cast<char>(token[1]);
  return bytes;
}

// The tests note the server's frame count before they trigger something and pass it as `from`, so
// answers to earlier offers are not counted again.
class DealerRaiseRun : public PlayRun {
 protected:
  // The client's answers among its frames from index `from` on.
  std::vector<QByteArray> Answers(std::size_t from) const {
    std::vector<QByteArray> answers;
    for (const testkit::ReceivedFrame& f : FramesOf(kLaZhuangCommand, from))
      answers.push_back(f.frame.bytes);
    return answers;
  }
  // Waits until `count` answers came from index `from` on, then has a frame the client does nothing
  // with dispatched; the answers then.
  std::vector<QByteArray> AnswersOnceThere(std::size_t from, std::size_t count) {
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a timeout the shorter list is returned, and callers must check its size.
    EXPECT_TRUE(testkit::WaitUntil([&] { return Answers(from).size() >= count; }, kWaitMs));
    // The extra round trip gives a surplus answer the chance to arrive, so the result can hold
    // more than `count` entries and a doubled answer shows up in the size.
    Send(DealerRaiseFrame(kOwn, kNoAction));
    return Answers(from);
  }
  // The frame sent, the dump until `holds`, with frames the client does nothing with in between.
  QJsonObject SendUntil(const testkit::ServerFrame& frame,
                        const std::function<bool(const QJsonObject&)>& holds) {
    QJsonObject dump = Send(frame);
    EXPECT_TRUE(testkit::WaitUntil(
        [&] {
          // The current dump is tested before another frame is sent, so a state that already holds
          // after `frame` is returned as it was. On a timeout the last dump taken is returned.
          if (holds(dump)) return true;
          dump = Send(DealerRaiseFrame(kOwn, kNoAction));
          return false;
        },
        kWaitMs));
    return dump;
  }
};

TEST_F(DealerRaiseRun, OffersShowTheirButtonsAndOtherFramesChangeNothing) {
  SeatTable();
  if (HasFatalFailure()) return;
  QJsonObject dump = StartHand(kLeft);
  // What the round could change.
  const auto view = [](const QJsonObject& d) {
    QJsonObject v{{"hand", Hand(d)},
                  {"session", d.value("session")},
                  {"Number", MainControl(d, "Number")},
                  {"Time_Img", MainControl(d, "Time_Img")}};
    for (int i = 0; i <= 2; ++i) v.insert(QString("operZ%1").arg(i), MainControl(d, "operZ", i));
    // Speak is indexed by the seat's place plus 2: 3 is left, 4 opposite and 5 right.
    for (int i = 3; i <= 5; ++i) v.insert(QString("Speak%1").arg(i), MainControl(d, "Speak", i));
    return v;
  };
  const QJsonObject before = view(dump);
  // The first two are offers made to other seats; the rest reach the own seat with kinds that are
  // not offers. Each result is compared with the same snapshot, so a change left by one frame also
  // fails the ones after it.
  for (const auto& [seat, kind] : std::vector<std::pair<std::uint8_t, std::uint8_t>>{
           {kLeft, 1}, {kRight, 5}, {kOwn, 2}, {kOwn, 3}, {kOwn, 4}, {kOwn, 6}, {kOwn, 8}}) {
    SCOPED_TRACE(testing::Message() << "seat " << int{seat} << ", kind " << int{kind});
    EXPECT_EQ(view(Send(DealerRaiseFrame(seat, kind, 1))), before);
  }

  // The rows build on each other and must stay in order: the pull count goes 1, 2, 3 across the
  // pull offers, and the sit offer leaves it at 3. Buttons 0, 1 and 2 are pull, sit and pass. The
  // third pull offer shows no button at all, yet it still counts as offer 1 with its clock
  // running, so only the timeout can answer it.
  const struct {
    const char* name;
    std::uint8_t kind;
    bool shown[3];
    int pictures[3];  // -1: not looked at
    int offer;
    int count;
  } cases[] = {
      {"first pull offer", 1, {true, false, true}, {430, -1, 433}, 1, 1},
      {"second pull offer", 1, {true, false, true}, {431, -1, 433}, 1, 2},
      {"third pull offer", 1, {false, false, false}, {-1, -1, 433}, 1, 3},
      {"sit offer", 5, {false, true, true}, {-1, 432, 433}, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t from = server_.Frames().size();
    dump = Send(DealerRaiseFrame(kOwn, c.kind));
    for (int i = 0; i <= 2; ++i) {
      EXPECT_EQ(Shown(dump, "operZ", i), c.shown[i]) << i;
      EXPECT_EQ(Enabled(dump, "operZ", i), c.shown[i]) << i;
      if (c.pictures[i] >= 0) {
        EXPECT_EQ(Picture(dump, "operZ", i), c.pictures[i]) << i;
      }
    }
    EXPECT_EQ(SessionValue(dump, "zhuangOffer"), c.offer);
    // 160 ticks make up the 8 s of an offer, so one tick is 50 ms of client time.
    EXPECT_EQ(SessionValue(dump, "zhuangOfferTicks"), 160);
    EXPECT_EQ(SessionValue(dump, "operZHover"), 0);
    EXPECT_EQ(HandValue(dump, "laZhuangCount"), c.count);
    EXPECT_TRUE(Shown(dump, "Number"));
    EXPECT_TRUE(Shown(dump, "Time_Img"));
    EXPECT_EQ(MainControl(dump, "Number").value("ForeColor").toInt(), kGreen);
    // Refused after its 8 s, which takes the buttons down for the next offer.
    EXPECT_EQ(AnswersOnceThere(from, 1).size(), 1u);
  }
}

TEST_F(DealerRaiseRun, AnOfferLeftAloneIsRefusedOnceAndTheDealEndsOne) {
  SeatTable();
  if (HasFatalFailure()) return;
  StartHand(kLeft);
  // Each offer is paired with the kind its answer carries: 2 for a pull, 6 for a sit.
  const struct {
    std::uint8_t ask, kind;
  } offers[] = {{testkit::kLaZhuangAsk, 2}, {testkit::kZuoZhuangAsk, 6}};
  for (const auto& [ask, kind] : offers) {
    SCOPED_TRACE(kind);
    const std::size_t from = server_.Frames().size();
    // The second frame makes the dump come after the clock has begun to run; less than 8 s is then
    // left, and the caption reads 7.
    const QJsonObject dump =
        SendAll({DealerRaiseFrame(kOwn, ask), DealerRaiseFrame(kOwn, kNoAction)});
    EXPECT_EQ(MainControl(dump, "Number").value("caption").toString(), "7") << "after a run";
    // Read before AnswersOnceThere sends another frame: the refusal carries the token of the last
    // frame the client had taken when the time ran out.
    const auto token = server_.LastToken();
    const std::vector<QByteArray> answers = AnswersOnceThere(from, 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.front(), Answer(kind, 0, token));
    const QJsonObject after = Send(DealerRaiseFrame(kOwn, kNoAction));
    EXPECT_EQ(SessionValue(after, "zhuangOffer"), 0);
    EXPECT_FALSE(Shown(after, "Number"));
    for (int i = 0; i <= 2; ++i) EXPECT_FALSE(Shown(after, "operZ", i)) << i;
  }

  const std::size_t from = server_.Frames().size();
  // Both frames go out together, so the deal arrives while the offer is still open and not after
  // its refusal.
  const QJsonObject dealt = SendAll({LaZhuangAskFrame(kOwn), testkit::DealFrame(kOwnTiles)});
  EXPECT_EQ(SessionValue(dealt, "zhuangOffer"), 0);
  EXPECT_EQ(SessionValue(dealt, "zhuangOfferTicks"), 0);
  for (int i = 0; i <= 2; ++i) EXPECT_FALSE(Shown(dealt, "operZ", i)) << i;
  // 2 * 8000 / 20 is 800 ms of real time, while the offer would run out after 400 ms. A refusal
  // still pending would have been sent by then.
  testkit::RunEventsFor(2 * 8000 / 20);  // twice the offer's time at the time scale 20
  Send(DealerRaiseFrame(kOwn, kNoAction));
  EXPECT_TRUE(Answers(from).empty());
}

TEST_F(DealerRaiseRun, AnnouncementsSetTheLevelsShowTheBubblesAndFillTheSettlement) {
  SeatTable();
  if (HasFatalFailure()) return;
  StartHand(kOpposite);
  // Levels carry over from row to row, so the order matters. A pull takes the left seat from 0 to
  // 1, then 2, then back to 1, and the pull after the sit makes it 2 again. A refusal leaves 0 and
  // a sit gives 3. The place of the latest sitter is kept in `sat`, with 4 until somebody sits,
  // since places run from 0 to 3.
  const struct {
    const char* name;
    testkit::ServerFrame frame;
    int pos;
    int level;
    int bubble;  // the picture of Speak(pos + 2); 0: no bubble
    const char* clip;
    int sat;  // zuoZhuangPos
  } cases[] = {
      {"left pulls", LaZhuangDoneFrame(kLeft, true), 1, 1, 420, "v27102334.wav", 4},
      {"left pulls again", LaZhuangDoneFrame(kLeft, true), 1, 2, 426, "v27102335.wav", 4},
      {"left pulls a third time", LaZhuangDoneFrame(kLeft, true), 1, 1, 420, "v27102334.wav", 4},
      {"right says no", LaZhuangDoneFrame(kRight, false), 3, 0, 0, nullptr, 4},
      {"own sit", ZuoZhuangDoneFrame(kOwn, true), 0, 3, 0, nullptr, 0},
      {"opposite sits", ZuoZhuangDoneFrame(kOpposite, true), 2, 3, 424, "v27102336.wav", 2},
      {"left pulls after the sit", LaZhuangDoneFrame(kLeft, true), 1, 2, 426, "v27102335.wav", 2},
      {"right pulls", LaZhuangDoneFrame(kRight, true), 3, 1, 422, "v27102334.wav", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The baseline for rows without a clip: the last sound must still be the one from before the
    // announcement.
    const QString soundBefore = LastSound(Send(DealerRaiseFrame(kOwn, kNoAction)));
    QJsonObject dump = Send(c.frame);
    EXPECT_EQ(HandList(dump, "laZhuang").at(c.pos), c.level);
    EXPECT_EQ(HandList(dump, "seatSpeakOn").at(c.pos), -1);
    EXPECT_EQ(HandList(dump, "seatSpeakTicks").at(c.pos), 40);
    if (c.clip) {
      EXPECT_TRUE(LastSound(dump).endsWith(QLatin1String(c.clip))) << LastSound(dump).toStdString();
    } else {
      EXPECT_EQ(LastSound(dump), soundBefore) << "no clip";
    }
    if (c.bubble != 0) {
      EXPECT_TRUE(Shown(dump, "Speak", c.pos + 2));
      EXPECT_EQ(Picture(dump, "Speak", c.pos + 2), c.bubble);
      // Waiting until the bubble is gone lets the next row start with none showing, which the rows
      // without a bubble rely on when they check all three.
      dump = SendUntil(DealerRaiseFrame(kOwn, kNoAction),
                       [&](const QJsonObject& d) { return !Shown(d, "Speak", c.pos + 2); });
      EXPECT_EQ(HandList(dump, "seatSpeakOn").at(c.pos), 0) << "the tick hid it";
    } else {
      for (int pos = 1; pos <= 3; ++pos) EXPECT_FALSE(Shown(dump, "Speak", pos + 2)) << pos;
    }
    EXPECT_EQ(At(dump, {"seating", "zuoZhuangPos"}).toInt(-1), c.sat);
  }

  std::vector<testkit::ServerFrame> settlement;
  for (std::uint8_t seat : {kOwn, kLeft, kOpposite, kRight})
    settlement.push_back(testkit::SettleFrame({seat, 100}));
  // Each seat gets the same base score, so the differences looked for in the sheets come from the
  // levels the announcements left: own 3, left 2, opposite 3, right 1.
  for (std::uint8_t seat : {kOwn, kLeft, kOpposite, kRight}) {
    testkit::ScoreLine line;
    line.seat = seat;
    line.baseScore = 10;
    settlement.push_back(testkit::ScoreSheetFrame(line));
  }
  const QJsonObject settled = SendAll(settlement);
  const auto sheet = [&](int pos) {
    QStringList lines;
    for (const QJsonValue& line :
         ControlEntry(settled, "Score", "State", pos).value("lines").toArray())
      lines.append(line.toString());
    return lines;
  };
  // The line after a pull.
  const auto afterPull = [&](int pos) {
    // The match is on the whole line, trailing space included. The result "-" means there is no
    // pull line or nothing after it, and so stays distinct from the blank line expected at level
    // 1.
    const QStringList lines = sheet(pos);
    const qsizetype at = lines.indexOf(QStringLiteral("拉庄 "));
    return at < 0 || at + 1 >= lines.size() ? QStringLiteral("-") : lines.at(at + 1);
  };
  // Level 2 adds the text for a second pull, level 1 only a blank. Both places that sat show the
  // sit line, although `zuoZhuangPos` names only the later one.
  EXPECT_EQ(afterPull(1), "再拉一下");
  EXPECT_EQ(afterPull(3), " ");
  for (int pos : {0, 2}) {
    EXPECT_TRUE(sheet(pos).contains(QStringLiteral("坐庄"))) << pos;
    EXPECT_FALSE(sheet(pos).contains(QStringLiteral("拉庄 "))) << pos;
  }
}

TEST_F(DealerRaiseRun, EachClickSendsOneAnswerAndALeftOverButtonSendsNothing) {
  // Must be set before SeatTable, which starts the client.
  inputPath_ = dir_.filePath(QStringLiteral("input"));
  SeatTable(QStringLiteral("1"));  // 8 s to answer an offer: time for each click on a busy machine
  if (HasFatalFailure()) return;
  // The second row depends on the first: the same click gives the clip ending in 35 instead of 34
  // because it is the second pull offer of the hand.
  const struct {
    const char* name;
    std::uint8_t ask;
    const char* line;
    std::uint8_t kind, yes;
    const char* clip;  // the own voice (the own record keeps sex 0, digit 2), "" none
  } cases[] = {
      {"pull on the first offer", 1, "press operZ 0 1", 2, 1, "v27100234.wav"},
      {"pull on the second offer", 1, "press operZ 0 1", 2, 1, "v27100235.wav"},
      {"sit", 5, "press operZ 1 1", 6, 1, "v27100236.wav"},
      {"pass on a sit offer", 5, "press operZ 2 1", 6, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t from = server_.Frames().size();
    const QString soundBefore = LastSound(Send(DealerRaiseFrame(kOwn, c.ask)));
    // The click is no server frame, so the offer's token is still the latest one when the answer
    // is made.
    const auto token = server_.LastToken();
    ASSERT_TRUE(Input(QString::fromLatin1(c.line)));
    const std::vector<QByteArray> answers = AnswersOnceThere(from, 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.front(), Answer(c.kind, c.yes, token));
    const QJsonObject dump = Send(DealerRaiseFrame(kOwn, kNoAction));
    for (int i = 0; i <= 2; ++i) EXPECT_FALSE(Shown(dump, "operZ", i)) << i;
    EXPECT_EQ(SessionValue(dump, "zhuangOffer"), 0);
    if (*c.clip) {
      EXPECT_TRUE(LastSound(dump).endsWith(QLatin1String(c.clip))) << LastSound(dump).toStdString();
    } else {
      EXPECT_EQ(LastSound(dump), soundBefore);
    }
  }

  // A name frame ends the offer and leaves its buttons up.
  const std::size_t from = server_.Frames().size();
  Send(ZuoZhuangAskFrame(kOwn));
  const QJsonObject named = Send(testkit::SeatNameFrame(kOwn, "player01"));
  // Both conditions are needed for the click below to mean anything: no offer open, but its pass
  // button still on screen.
  ASSERT_EQ(SessionValue(named, "zhuangOffer"), 0);
  ASSERT_TRUE(Shown(named, "operZ", 2));
  ASSERT_TRUE(Input(QStringLiteral("press operZ 2 1")));
  const QJsonObject dump = Send(DealerRaiseFrame(kOwn, kNoAction));
  // The click is handled, since it takes the button down, but with no offer open it must not send
  // an answer.
  EXPECT_FALSE(Shown(dump, "operZ", 2));
  testkit::RunEventsFor(100);
  Send(DealerRaiseFrame(kOwn, kNoAction));
  EXPECT_TRUE(Answers(from).empty());
}

TEST_F(DealerRaiseRun, ThePluginIsResetOnceAHand) {
  testkit::FakeCarveshFolder plugin;
  SeatWithPlugin(plugin, QStringLiteral("answer Initdll true\nanswer GetBaoInfo false\n"));
  if (HasFatalFailure()) return;
  SendVoiceRecords();
  ASSERT_TRUE(
      testkit::WaitUntil([&] { return !plugin.Calls().filter("Initdll").isEmpty(); }, kWaitMs))
      << plugin.Calls().join('\n').toStdString();
  // Counts the calls since the plug-in was loaded, so the expected number grows by one with each
  // hand.
  const auto resets = [&] { return plugin.Calls().count(QStringLiteral("InitShowNext true")); };
  StartHand(kLeft);
  // Two announcements in one hand, a pull and a refused sit, must still give a single reset.
  SendAll({LaZhuangDoneFrame(kRight, true), ZuoZhuangDoneFrame(kLeft, false),
           DealerRaiseFrame(kOwn, kNoAction)});
  EXPECT_EQ(resets(), 1);
  StartHand(kOpposite);
  Send(LaZhuangDoneFrame(kRight, true));
  EXPECT_EQ(resets(), 2);
}

}  // namespace
}  // namespace e2e
