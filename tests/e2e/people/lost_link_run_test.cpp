// Two people and two robots at the people's table; one person's link is cut mid-hand: its robot
// plays the seat on, the client reconnects, and its dump after the restore holds the hand the
// table held for the seat (concealed tiles, melds, discards, wall counts); the hand ends with a
// settlement both clients show.
#include <QJsonArray>
#include <algorithm>

#include "testkit/server/wait_until.h"
#include "testkit/table/table_restore.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/people/people_run.h"

namespace e2e {
namespace {

constexpr int kMoveMs = 600;  // robot moves slow enough to read the dump between two draws

// The seat's hand as the table held it when the client came back; of the melds the tiles that
// take a slot (a kong's fourth takes none).
struct HeldHand {
  std::vector<int> concealed, slotted;
  int discards = 0, frontDraws = 0, endDraws = 0;
};

HeldHand HeldOf(const testkit::Table& table, std::uint8_t seat) {
  const testkit::SeatHand& hand = table.Hand(seat);
  HeldHand held{.concealed = {hand.concealed.begin(), hand.concealed.end()},
                .slotted = {},
                .discards = static_cast<int>(hand.river.size()),
                .frontDraws = table.TableWall().FrontDraws(),
                .endDraws = table.TableWall().EndDraws()};
  for (const testkit::Meld& meld : hand.melds) {
    const std::vector<std::uint8_t> tiles = testkit::MeldTiles(meld);
    held.slotted.insert(held.slotted.end(), tiles.begin(), tiles.begin() + 3);
  }
  return held;
}

std::vector<int> Sorted(std::vector<int> tiles) {
  std::sort(tiles.begin(), tiles.end());
  return tiles;
}

// The own seat's tiles in the slots from `first` up to `end`.
std::vector<int> OwnSlots(const QJsonObject& dump, int first, int end) {
  const QJsonArray slotList = SeatAt(dump, 0).value("Slot").toArray();
  std::vector<int> tiles;
  for (int slot = first; slot < end; ++slot)
    tiles.push_back(slotList.at(slot).toObject().value("tile").toInt());
  return tiles;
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
  // Mid-hand: a few rounds played.
  ASSERT_TRUE(testkit::WaitUntil(
      [&] {
        return table_->CurrentHand() && table_->CurrentHand()->TableWall().FrontDraws() >= 60;
      },
      kPeopleHandMs));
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
  const QJsonObject own = SeatAt(*restored, 0);
  EXPECT_EQ(own.value("Seat").toInt(), annSeat);
  const int handStart = own.value("HandStart").toInt();
  EXPECT_EQ(Sorted(OwnSlots(*restored, handStart, handStart + own.value("HandNum").toInt())),
            Sorted(held->concealed))
      << "the concealed tiles";
  EXPECT_EQ(Sorted(OwnSlots(*restored, 3, own.value("MeldEnd").toInt())), Sorted(held->slotted))
      << "the melds";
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
