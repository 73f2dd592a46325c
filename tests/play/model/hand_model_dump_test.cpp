// The hand model in the state dump.
#include "play/model/hand_model_dump.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "ground/state_dump.h"
#include "play/model/hand_model.h"
#include "tests/play/model/hand_steps.h"
#include "wire/operate_codes.h"

namespace morvast::testing {
namespace {

// The 14 entries come from 12 dealt tiles, the drawn Fa at index 12 and the claimed third Bai at
// index 13. The peng also turns the two Bai from the deal into laid-out entries, which is why
// index 0 carries that tag.
TEST(HandModelDumpTest, ShowsEveryFieldByNameAndWhetherTheModelIsReliable) {
  ResetHandModel();
  AddHandModelToStateDump();
  const Tiles dealt =
      Join({Times(Bai, 2),
            {Tiao(1), Tiao(2), Tiao(3), Tiao(4), Tiao(5), Tiao(6), Wan(1), Wan(2), Wan(3), Xi}});
  Feed(Then(Start(dealt), {Draw(kOwn, Fa), Operate(kOwn, OpPeng, Bai)}));
  const QJsonObject hand = CollectState()["myHand"].toObject();
  // QJsonObject returns its keys sorted, with capitals before small letters, so reliable comes
  // last and a new field has to be added at its sorted place.
  EXPECT_EQ(hand.keys(), QStringList({"CurTile", "FirstTurn", "Hun1", "Hun2", "HunOut", "JustDraw",
                                      "JustGang", "JustPeng", "LastPeng", "Peng", "PengNum", "Tile",
                                      "TileNum", "reliable"}));
  const QJsonArray tiles = hand["Tile"].toArray();
  ASSERT_EQ(tiles.size(), kHandEntries);
  EXPECT_EQ(tiles[0].toInt(), kLaidOutTag + Bai);
  EXPECT_EQ(tiles[12].toInt(), kConcealedTag + Fa);
  EXPECT_EQ(tiles[13].toInt(), kLaidOutTag + Bai);
  EXPECT_EQ(tiles[14].toInt(), 0);
  EXPECT_EQ(hand["TileNum"].toInt(), 14);
  EXPECT_EQ(hand["Peng"].toArray(), QJsonArray({Bai, 0, 0, 0}));
  EXPECT_EQ(hand["PengNum"].toInt(), 1);
  EXPECT_EQ(hand["LastPeng"].toInt(), Bai);
  EXPECT_EQ(hand["JustPeng"].toInt(), -1);
  EXPECT_EQ(hand["JustDraw"].toInt(), -1);
  EXPECT_EQ(hand["FirstTurn"].toInt(), -1);
  // Start names Dong and Nan as the wild tiles, and they have to arrive here in that order.
  EXPECT_EQ(hand["Hun1"].toInt(), Dong);
  EXPECT_EQ(hand["Hun2"].toInt(), Nan);
  EXPECT_EQ(hand["CurTile"].toInt(), kConcealedTag + Fa);
  EXPECT_TRUE(hand["reliable"].toBool());
  // Set directly, to show that each CollectState call reads the current flag.
  myHandReliable = false;
  EXPECT_FALSE(CollectState()["myHand"].toObject()["reliable"].toBool());
}

}  // namespace
}  // namespace morvast::testing
