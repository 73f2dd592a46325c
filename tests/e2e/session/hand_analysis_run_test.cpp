// The local hand model as the whole program runs it in a room that leaves the own turn to the
// client (LoginOk byte 8 bit 0), the own account at seat code 4 and dealing: the server's request
// to work out the turn lights the buttons of the computed operations, a refused operation of any
// seat shows the tip, and a model that cannot follow an own peng says so in a message box.
#include <QJsonArray>

#include "testkit/server/hand_start_frames.h"
#include "testkit/server/play_frames.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

constexpr std::uint8_t kLocalModelRoom = 1;
constexpr int kSeatByte = 6;  // the model takes the deal only with the own seat code
constexpr std::uint8_t kWorkOutTheTurn = 4;
constexpr std::uint8_t kRefused = 2;
constexpr std::uint8_t kOfferSeconds = 15;
// Both wild tiles: 中 as the wild tile, 白 turned up in the wall.
constexpr std::uint8_t kZhong = 0x15;
constexpr std::uint8_t kBai = 0x17;

class HandAnalysisRun : public SessionRun {
 protected:
  // Seated at code 4 in a local-model room; the own deal of `own`, the first round of draws and
  // the own 14th tile; the dump after it.
  QJsonObject DealtFirstTurn(const std::array<std::uint8_t, 12>& own, std::uint8_t thirteenth,
                             std::uint8_t fourteenth) {
    SeatAtCodeFour(QStringLiteral("10"), kLocalModelRoom);
    if (HasFatalFailure()) return {};
    Send(testkit::ContinueDealerFrame(4));
    Send(testkit::HandStartFrame(4, {1, 1, 1, 1}));
    Send(testkit::WildTileFrame(3, 4, kZhong, kBai));
    Send(testkit::DealFrame(own).Byte(kSeatByte, 4));
    Send(testkit::DrawFrame(4, thirteenth));
    for (std::uint8_t seat : {8, 1, 2}) Send(testkit::DrawFrame(seat));
    return Send(testkit::DrawFrame(4, fourteenth));
  }
};

struct TurnCase {
  const char* name;
  std::array<std::uint8_t, 12> own;
  std::uint8_t thirteenth, fourteenth;
  std::vector<int> offered;  // operationFlags: chi, peng, kong, win, pass
  int gangKind;
};
void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class WorkedOutTurn : public HandAnalysisRun, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(WorkedOutTurn, LightsTheButtonsOfTheComputedOperations) {
  const TurnCase& c = GetParam();
  const QJsonObject dealt = DealtFirstTurn(c.own, c.thirteenth, c.fourteenth);
  if (HasFatalFailure()) return;
  EXPECT_EQ(At(dealt, {"myHand", "TileNum"}).toInt(), 14);
  const QJsonObject dump = Send(testkit::OfferFrame(4, kWorkOutTheTurn, kOfferSeconds));
  EXPECT_EQ(HandList(dump, "operationFlags"), c.offered);
  EXPECT_EQ(HandValue(dump, "gangKind"), c.gangKind);
  EXPECT_EQ(At(dump, {"myHand", "FirstTurn"}).toInt(), 0);
  EXPECT_EQ(HandValue(dump, "mayDiscard"), -1);
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

const TurnCase kTurnCases[] = {
    // 条1 _ 条3, 万4 万5 _, 筒7 _ 筒9, 东 东 _ and the pair 发 发: each wild tile stands for
    // another kind.
    {"four_wild_tiles_for_four_kinds_complete_the_hand",
     {0x21, 0x23, 0x44, 0x45, 0x87, 0x89, 0x11, 0x11, 0x16, 0x16, kZhong, kBai},
     kZhong,
     kBai,
     {0, 0, 0, 2, 2},
     0},
    {"four_wild_tiles_beside_ten_lone_tiles_complete_nothing",
     {0x21, 0x25, 0x41, 0x49, 0x81, 0x85, 0x89, 0x11, 0x12, 0x13, kZhong, kBai},
     kZhong,
     kBai,
     {0, 0, 0, 0, 2},
     0},
    {"four_copies_offer_the_concealed_kong",
     {0x42, 0x42, 0x42, 0x42, 0x21, 0x25, 0x81, 0x85, 0x89, 0x11, 0x12, 0x13},
     0x14,
     0x16,
     {0, 0, 2, 0, 2},
     1 + 32},
};

INSTANTIATE_TEST_SUITE_P(Hands, WorkedOutTurn, ::testing::ValuesIn(kTurnCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HandAnalysisRun, ARefusedOperationOfAnotherSeatShowsTheTip) {
  const QJsonObject dealt = DealtFirstTurn(
      {0x21, 0x25, 0x41, 0x49, 0x81, 0x85, 0x89, 0x11, 0x12, 0x13, 0x14, 0x16}, 0x22, 0x23);
  if (HasFatalFailure()) return;
  const QJsonObject dump = Send(testkit::OfferFrame(8, kRefused, kOfferSeconds));
  const QJsonObject tip = ControlEntry(dump, "MainForm", "img_Tip");
  EXPECT_TRUE(tip.value("visible").toBool());
  EXPECT_EQ(tip.value("left").toDouble(), 400);
  EXPECT_EQ(tip.value("top").toDouble(), 316);
  EXPECT_EQ(HandValue(dump, "TipShown"), -1);
  EXPECT_EQ(HandList(dump, "operationFlags"), HandList(dealt, "operationFlags"))
      << "another seat's offer lights nothing";
}

TEST_F(HandAnalysisRun, AnOwnPengTheModelCannotFollowIsReportedAndTheClientGoesOn) {
  DealtFirstTurn({0x21, 0x25, 0x41, 0x49, 0x81, 0x85, 0x89, 0x11, 0x12, 0x13, 0x14, 0x16}, 0x22,
                 0x23);
  if (HasFatalFailure()) return;
  Send(testkit::DiscardFrame(4, 0x23));
  Send(testkit::DiscardFrame(8, 0x47));
  const QJsonObject dump = Send(testkit::OperateFrame(4, 8, {0x47, 0x47, 0x47}));
  EXPECT_EQ(MessageBoxes(), QStringList{QStringLiteral("\tErr in pengPai of saveInfo")});
  EXPECT_EQ(At(dump, {"myHand", "PengNum"}).toInt(), 0);
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
