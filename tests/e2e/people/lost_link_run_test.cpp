// Two people and two robots at the people's table; one person's link is cut mid-hand: its robot
// plays the seat on, the client reconnects, and its dump after the restore holds the hand the
// table held for the seat (concealed tiles, discards, wall counts) and every seat's melds in its
// meld slots, nothing laid aside; the hand ends with a settlement both clients show.
#include <QJsonArray>
#include <map>

#include "testkit/server/wait_until.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/people/people_run.h"

namespace e2e {
namespace {

constexpr int kMoveMs = 600;  // robot moves slow enough to read the dump between two draws

using Melds = std::vector<testkit::Meld>;

// The seat's hand as the table held it when the client came back, and every seat's melds.
struct HeldHand {
  std::vector<int> concealed;
  int discards = 0, frontDraws = 0, endDraws = 0;
  std::map<int, Melds> melds;  // by seat code
};

HeldHand HeldOf(const testkit::Table& table, std::uint8_t seat) {
  const testkit::SeatHand& hand = table.Hand(seat);
  HeldHand held{.concealed = {hand.concealed.begin(), hand.concealed.end()},
                .discards = static_cast<int>(hand.river.size()),
                .frontDraws = table.TableWall().FrontDraws(),
                .endDraws = table.TableWall().EndDraws(),
                .melds = {}};
  for (const std::uint8_t code : {1, 2, 4, 8}) held.melds[code] = table.Hand(code).melds;
  return held;
}

int MeldCount(const testkit::Table& table) {
  int count = 0;
  for (const std::uint8_t seat : {1, 2, 4, 8})
    count += static_cast<int>(table.Hand(seat).melds.size());
  return count;
}

int RestoreValue(const QJsonObject& dump, const char* name) {
  return dump.value("restore").toObject().value(name).toInt(-1);
}

using LostLinkRun = PeopleRun;

TEST_F(LostLinkRun, TheRobotPlaysTheLostSeatAndTheReconnectRestoresItsHand) {
  StartTable([](testkit::PeopleTableOptions& options) { options.moveMs = kMoveMs; });
  if (HasFatalFailure()) return;
  const int ann = StartPlayer(QStringLiteral("ann"));
  const int bob = StartPlayer(QStringLiteral("bob"));
  const std::optional<int> hand = LastHandWith({"ann", "bob"});
  ASSERT_TRUE(hand);
  const std::uint8_t annSeat = SeatOf("ann");
  ASSERT_NE(annSeat, 0);
  // Mid-hand: a few rounds played and a meld laid out.
  EXPECT_TRUE(testkit::WaitUntil(
      [&] {
        const testkit::Table* table = table_->CurrentHand();
        return !table || (table->TableWall().FrontDraws() >= 60 && MeldCount(*table) > 0);
      },
      kPeopleHandMs));
  ASSERT_TRUE(table_->CurrentHand()) << "the hand ended before a meld was laid out";
  const int drawsAtCut = table_->CurrentHand()->TableWall().FrontDraws();
  const testkit::SeatHand atCut = table_->CurrentHand()->Hand(annSeat);

  std::optional<HeldHand> held;
  onPrint_ = [&](const QString& line) {
    if (line.contains("ann is back") && table_->CurrentHand())
      held = HeldOf(*table_->CurrentHand(), annSeat);
  };
  table_->HoldNewConnections(true);
  table_->CutLink(annSeat);
  // Ann's robot plays her seat while her reconnect waits in the listener's queue.
  EXPECT_TRUE(testkit::WaitUntil(
      [&] {
        const testkit::Table* table = table_->CurrentHand();
        return !table || table->Hand(annSeat).river.size() + table->Hand(annSeat).melds.size() >
                             atCut.river.size() + atCut.melds.size();
      },
      kPeopleHandMs))
      << "the robot plays the seat";
  table_->HoldNewConnections(false);
  ASSERT_TRUE(table_->CurrentHand()) << "the hand was still in play when the seat was played";
  ASSERT_TRUE(WaitForPrinted(QStringLiteral("ann is back"))) << Printed().join('\n').toStdString();
  ASSERT_TRUE(held);
  EXPECT_GT(held->frontDraws, drawsAtCut) << "the table went on meanwhile";

  const auto restored = WaitForDump(ann, [&](const QJsonObject& d) {
    return RestoreValue(d, "restorePending") == 0 &&
           RestoreValue(d, "restoreHead") == held->frontDraws &&
           d.value("restore").toObject().value("seats").toArray().size() == 4;
  });
  ASSERT_TRUE(restored) << "no restore in ann's dump";
  EXPECT_EQ(SeatAt(*restored, 0).value("Seat").toInt(), annSeat);
  EXPECT_EQ(OwnHand(*restored), Sorted(held->concealed)) << "the concealed tiles";
  int comparedMelds = 0;
  for (int pos = 0; pos < 4; ++pos) {
    const int seat = SeatAt(*restored, pos).value("Seat").toInt();
    SCOPED_TRACE(::testing::Message() << "seat " << seat);
    EXPECT_EQ(SeatAt(*restored, pos).value("ExtraZhongNum").toInt(), 0) << "nothing laid aside";
    EXPECT_EQ(SeatAt(*restored, pos).value("ExtraHunNum").toInt(), 0) << "nothing laid aside";
    // A seat's melds never go back: while the table's are those of the restore, so were the
    // dump's.
    const testkit::Table* table = table_->CurrentHand();
    const Melds& atRestore = held->melds[seat];
    if (table && table->Hand(static_cast<std::uint8_t>(seat)).melds == atRestore) {
      EXPECT_EQ(DumpedSlots(*restored, pos), SlotsOf(atRestore)) << "the melds";
      comparedMelds += static_cast<int>(atRestore.size());
    }
  }
  EXPECT_GT(comparedMelds, 0) << "the melds of the cut compared";
  EXPECT_EQ(restored->value("restore").toObject().value("restoreOutNum").toArray().at(0).toInt(),
            held->discards)
      << "the discards";
  EXPECT_EQ(RestoreValue(*restored, "restoreTail"), 135 - held->endDraws);
  EXPECT_EQ(restored->value("hand").toObject().value("wallHead").toInt(),
            (RestoreValue(*restored, "handStartHead") + held->frontDraws) % 136)
      << "the wall head after the tiles drawn from the front";

  ASSERT_TRUE(WaitForPrinted(QStringLiteral("hand %1 settled").arg(*hand), kPeopleHandMs))
      << Printed().join('\n').toStdString();
  for (const int player : {ann, bob}) {
    SCOPED_TRACE(player);
    EXPECT_TRUE(ShowsASettlement(player)) << "the settlement shown";
    EXPECT_TRUE(players_.at(static_cast<std::size_t>(player)).client->Running());
  }
}

}  // namespace
}  // namespace e2e
