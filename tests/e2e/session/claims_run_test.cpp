// Claims, passes and discards made with the mouse through MORVAST_INPUT, and the answers the client
// gives when time runs out, as the whole program runs them against the fake server: the own account
// at seat code 4, the turn time 30 s (login byte 11 = 15), time ten times faster (twice where a
// test follows a countdown).
#include <QJsonArray>
#include <algorithm>

#include "testkit/server/hand_start_frames.h"
#include "testkit/server/operation_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

// Dealt in this order, sorted by the client: 二筒 x3, 五万 x3, 条 3 4 6 7 8, 东 in slots 4..15;
// then 南 drawn into slot 16 (3n + 1).
const std::array<std::uint8_t, 12> kOwnTiles{0x82, 0x82, 0x82, 0x45, 0x45, 0x45,
                                             0x23, 0x24, 0x26, 0x27, 0x28, 0x11};
constexpr std::uint8_t kLeft = 2;
constexpr std::uint8_t kLongAnswer = 60;
// Time only twice as fast: a second of a countdown lasts half a real second, so that the dump
// written after a press is read before the countdown changes it, and a second press comes well
// within a chooser's 15 s.
const QString kSlowTime = QStringLiteral("2");
// Where a staged meld slot comes from: a hand slot, or these.
constexpr int kUntouched = -1;
constexpr int kDiscard = -2;

class ClaimsRun : public SessionRun {
 protected:
  // Seated at code 4 with a turn time of 30 s, time `timeScale` times faster, the hand dealt and
  // 南 drawn; the dump after it.
  QJsonObject Dealt(const QString& timeScale = QStringLiteral("10")) {
    inputPath_ = dir_.filePath(QStringLiteral("input"));
    StartClient(GoodLine(server_.Port()), timeScale);
    EXPECT_TRUE(WaitForLogin());
    server_.SendFrame(LoginReply(1, 0, 0, 15));
    EXPECT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
    server_.UseRollingToken(0x0200);
    SendNames();
    Send(testkit::HandStartFrame(4, {1, 1, 1, 1}));
    Send(testkit::DealFrame(kOwnTiles));
    return Send(testkit::DrawFrame(4, 0x12));
  }
  // Runs the input line; false unless the client answered "ok".
  // Own slot `slot` in the dump, and its image.
  static QJsonObject OwnSlot(const QJsonObject& dump, int slot) {
    return Seat(dump, 0).value("Slot").toArray().at(slot).toObject();
  }
  static int SlotImage(const QJsonObject& dump, int slot) {
    return OwnSlot(dump, slot).value("image").toInt(-1);
  }
  // The next meld slots (MeldEnd - 2 on) after the reply, each a copy of the hand slot `from`
  // names before it with the claim's state, or the discard in the centre; the hand's counters
  // unchanged.
  static void ExpectStaged(const QJsonObject& after, const QJsonObject& before,
                           const std::array<int, 3>& from, int state) {
    const int first = Seat(before, 0).value("MeldEnd").toInt() - 2;
    for (int i = 0; i < 3; ++i) {
      const int source = from.at(static_cast<std::size_t>(i));
      QJsonObject expected = OwnSlot(before, first + i);
      if (source >= 0) expected = OwnSlot(before, source);
      if (source == kDiscard)
        expected = {{"tile", HandValue(before, "outTile")},
                    {"image", HandValue(before, "outImage")}};
      if (source != kUntouched) expected.insert("state", state);
      EXPECT_EQ(OwnSlot(after, first + i), expected) << "meld slot " << first + i;
    }
    for (const char* counter : {"HandStart", "HandNum", "MeldEnd"})
      EXPECT_EQ(Seat(after, 0).value(counter), Seat(before, 0).value(counter)) << counter;
  }
  // The client's frames of the command from index `from` on, after the client settled (the next
  // frame the server sends has been dispatched).
  std::vector<QByteArray> SettledFrames(std::uint16_t command, std::size_t from) {
    Send(testkit::DrawFrame(1));
    std::vector<QByteArray> frames;
    for (const testkit::ReceivedFrame& f : FramesOf(command, from)) frames.push_back(f.frame.bytes);
    return frames;
  }
  // The bytes a client frame of the command should have: the own seat code, the words, the token
  // of the last frame dispatched before it was sent.
  static QByteArray Expected(std::uint8_t command, const std::array<std::uint16_t, 4>& values,
                             const std::array<std::uint8_t, 2>& token) {
    QByteArray bytes(272, '\0');
    bytes[3] = static_cast<char>(command);
    bytes[6] = 4;
    for (int i = 0; i < 4; ++i) {
      bytes[8 + 2 * i] = static_cast<char>(values.at(static_cast<std::size_t>(i)) >> 8);
      bytes[9 + 2 * i] = static_cast<char>(values.at(static_cast<std::size_t>(i)) & 0xFF);
    }
    bytes[260] = static_cast<char>(token[0]);
    bytes[261] = static_cast<char>(token[1]);
    return bytes;
  }
};

