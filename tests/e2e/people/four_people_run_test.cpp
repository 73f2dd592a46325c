// Four client processes at the people's table, nobody at the keyboard: once a hand starts with all
// four seated, it is played to its settlement; every client shows the same four names in the same
// seats, the same discards and melds of each seat, and the settlement the table printed, which
// sums to 0.
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <map>

#include "testkit/server/wait_until.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/people/people_run.h"

namespace e2e {
namespace {

const std::array<QString, 4> kNames{"ann", "bob", "cyd", "dan"};
constexpr std::array<int, 4> kSeats{1, 2, 4, 8};
constexpr int kTiles = 136;

// The faces of a seat's discards in filing order (the picture within its view's set).
std::vector<int> RiverFaces(const QJsonObject& dump, int pos) {
  std::vector<int> faces;
  for (const QJsonValue& image :
       dump.value("hand").toObject().value("rows").toArray().at(pos).toArray()) {
    const int place = image.toInt();
    if (place < 0 || place >= kTiles) continue;
    faces.push_back(ControlEntry(dump, "MainForm", "MJ_Image", place).value("picture").toInt() %
                    36);
  }
  return faces;
}

// The tiles of a seat's laid-out melds, sorted (the melder's own client lays them in its own
// order).
std::vector<int> MeldTiles(const QJsonObject& dump, int pos) {
  std::vector<int> tiles;
  for (const QJsonObject& slot : MeldSlots(dump, pos)) tiles.push_back(slot.value("tile").toInt());
  std::sort(tiles.begin(), tiles.end());
  return tiles;
}

using FourPeopleRun = PeopleRun;

TEST_F(FourPeopleRun, AHandOfFourPeopleIsPlayedToOneSettlementThatEveryClientShows) {
  StartTable();
  if (HasFatalFailure()) return;
  for (const QString& name : kNames) StartPlayer(name);

  const std::optional<int> hand = LastHandWith(QStringList(kNames.begin(), kNames.end()));
  ASSERT_TRUE(hand);
  ASSERT_TRUE(WaitForPrinted(QStringLiteral("hand %1 settled").arg(*hand), kPeopleHandMs))
      << Printed().join('\n').toStdString();
  const std::optional<std::map<int, int>> coins = PrintedCoins(Printed(), *hand);
  ASSERT_TRUE(coins);
  int sum = 0;
  for (const auto& [seat, amount] : *coins) sum += amount;
  EXPECT_EQ(sum, 0);

  std::map<int, QString> seatNames;  // by seat code, as the table holds them
  for (const int seat : kSeats)
    seatNames[seat] = QString::fromLatin1(table_->Holder(static_cast<std::uint8_t>(seat)));
  std::map<int, std::vector<int>> rivers, melds;  // by seat code, as the first client shows them
  for (int player = 0; player < 4; ++player) {
    SCOPED_TRACE(kNames.at(player).toStdString());
    // The rows count the hands since the client's own login.
    const auto dump = WaitForDump(player, [](const QJsonObject& d) {
      return !Lines(d, "Score", "State", 4).isEmpty() && Lines(d, "Hero", "Num").size() >= 1 &&
             Settled(d, Lines(d, "Hero", "Num").size());
    });
    ASSERT_TRUE(dump) << "no settlement shown";
    for (int pos = 0; pos < 4; ++pos) {
      const int seat = SeatAt(*dump, pos).value("Seat").toInt();
      ASSERT_TRUE(seatNames.count(seat)) << "place " << pos << " has seat code " << seat;
      EXPECT_EQ(SeatAt(*dump, pos).value("Name").toString(), seatNames[seat]) << "seat " << seat;
      EXPECT_EQ(Lines(*dump, "Score", "State", pos + 4),
                QStringList{QStringLiteral("最终分：%1金币").arg(coins->at(seat))})
          << "seat " << seat;
      if (player == 0) {
        rivers[seat] = RiverFaces(*dump, pos);
        melds[seat] = MeldTiles(*dump, pos);
        continue;
      }
      EXPECT_EQ(RiverFaces(*dump, pos), rivers[seat]) << "the discards of seat " << seat;
      EXPECT_EQ(MeldTiles(*dump, pos), melds[seat]) << "the melds of seat " << seat;
    }
  }
  for (const QString& name : kNames) {
    EXPECT_TRUE(std::any_of(seatNames.begin(), seatNames.end(),
                            [&](const auto& held) { return held.second == name; }))
        << name.toStdString() << " holds a seat";
  }
  for (TablePlayer& player : players_)
    EXPECT_TRUE(player.client->Running()) << player.name.toStdString();
}

}  // namespace
}  // namespace e2e
