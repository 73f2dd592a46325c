// The showdown as the whole program shows it: the other seats' tiles revealed four a frame, the
// table laid face up once the third seat is complete, and the winner's last tile and the centre
// tile beside a winner one tile short.
#include <QJsonArray>
#include <optional>

#include "testkit/server/play_frames.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

using testkit::DiscardFrame;
using testkit::DrawFrame;
using testkit::ServerFrame;
using testkit::ShowHandFrame;
using Tiles = std::vector<int>;

// The revealed tiles in the order they are stored, and the seats' hands laid out.
const Tiles kRightTiles{0x23, 0x22, 0x21, 0x17, 0x16, 0x15, 0x14,
                        0x13, 0x12, 0x11, 0x89, 0x88, 0x87};
// The same thirteen tiles as they must lie from slot 4 on: groups with the higher upper hex digit
// come first, and tiles rise within a group.
const Tiles kRightSorted{0x87, 0x88, 0x89, 0x21, 0x22, 0x23, 0x11,
                         0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
const Tiles kOppositeTiles{0x49, 0x48, 0x47, 0x44, 0x43, 0x42, 0x41,
                           0x29, 0x28, 0x27, 0x26, 0x25, 0x24};
const Tiles kOppositeSorted{0x41, 0x42, 0x43, 0x44, 0x47, 0x48, 0x49,
                            0x24, 0x25, 0x26, 0x27, 0x28, 0x29};
// The opposite hand as the winner's: 0x24, the last tile revealed, stays at the end instead of
// moving to its sorted place before 0x25.
const Tiles kOppositeWinner{0x41, 0x42, 0x43, 0x44, 0x47, 0x48, 0x49,
                            0x25, 0x26, 0x27, 0x28, 0x29, 0x24};
const Tiles kLeftTiles{0x86, 0x85, 0x84, 0x83, 0x82, 0x81, 0x29,
                       0x28, 0x27, 0x17, 0x16, 0x15, 0x14, 0x13};
// Thirteen tiles: the 0x13 that ends the stored list is sent only when the left seat holds
// fourteen.
const Tiles kLeftSorted{0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x27,
                        0x28, 0x29, 0x14, 0x15, 0x16, 0x17};
// With fourteen tiles the first thirteen are sorted and the last revealed, 0x13, stays behind them
// in slot 17.
const Tiles kLeftWinner{0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x27,
                        0x28, 0x29, 0x14, 0x15, 0x16, 0x17, 0x13};

// Tiles `from` .. `to` - 1 in frames of four, each frame's value(3) stored first.
std::vector<ServerFrame> RevealFrames(std::uint8_t seat, const Tiles& tiles, std::size_t from,
                                      std::size_t to) {
  std::vector<ServerFrame> frames;
  for (std::size_t i = from; i < to; i += 4) {
    // Zeroed because the last frame may be short. Tiles 4 to 12 make frames of 4, 4 and 1, the
    // last being {0, 0, 0, tile}, and a 0 is not stored.
    std::array<std::uint8_t, 4> values{};
    for (std::size_t k = 0; k < 4 && i + k < to; ++k)
      values.at(3 - k) = static_cast<std::uint8_t>(tiles.at(i + k));
    frames.push_back(ShowHandFrame(seat, values));
  }
  return frames;
}

// Reads the slots from 4 up, where a hand begins, so a count of 14 ends at slot 17.
Tiles SeatTiles(const QJsonObject& dump, int pos, int count) {
  Tiles tiles;
  for (int slot = 4; slot < 4 + count; ++slot) tiles.push_back(SlotTile(dump, pos, slot));
  return tiles;
}

// The dump has rows for positions 1 to 3 only, hence pos - 1; the own seat, position 0, must not
// be asked for. Unfilled entries of a row read 0.
Tiles Revealed(const QJsonObject& dump, int pos) {
  Tiles tiles;
  for (const QJsonValue& tile : Hand(dump).value("revealedTiles").toArray().at(pos - 1).toArray())
    tiles.push_back(tile.toInt());
  return tiles;
}

// One way for the hand to end and the table it must leave. leftCount has to match what the left
// seat holds after play: 13, or 14 when it has just drawn. beside is set only where the winner
// holds 13 and the centre tile goes next to that hand.
struct ShowdownCase {
  const char* name;
  std::vector<ServerFrame> play;  // after the own discard of 0x12
  int winnerPos;
  std::size_t leftCount;
  Tiles opposite, left;
  std::optional<Box> beside;
};

TEST_F(PlayRun, TheShowdownLaysEveryHandFaceUpOnceTheThirdSeatIsComplete) {
  SeatTable();
  if (HasFatalFailure()) return;
  const ShowdownCase cases[] = {
      {"the opposite seat wins on the own discard with 13",
       {testkit::OperateFrame(kOpposite, testkit::kWin)},
       2,
       13,
       kOppositeWinner,
       kLeftSorted,
       Box{225, 122, 36, 39}},
      {"the left seat wins on its own draw with 14",
       {DrawFrame(kRight), DiscardFrame(kRight, 0x31), DrawFrame(kOpposite),
        DiscardFrame(kOpposite, 0x32), DrawFrame(kLeft),
        testkit::OperateFrame(kLeft, testkit::kWin)},
       1,
       14,
       kOppositeSorted,
       kLeftWinner,
       std::nullopt},
      {"no winner", {}, -1, 13, kOppositeSorted, kLeftSorted, std::nullopt},
  };
  // The cases share one running client, so each deal must also clear what the hand before it left.
  // The last case shows this: it expects winnerPos -1 after two hands that had a winner.
  for (const ShowdownCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartAndDeal(kOwn);
    // One draw each takes the twelve dealt tiles to thirteen. The own second draw, 0x12, is
    // discarded at once and becomes the centre tile.
    SendAll({DrawFrame(kOwn, 0x11), DrawFrame(kRight), DrawFrame(kOpposite), DrawFrame(kLeft),
             DrawFrame(kOwn, 0x12), DiscardFrame(kOwn, 0x12)});
    QJsonObject dump = SendAll(c.play);
    EXPECT_EQ(HandValue(dump, "winnerPos"), c.winnerPos);
    const QJsonObject played = dump;
    const int centre = HandValue(played, "outImage");

    // Four, four, four and one tiles, value(3) first; a frame of the own seat changes nothing.
    dump = Send(RevealFrames(kRight, kRightTiles, 0, 4).front());
    EXPECT_EQ(Seat(dump, 3).value("HandNum").toInt(), 9);
    dump = SendAll(RevealFrames(kRight, kRightTiles, 4, 13));
    EXPECT_EQ(Seat(dump, 3).value("HandNum").toInt(), 0);
    // A row has 18 entries, so thirteen tiles are followed by five zeros.
    EXPECT_EQ(Revealed(dump, 3), Joined(kRightTiles, Tiles(5, 0)));
    const QJsonObject own = Send(ShowHandFrame(kOwn, {0x11, 0x11, 0x11, 0x11}));
    EXPECT_EQ(Seat(own, 0), Seat(dump, 0));
    EXPECT_EQ(Hand(own).value("revealedTiles"), Hand(dump).value("revealedTiles"));
    SendAll(RevealFrames(kOpposite, kOppositeTiles, 0, 13));
    // A 0 is no tile: the frame stores three.
    dump = Send(ShowHandFrame(
        kLeft, {static_cast<std::uint8_t>(kLeftTiles[2]), static_cast<std::uint8_t>(kLeftTiles[1]),
                0, static_cast<std::uint8_t>(kLeftTiles[0])}));
    EXPECT_EQ(Seat(dump, 1).value("HandNum").toInt(), static_cast<int>(c.leftCount) - 3);
    // Three tiles are stored already, so the rest starts at index 3: ten tiles as 4, 4, 2 or
    // eleven as 4, 4, 3. The last frame is held back to compare the table just before and just
    // after the third seat is complete.
    std::vector<ServerFrame> rest = RevealFrames(kLeft, kLeftTiles, 3, c.leftCount);
    const ServerFrame last = rest.back();
    rest.pop_back();
    const QJsonObject before = SendAll(rest);
    // The opposite hand is fully revealed by now but must keep its upright height of 50 until the
    // left seat is complete too.
    EXPECT_EQ(TileBox(before, SlotImage(before, 2, 4)).height, 50) << "not laid out yet";

    dump = Send(last);
    // The entry after the last tile is still 0, so nothing was stored beyond the count.
    EXPECT_EQ(Revealed(dump, 1).at(c.leftCount), 0);
    // Expected hands and face-up sizes: 45 by 35 at the two sides, 36 by 39 opposite. The right
    // seat wins in none of the cases, so its hand is always the sorted one.
    const struct {
      int pos;
      std::size_t count;
      const Tiles& laid;
      double width, height;
    } seats[] = {{1, c.leftCount, c.left, 45, 35},
                 {2, 13, c.opposite, 36, 39},
                 {3, 13, kRightSorted, 45, 35}};
    for (const auto& s : seats) {
      EXPECT_EQ(SeatTiles(dump, s.pos, static_cast<int>(s.count)), s.laid) << s.pos;
      for (int slot = 4; slot < 4 + static_cast<int>(s.count); ++slot) {
        const int image = SlotImage(dump, s.pos, slot);
        // Laying a tile down changes its size and picture but not its left and top, so the
        // expected box takes those from the earlier dump.
        const Box was = TileBox(before, image);
        EXPECT_EQ(TileBox(dump, image), (Box{was.left, was.top, s.width, s.height}))
            << s.pos << ", slot " << slot;
        EXPECT_EQ(TilePicture(dump, image), TileFace(s.pos, SlotTile(dump, s.pos, slot)))
            << s.pos << ", slot " << slot;
      }
    }
    // The own hand is back to thirteen tiles, slots 4 to 16. It changes to the faces of set 0,
    // where the dealt hand shows set 4, and does not move.
    for (int slot = 4; slot <= 16; ++slot) {
      const int image = SlotImage(dump, 0, slot);
      EXPECT_EQ(TilePicture(dump, image), TileFace(0, SlotTile(dump, 0, slot))) << "own " << slot;
      EXPECT_EQ(TileBox(dump, image), TileBox(before, image)) << "own " << slot;
    }
    // A winner with 13 tiles took the discard, so the centre image moves beside that hand and
    // takes the face of the winner's position. With 14 tiles, or without a winner, it stays where
    // play left it.
    if (c.beside) {
      EXPECT_EQ(TileBox(dump, centre), *c.beside);
      EXPECT_EQ(TilePicture(dump, centre), TileFace(c.winnerPos, HandValue(dump, "outTile")));
    } else {
      EXPECT_EQ(TileBox(dump, centre), TileBox(played, centre)) << "nothing beside";
    }
  }
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