TEST_F(ClaimsRun, EachButtonAndChoiceSendsItsOneReply) {
  Dealt();
  if (HasFatalFailure()) return;
  const struct {
    const char* name;
    std::uint8_t discard;  // the left seat's, 0 none
    std::uint8_t mask;
    std::vector<const char*> lines;
    std::array<std::uint16_t, 4> reply;
    std::array<int, 3> staged;  // what each next meld slot copies
    int state;
  } cases[] = {
      {"pass",
       0,
       1,
       {"press Operation 4 1"},
       {1, 0, 0, 0},
       {kUntouched, kUntouched, kUntouched},
       0},
      {"right click on the table",
       0,
       1,
       {"pressat 1010 400 2"},
       {1, 0, 0, 0},
       {kUntouched, kUntouched, kUntouched},
       0},
      {"chi sent at once",
       0x29,
       1 + 4,
       {"press Operation 0 1"},
       {4, 0x2027, 0x2028, 0x2029},
       {13, 14, kDiscard},
       2},
      {"chi chosen, row 1",
       0x25,
       1 + 4,
       {"press Operation 0 1", "press Chi 3 1"},
       {4, 0x2024, 0x2026, 0x2025},
       {11, 12, kDiscard},
       2},
      {"peng",
       0x45,
       1 + 8,
       {"press Operation 1 1"},
       {8, 0x2045, 0x2045, 0x2045},
       {7, 8, kDiscard},
       3},
      {"exposed kong",
       0x45,
       1 + 16,
       {"press Operation 2 1"},
       {16, 0x2045, 0x2045, 0x2045},
       {7, 8, 9},
       4},
      {"win",
       0,
       1 + 128,
       {"press Operation 3 1"},
       {128, 0, 0, 0},
       {kUntouched, kUntouched, kUntouched},
       0},
      {"peng without a pair",
       0x29,
       1 + 8,
       {"press Operation 1 1"},
       {1, 0, 0, 0},
       {kUntouched, kUntouched, kUntouched},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.discard != 0) Send(testkit::DiscardFrame(kLeft, c.discard));
    const QJsonObject offered = Send(testkit::OfferFrame(4, c.mask, kLongAnswer));
    const auto token = server_.LastToken();
    const std::size_t from = server_.Frames().size();
    for (const char* line : c.lines) ASSERT_TRUE(Input(QString::fromLatin1(line)));
    ASSERT_TRUE(server_.WaitForCommand(testkit::kOperateCommand, kWaitMs, from));
    EXPECT_EQ(SettledFrames(testkit::kOperateCommand, from),
              std::vector<QByteArray>{Expected(7, c.reply, token)});
    const auto dump = WaitForDump([](const QJsonObject&) { return true; });
    ASSERT_TRUE(dump);
    ExpectStaged(*dump, offered, c.staged, c.state);
  }
}

TEST_F(ClaimsRun, TheAddedKongNamesItsTileLastAndStagesItAlone) {
  Dealt();
  if (HasFatalFailure()) return;
  Send(testkit::DiscardFrame(kLeft, 0x45));
  Send(testkit::OfferFrame(4, 1 + 8, kLongAnswer));
  ASSERT_TRUE(Input(QStringLiteral("press Operation 1 1")));
  ASSERT_TRUE(server_.WaitForCommand(testkit::kOperateCommand, kWaitMs));
  Send(testkit::PengFrame(4, 0x45));
  Send(testkit::DiscardFrame(4, 0x11));
  Send(testkit::DrawFrame(4, 0x29));
  const QJsonObject offered = Send(testkit::OfferFrame(4, 1 + 64, kLongAnswer));
  const auto token = server_.LastToken();
  const std::size_t from = server_.Frames().size();
  const int fiveWan = 10;  // the one 五万 left, after 二筒 x3 at the hand's start
  ASSERT_EQ(OwnSlot(offered, fiveWan).value("tile").toInt(), 0x45);
  ASSERT_TRUE(Input(QStringLiteral("press Operation 2 1")));
  ASSERT_TRUE(server_.WaitForCommand(testkit::kOperateCommand, kWaitMs, from));
  EXPECT_EQ(SettledFrames(testkit::kOperateCommand, from),
            std::vector<QByteArray>{Expected(7, {64, 0, 0, 0x2045}, token)});
  const auto dump = WaitForDump([](const QJsonObject&) { return true; });
  ASSERT_TRUE(dump);
  ExpectStaged(*dump, offered, {fiveWan, kUntouched, kUntouched}, 6);
}

TEST_F(ClaimsRun, ChiFindsItsTilesBehindTheCopiesSortedToTheFront) {
  Dealt();
  if (HasFatalFailure()) return;
  // Sorted: 9万, 筒 1..9, 1万 3万.
  const std::array<std::uint8_t, 12> nineFirst{0x81, 0x82, 0x83, 0x84, 0x85, 0x86,
                                               0x87, 0x88, 0x89, 0x41, 0x43, 0x49};
  // With 1万 wild: 9万, 1万, 筒 1..8, 3万 4万.
  const std::array<std::uint8_t, 12> nineOneFirst{0x81, 0x82, 0x83, 0x84, 0x85, 0x86,
                                                  0x87, 0x88, 0x41, 0x43, 0x44, 0x49};
  const struct {
    const char* name;
    std::uint8_t hunPai;  // the turned-up tile is 9万
    const std::array<std::uint8_t, 12>& tiles;
    const char* choice;  // nullptr: the one option goes out at once
    std::array<std::uint16_t, 4> reply;
    std::array<int, 3> staged;
  } cases[] = {
      {"a turned-up 9万",
       0x17,
       nineFirst,
       nullptr,
       {4, 0x2041, 0x2043, 0x2042},
       {14, 15, kDiscard}},
      {"and a wild 1万, row 0",
       0x41,
       nineOneFirst,
       "press Chi 1 1",
       {4, 0x2041, 0x2043, 0x2042},
       {5, 14, kDiscard}},
      {"and a wild 1万, row 1",
       0x41,
       nineOneFirst,
       "press Chi 2 1",
       {4, 0x2043, 0x2044, 0x2042},
       {14, 15, kDiscard}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Send(testkit::HandStartFrame(1, {1, 1, 1, 1}));  // the own thirteen complete the hand
    Send(testkit::WildTileFrame(2, 3, c.hunPai, 0x49));
    Send(testkit::DealFrame(c.tiles));
    Send(testkit::DrawFrame(4, 0x12));
    Send(testkit::DiscardFrame(kLeft, 0x42));
    const QJsonObject offered = Send(testkit::OfferFrame(4, 1 + 4, kLongAnswer));
    EXPECT_EQ(OwnSlot(offered, 4).value("tile").toInt(), 0x49) << "sorted to the front";

    const auto token = server_.LastToken();
    const std::size_t from = server_.Frames().size();
    ASSERT_TRUE(Input(QStringLiteral("press Operation 0 1")));
    if (c.choice != nullptr) {
      ASSERT_TRUE(Input(QString::fromLatin1(c.choice)));
    }
    ASSERT_TRUE(server_.WaitForCommand(testkit::kOperateCommand, kWaitMs, from));
    EXPECT_EQ(SettledFrames(testkit::kOperateCommand, from),
              std::vector<QByteArray>{Expected(7, c.reply, token)});
    const auto dump = WaitForDump([](const QJsonObject&) { return true; });
    ASSERT_TRUE(dump);
    ExpectStaged(*dump, offered, c.staged, 2);
  }
}

TEST_F(ClaimsRun, TheChooserCountsHalfTheTurnTimeAndPassesAtItsEnd) {
  Dealt(kSlowTime);
  if (HasFatalFailure()) return;
  const struct {
    const char* name;
    std::uint8_t discard;
    int pictures;
  } cases[] = {{"three options", 0x25, 6}, {"no tile of a sequence", 0x41, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Send(testkit::DiscardFrame(kLeft, c.discard));
    Send(testkit::OfferFrame(4, 1 + 4, 20));
    const auto token = server_.LastToken();
    const std::size_t from = server_.Frames().size();
    ASSERT_TRUE(Input(QStringLiteral("press Operation 0 1")));
    const auto opened = WaitForDump([](const QJsonObject&) { return true; });
    ASSERT_TRUE(opened);
    const QJsonObject number = ControlEntry(*opened, "MainForm", "Number", 0);
    EXPECT_EQ(number.value("caption").toString(), QStringLiteral("15"));
    EXPECT_EQ(number.value("ForeColor").toInt(), 0xFF00);
    int shown = 0;
    for (int i = 0; i <= 5; ++i)
      shown += ControlEntry(*opened, "MainForm", "Chi", i).value("visible").toBool() ? 1 : 0;
    EXPECT_EQ(shown, c.pictures);
    // The clock as the dumps show it until the pass (a loaded machine may skip a second).
    std::vector<int> clock;
    ASSERT_TRUE(WaitForDump([&](const QJsonObject& d) {
      if (HandValue(d, "answerState") == 3) return true;
      const int seconds = ControlEntry(d, "MainForm", "Number", 0).value("caption").toInt();
      if (clock.empty() || clock.back() != seconds) clock.push_back(seconds);
      return false;
    }));
    EXPECT_TRUE(std::is_sorted(clock.rbegin(), clock.rend())) << testing::PrintToString(clock);
    EXPECT_LT(clock.back(), 15) << "counts down";
    EXPECT_EQ(SettledFrames(testkit::kOperateCommand, from),
              std::vector<QByteArray>{Expected(7, {1, 0, 0, 0}, token)});
  }
}

TEST_F(ClaimsRun, TheOwnDiscardPassesFirstAndLandsInTheCentre) {
  Dealt();
  if (HasFatalFailure()) return;
  const struct {
    const char* name;
    bool passFirst;
    std::vector<int> closed;  // slots 4 on after the discard
  } cases[] = {
      {"nothing answered",
       false,
       {0x82, 0x82, 0x82, 0x45, 0x45, 0x23, 0x24, 0x26, 0x27, 0x28, 0x29, 0x11, 0x12}},
      {"after the pass",
       true,
       {0x82, 0x82, 0x82, 0x45, 0x23, 0x24, 0x26, 0x27, 0x28, 0x29, 0x29, 0x11, 0x12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QJsonObject drawn = Send(testkit::DrawFrame(4, 0x29));
    Send(testkit::OfferFrame(4, 1, kLongAnswer));
    const auto token = server_.LastToken();
    const std::size_t from = server_.Frames().size();
    if (c.passFirst) {
      ASSERT_TRUE(Input(QStringLiteral("press Operation 4 1")));
    }
    const int hand = Seat(drawn, 0).value("HandNum").toInt();
    const int image = SlotImage(drawn, 4 + 3);  // the first 五万
    ASSERT_TRUE(Input(QStringLiteral("press MJ_Image %1 1").arg(image)));
    ASSERT_TRUE(Input(QStringLiteral("press MJ_Image %1 1").arg(SlotImage(drawn, 4))));
    ASSERT_TRUE(server_.WaitForCommand(testkit::kDiscardCommand, kWaitMs, from));
    EXPECT_EQ(SettledFrames(testkit::kOperateCommand, from),
              std::vector<QByteArray>{Expected(7, {1, 0, 0, 0}, token)});
    EXPECT_EQ(SettledFrames(testkit::kDiscardCommand, from),
              std::vector<QByteArray>{Expected(2, {0, 0, 0, 0x4045}, token)});
    const auto dump = WaitForDump([](const QJsonObject&) { return true; });
    ASSERT_TRUE(dump);
    EXPECT_EQ(Tile(*dump, image).value("left").toDouble(), 488);
    EXPECT_EQ(Tile(*dump, image).value("top").toDouble(), 345);
    EXPECT_EQ(Seat(*dump, 0).value("HandNum").toInt(), hand - 1) << "the second click did nothing";
    std::vector<int> tiles;
    const double handX = Seat(*dump, 0).value("HandX").toDouble();
    const double handY = Seat(*dump, 0).value("HandY").toDouble();
    for (int k = 4; k < 4 + hand - 1; ++k) {
      tiles.push_back(OwnSlot(*dump, k).value("tile").toInt());
      EXPECT_EQ(Tile(*dump, SlotImage(*dump, k)).value("left").toDouble(), handX + 48 * k) << k;
      EXPECT_EQ(Tile(*dump, SlotImage(*dump, k)).value("top").toDouble(), handY) << k;
    }
    EXPECT_EQ(tiles, c.closed) << "the gap closed, the drawn 9条 sorted in";
    Send(testkit::DiscardFrame(4, 0x45));
  }
}

TEST_F(ClaimsRun, TheExpiryPassesAndDiscardsTheLastSlotOnTheOwnTurn) {
  Dealt();
  if (HasFatalFailure()) return;
  const struct {
    const char* name;
    std::uint8_t draw;  // 0: 3n + 1
  } cases[] = {{"3n + 1", 0}, {"3n + 2", 0x29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QJsonObject before = Send(testkit::DrawFrame(1));
    if (c.draw != 0) before = Send(testkit::DrawFrame(4, c.draw));
    Send(testkit::OfferFrame(4, 1, 2));
    const auto token = server_.LastToken();
    const std::size_t from = server_.Frames().size();
    const int hand = Seat(before, 0).value("HandNum").toInt();
    const int last = SlotImage(before, 4 + hand - 1);
    const auto expired =
        WaitForDump([](const QJsonObject& d) { return HandValue(d, "answerState") == 3; });
    ASSERT_TRUE(expired);
    ASSERT_TRUE(Input(QStringLiteral("press MJ_Image %1 1").arg(SlotImage(*expired, 4))));
    ASSERT_TRUE(Input(QStringLiteral("press Operation 4 1")));
    EXPECT_EQ(SettledFrames(testkit::kOperateCommand, from),
              std::vector<QByteArray>{Expected(7, {1, 0, 0, 0}, token)});
    std::vector<QByteArray> discards;
    if (c.draw != 0) discards.push_back(Expected(2, {0, 0, 0, 0x4029}, token));
    EXPECT_EQ(SettledFrames(testkit::kDiscardCommand, from), discards);
    if (c.draw == 0) continue;
    EXPECT_EQ(Tile(*expired, last).value("left").toDouble(), 494);
    EXPECT_EQ(Tile(*expired, last).value("top").toDouble(), 359);
    EXPECT_EQ(Seat(*expired, 0).value("HandNum").toInt(), hand - 1);
    Send(testkit::DiscardFrame(4, 0x29));
  }
}

TEST_F(ClaimsRun, AKongChosenOnTheOwnTurnIsTheOnlyAnswer) {
  Dealt(kSlowTime);
  if (HasFatalFailure()) return;
  Send(testkit::HandStartFrame(4, {1, 1, 1, 1}));
  Send(
      testkit::DealFrame({0x82, 0x82, 0x82, 0x82, 0x45, 0x45, 0x45, 0x45, 0x23, 0x24, 0x26, 0x27}));
  Send(testkit::DrawFrame(4, 0x11));
  const QJsonObject drawn = Send(testkit::DrawFrame(4, 0x12));  // two concealed kongs, 3n + 2
  Send(testkit::OfferFrame(4, 1 + 32, kLongAnswer));
  const auto token = server_.LastToken();
  const std::size_t from = server_.Frames().size();
  ASSERT_TRUE(Input(QStringLiteral("press Operation 2 1")));
  ASSERT_TRUE(Input(QStringLiteral("press Gang 1 1")));
  ASSERT_TRUE(WaitForDump([](const QJsonObject& d) { return HandValue(d, "answerState") == 3; }))
      << "the chooser's countdown runs out";
  EXPECT_EQ(SettledFrames(testkit::kOperateCommand, from),
            std::vector<QByteArray>{Expected(7, {32, 0x2045, 0x2045, 0x2045}, token)});
  EXPECT_TRUE(SettledFrames(testkit::kDiscardCommand, from).empty());
  const auto dump = WaitForDump([](const QJsonObject&) { return true; });
  ASSERT_TRUE(dump);
  EXPECT_EQ(Seat(*dump, 0).value("HandNum"), Seat(drawn, 0).value("HandNum"));
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
