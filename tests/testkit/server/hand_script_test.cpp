// The hand script: a played hand walked frame by frame (its order, the own discard's fallback, the
// showdown's frames, no tile dealt more than four times), dispatched on a table until every other
// hand lies face up, and the player's waits against a plain loopback client, answered by the
// client's frame or by the fallback once the wait runs out.
#include "testkit/server/hand_script.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>
#include <map>
#include <set>

#include "ground/data.h"
#include "ground/main_form.h"
#include "table/seat_records.h"
#include "table/showdown.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"
#include "testkit/server/operation_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/wait_until.h"
#include "testkit/server/walked_client.h"
#include "testkit/session/deliver.h"
#include "testkit/session/play_table.h"
#include "testkit/session/script_delivery.h"

namespace {

using testkit::ServerFrame;

constexpr int kTimeoutMs = 5000;

struct Sent {
  std::uint16_t command;
  std::uint8_t seat;
  std::array<std::uint8_t, 4> values;  // the words' low bytes
  QByteArray bytes;
};

// The command is big-endian in bytes 2 and 3, the seat is byte 6, and the four words start at byte
// 8 with their high byte first, so their low bytes sit at 9, 11, 13 and 15. Each byte is made
// unsigned before the shift, since a plain char of 0x80 or more can be negative and would spoil
// the command.
Sent Decode(const QByteArray& bytes) {
  const auto at = [&](int i) { return static_cast<std::uint8_t>(bytes.at(i)); };
  return {static_cast<std::uint16_t>(at(2) << 8 | at(3)),
          at(6),
          {at(9), at(11), at(13), at(15)},
          bytes};
}

// The script walked with no client frame, or with the walked client's.
std::vector<Sent> Walk(const testkit::HandScript& script,
                       std::optional<testkit::WalkedClient> client = std::nullopt) {
  // The client comes by value, so each walk works on its own copy and one table row's client can
  // serve many hands. Both kinds of walk feed the same recorder in the order sent, and the whole
  // frame is kept for the fields that lie past the four words.
  std::vector<Sent> sent;
  const auto record = [&](const ServerFrame& f) { sent.push_back(Decode(f.Encode())); };
  if (client)
    client->Walk(script, record);
  else
    testkit::WalkScript(script, record);
  return sent;
}

// Seats are single-bit codes that play in the order 1, 2, 4, 8 and round again. With dealer 8 and
// six turns the last discard is seat 1's, so the win falls to seat 2.
TEST(PlayedHand, OpensDealsPlaysAndShowsDownInTurn) {
  const testkit::HandPlan plan{4, 8, 7, 6, 0, 0};
  const std::vector<Sent> sent = Walk(testkit::PlayedHand(plan));
  // The deal frame brings the own seat twelve tiles; a single draw for each seat makes thirteen,
  // and the fifth draw gives the dealer the fourteenth tile needed for the first discard.
  const std::vector<std::uint16_t> opening{16, 4, 14, 1, 5, 5, 5, 5, 5};
  ASSERT_GT(sent.size(), opening.size());
  std::vector<std::uint16_t> commands;
  for (const Sent& s : sent) commands.push_back(s.command);
  EXPECT_EQ(std::vector<std::uint16_t>(commands.begin(), commands.begin() + 9), opening);
  std::vector<std::uint8_t> singleDraws;
  for (std::size_t i = 4; i < 9; ++i) singleDraws.push_back(sent[i].seat);
  EXPECT_EQ(singleDraws, (std::vector<std::uint8_t>{8, 1, 2, 4, 8})) << "from the dealer on";

  // Turns 8, 1, 2, 4, 8, 1: the own turn offers a pass and discards the drawn tile.
  std::uint8_t ownDrawn = 0;
  std::vector<std::uint8_t> discarders;
  for (const Sent& s : sent) {
    // Each own draw overwrites the one before, so at the own discard this holds the tile of that
    // turn and not the thirteenth tile drawn in the opening.
    if (s.command == testkit::kDrawCommand && s.seat == 4) ownDrawn = s.values[3];
    // The client must not learn what another seat drew, so the tile word is 0 there.
    if (s.command == testkit::kDrawCommand && s.seat != 4) {
      EXPECT_EQ(s.values[3], 0);
    }
    if (s.command != testkit::kDiscardCommand) continue;
    discarders.push_back(s.seat);
    if (s.seat == 4) {
      EXPECT_EQ(s.values[3], ownDrawn);
    }
  }
  EXPECT_EQ(discarders, (std::vector<std::uint8_t>{8, 1, 2, 4, 8, 1}));
  const auto offer = std::find_if(
      sent.begin(), sent.end(), [](const Sent& s) { return s.command == testkit::kOfferCommand; });
  ASSERT_NE(offer, sent.end());
  EXPECT_EQ(offer->seat, 4);
  EXPECT_EQ(offer->values[0], testkit::kPass);

  // The win of the next seat (2), then the revealed tiles of seats 8, 1 (13) and 2 (its 14).
  const auto win = std::find_if(sent.begin(), sent.end(), [](const Sent& s) {
    return s.command == testkit::kOperateCommand;
  });
  ASSERT_NE(win, sent.end());
  EXPECT_EQ(win->seat, 2);
  EXPECT_EQ(win->values[0], testkit::kWin);
  std::map<std::uint8_t, std::vector<int>> shown;
  // Only shown hands may follow the win. A frame holds up to four tiles, with 0 in the places left
  // over, so counting the nonzero values gives 4, 4, 4, 1 for thirteen tiles and 4, 4, 4, 2 for
  // the winner's fourteen. The own seat 4 must not turn up in the map.
  for (auto it = win + 1; it != sent.end(); ++it) {
    ASSERT_EQ(it->command, testkit::kShowHandCommand);
    shown[it->seat].push_back(static_cast<int>(std::count_if(
        it->values.begin(), it->values.end(), [](std::uint8_t v) { return v != 0; })));
  }
  const std::vector<int> thirteen{4, 4, 4, 1};
  EXPECT_EQ(shown, (std::map<std::uint8_t, std::vector<int>>{
                       {8, thirteen}, {1, thirteen}, {2, {4, 4, 4, 2}}}));
}

// The tiles another seat's announced meld takes from its hand (the own seat's are dealt or
// drawn, counted there).
int MeldHandTiles(std::uint8_t op) {
  // A claimed discard is left out, as it is counted with its discard frame: a peng takes 2 and an
  // exposed kong 3. An added kong takes 1 because its peng already accounts for the other three. A
  // chi gives 0, since its two tiles differ and the callers read them from the frame.
  switch (op) {
    case testkit::kPeng:
      return 2;
    case testkit::kExposedKong:
      return 3;
    case testkit::kConcealedKong:
      return 4;
    case testkit::kAddedKong:
      return 1;
    default:
      return 0;
  }
}

TEST(PlayedHand, NoTileComesMoreThanFourTimes) {
  const struct {
    const char* name;
    testkit::HandScript script;
    std::optional<testkit::WalkedClient> client;
  } hands[] = {{"no turns", testkit::PlayedHand({4, 4, 3, 0, 0, 0}), std::nullopt},
               {"40 turns", testkit::PlayedHand({4, 4, 3, 40, 0, 0}), std::nullopt},
               {"own melds", testkit::OwnMeldsHand({4, 2, 3, 0, 0, 0}), std::nullopt},
               {"own melds claimed", testkit::OwnMeldsHand({4, 2, 3, 0, 0, 0}),
                testkit::WalkedClient(4, true, false)},
               {"other melds", testkit::OtherMeldsHand({4, 8, 3, 0, 0, 0}), std::nullopt}};
  for (const auto& hand : hands) {
    // Each tile is counted once, where its face becomes known: an own tile when dealt or drawn,
    // another seat's when discarded, melded or shown. Code 0 stands for a hidden tile or an empty
    // place and is left out.
    std::map<std::uint8_t, int> seen;
    const auto count = [&](std::uint8_t code, int n = 1) {
      if (code != 0) seen[code] += n;
    };
    for (const Sent& s : Walk(hand.script, hand.client)) {
      // The deal spreads each tile over two bytes from byte 16 on, the low digit first: a 6
      // followed by a 2 is tile 0x26.
      if (s.command == testkit::kDealCommand)
        for (int i = 0; i < 12; ++i)
          count(static_cast<std::uint8_t>(s.bytes.at(17 + 2 * i) << 4 | s.bytes.at(16 + 2 * i)));
      if (s.command == testkit::kShowHandCommand)
        for (std::uint8_t v : s.values) count(v);
      // The own discard is an own dealt or drawn tile again.
      if (s.command == testkit::kDrawCommand ||
          (s.command == testkit::kDiscardCommand && s.seat != 4))
        count(s.values[3]);
      if (s.command == testkit::kOperateCommand && s.seat != 4 && s.values[0] == testkit::kChi) {
        count(s.values[1]);
        count(s.values[2]);
      }
      // For a chi or a win the helper returns 0, so nothing is added here to the two chi tiles
      // counted just above.
      if (s.command == testkit::kOperateCommand && s.seat != 4)
        count(s.values[3], MeldHandTiles(s.values[0]));
    }
    for (const auto& [code, n] : seen) EXPECT_LE(n, 4) << hand.name << ", code " << int{code};
  }
}

// Every dealer and many walls, whatever the own seat's client replies: the hands never run out of
// tiles, the own seat announces only tiles it holds, taken by the meld, and discards only tiles it
// holds; the own melds are offered and laid out as claimed.
TEST(MeldedHands, HoldTheirTilesForEveryDealerAndWall) {
  using Ops = std::vector<std::uint8_t>;
  const struct {
    const char* name;
    testkit::HandScript (*hand)(const testkit::HandPlan&);
    std::optional<testkit::WalkedClient> client;
    std::optional<std::size_t> ownLeft;
    // Each offer is a sum of operation bits, with 1 for the pass: 33 adds a concealed kong (32), 5
    // a chi (4), 9 a peng (8), 25 a peng and an exposed kong (8 + 16), 65 an added kong (64). A
    // concealed kong that is not claimed is offered again, hence 33 three times without a reply
    // and once when claimed.
    std::optional<Ops> offers;  // the own offers of more than a pass
    // One 64 is announced without having been offered: it comes even in the row with no reply, and
    // the claiming row has two of them against a single offer of 65. The 128 at the end is the
    // win.
    std::optional<Ops> ownOps;  // the own operations announced
  } hands[] = {
      {"own melds, no reply", testkit::OwnMeldsHand, std::nullopt, 13, Ops{33, 5, 33, 9, 25, 33},
       Ops{64, 128}},
      {"own melds, every claim", testkit::OwnMeldsHand, testkit::WalkedClient(4, true, false), 1,
       Ops{33, 5, 9, 25, 65}, Ops{32, 4, 8, 64, 16, 64, 128}},
      {"own melds, claims and the lowest tile discarded", testkit::OwnMeldsHand,
       testkit::WalkedClient(4, true, true), std::nullopt, std::nullopt, std::nullopt},
      // Four copies dealt by chance are offered as a kong.
      {"other melds", testkit::OtherMeldsHand, std::nullopt, 13, std::nullopt, Ops{}},
      {"other melds, the lowest tile discarded", testkit::OtherMeldsHand,
       testkit::WalkedClient(4, true, true), std::nullopt, std::nullopt, std::nullopt}};
  for (const auto& hand : hands) {
    for (std::uint8_t dealer : {1, 2, 4, 8}) {
      for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(::testing::Message()
                     << hand.name << ", dealer " << int{dealer} << ", seed " << seed);
        std::vector<Sent> sent;
        ASSERT_NO_THROW(
            sent = Walk(hand.hand({.ownSeat = 4, .dealer = dealer, .seed = seed}), hand.client));
        std::multiset<std::uint8_t> own;
        Ops offers, ownOps;
        for (const Sent& s : sent) {
          // The deal is read before the frames of other seats are skipped, because its twelve
          // tiles are the own seat's whatever seat the frame carries.
          if (s.command == testkit::kDealCommand)
            for (int i = 0; i < 12; ++i)
              own.insert(
                  static_cast<std::uint8_t>(s.bytes.at(17 + 2 * i) << 4 | s.bytes.at(16 + 2 * i)));
          if (s.seat != 4) continue;
          if (s.command == testkit::kOfferCommand && s.values[0] != testkit::kPass)
            offers.push_back(s.values[0]);
          if (s.command == testkit::kOperateCommand) ownOps.push_back(s.values[0]);
          if (s.command == testkit::kDrawCommand) own.insert(s.values[3]);
          // What the frame takes out of the own hand: the one tile discarded, the two tiles a chi
          // names, or equal copies for the other melds. An exposed kong of 0x16 takes three
          // copies, the fourth being the discard it claimed.
          std::vector<std::uint8_t> taken;
          if (s.command == testkit::kDiscardCommand) taken = {s.values[3]};
          if (s.command == testkit::kOperateCommand && s.values[0] == testkit::kChi)
            taken = {s.values[1], s.values[2]};
          if (s.command == testkit::kOperateCommand && s.values[0] != testkit::kChi)
            taken.assign(static_cast<std::size_t>(MeldHandTiles(s.values[0])), s.values[3]);
          for (std::uint8_t tile : taken) {
            // Erasing through the iterator removes one copy. Erasing by value would remove every
            // equal tile, and a later discard of a copy still held would then fail the check.
            const auto held = own.find(tile);
            ASSERT_NE(held, own.end()) << "command " << s.command << ", tile " << int{tile};
            own.erase(held);
          }
        }
        // An expectation left out falls back to the actual value, so it is not checked. Four melds
        // leave 1 tile of thirteen, because a draw makes up for the extra tile of each kong.
        EXPECT_EQ(own.size(), hand.ownLeft.value_or(own.size()));
        EXPECT_EQ(offers, hand.offers.value_or(offers));
        EXPECT_EQ(ownOps, hand.ownOps.value_or(ownOps));
      }
    }
  }
}

// A client whose replies come within the server's wait only now and then (every other wait, or
// every third, is let run out): the own melds' plan never runs short, whatever was granted.
TEST(MeldedHands, HoldTogetherWhenRepliesComeLate) {
  for (const bool discards : {false, true})
    for (const unsigned every : {2u, 3u})
      for (std::uint8_t dealer : {1, 2, 4, 8})
        for (unsigned seed = 1; seed <= 50; ++seed) {
          SCOPED_TRACE(::testing::Message() << "every " << every << ", discards " << discards
                                            << ", dealer " << int{dealer} << ", seed " << seed);
          testkit::WalkedClient client(4, true, discards);
          unsigned waits = 0;
          // The client is shown every frame, as its replies depend on them. A wait that is let run
          // out returns no frame and does not ask the client: with 2, waits 1, 3 and 5 are
          // answered while 2, 4 and 6 run out. The client and the counter start anew for each
          // hand, so one seed gives the same result whatever ran before it.
          EXPECT_NO_THROW(testkit::WalkScript(
              testkit::OwnMeldsHand({.ownSeat = 4, .dealer = dealer, .seed = seed}),
              [&](const ServerFrame& frame) { client.Saw(frame); },
              [&](std::uint16_t command) -> std::optional<testkit::ClientFrame> {
                if (++waits % every == 0) return std::nullopt;
                return client.Reply(command);
              }));
        }
}

// The hand dispatched on a table with the own account at seat code 4 (seats 4, 2, 1, 8 by place),
// the own seat dealing; the number of turns decides the winner.
struct Winner {
  const char* name;
  // Play goes 4, 8, 1, 2 from the own seat, and the seat after the last turn wins: 4 turns come
  // back to seat 4 (place 0), 5 give seat 8 (place 3), 6 seat 1 (place 2) and 7 seat 2 (place 1).
  int turns;
  long pos;
};
// GoogleTest finds this through the type's namespace and prints the row's name in place of its raw
// bytes.
void PrintTo(const Winner& w, std::ostream* out) { *out << w.name; }

class PlayedHandOnTheTable : public ::testing::TestWithParam<Winner> {
 protected:
  // GoogleTest builds a new fixture for each row, so no hand sees the table another one left, and
  // the table stands before the test body delivers a frame.
  morvast::testing::PlayTable table_;
};

TEST_P(PlayedHandOnTheTable, EndsWithEveryOtherHandRevealedAndFaceUp) {
  using morvast::custom;
  morvast::testing::DeliverScript(testkit::PlayedHand({4, 4, 11, GetParam().turns, 0, 0}));
  // Fatal on a mismatch, since the number of tiles expected below depends on who won.
  ASSERT_EQ(morvast::winnerPos, GetParam().pos);
  // The own hand at place 0 gets no showdown frames, so only the other three are looked at. Their
  // concealed count falls to 0, and the revealed tiles fill the slots from HandStart on.
  for (long pos = 1; pos <= 3; ++pos) {
    SCOPED_TRACE(pos);
    const morvast::SeatInfo& seat = custom(pos);
    EXPECT_EQ(seat.HandNum, 0);
    const int held = pos == morvast::winnerPos ? 14 : 13;
    ASSERT_EQ(morvast::RevealedCount(pos), held) << "every tile the seat holds";
    for (long slot = seat.HandStart; slot < seat.HandStart + held; ++slot) {
      const ui::Image& tile = morvast::testing::Tile(seat.Slot(slot).Image);
      const auto face =
          morvast::StandingFace(static_cast<morvast::TileView>(pos), seat.Slot(slot).Tile);
      EXPECT_EQ(morvast::testing::PictureId(tile), morvast::ResTile(face).toInt()) << slot;
      EXPECT_EQ(tile.Width, morvast::tileW(pos)) << slot;
      EXPECT_EQ(tile.Height, morvast::tileH(pos)) << slot;
    }
  }
  // The loop compares the tiles with the size functions themselves, which would also agree if the
  // sizes used during play were still in force. This ties one of them to the showdown's own table.
  EXPECT_EQ(morvast::tileH(2), morvast::kShowdownTileSizes.height[2]) << "the showdown's size set";
}

INSTANTIATE_TEST_SUITE_P(Winners, PlayedHandOnTheTable,
                         ::testing::Values(Winner{"Own", 4, 0}, Winner{"Right", 5, 3},
                                           Winner{"Opposite", 6, 2}, Winner{"Left", 7, 1}),
                         [](const ::testing::TestParamInfo<Winner>& row) {
                           return std::string(row.param.name);
                         });

// A melded hand dispatched on the table: each seat's melds by place (own, left, opposite, right)
// in the slots' states and the kong record, the own hand closed up, every other hand revealed.
struct MeldedCase {
  const char* name;
  testkit::HandScript (*hand)(const testkit::HandPlan&);
  std::uint8_t dealer;
  long winner;
  std::array<int, 4> melds;
  std::array<int, 4> redAside;              // ExtraZhongNum
  // A red tile set aside counts as an added kong without being a meld. The right seat of the last
  // row shows it: one meld and one tile aside give {0, 2, 0}.
  std::array<std::array<int, 3>, 4> kongs;  // gangRec: exposed, added, concealed
  std::vector<std::int16_t> ownStates;      // slots 1..12 (1 concealed)
};
void PrintTo(const MeldedCase& c, std::ostream* out) { *out << c.name; }

class MeldedHandOnTheTable : public ::testing::TestWithParam<MeldedCase> {
 protected:
  morvast::testing::PlayTable table_;
};

TEST_P(MeldedHandOnTheTable, LaysOutEveryMeldAndEndsWithEveryOtherHandRevealed) {
  using morvast::custom;
  const MeldedCase& c = GetParam();
  morvast::testing::DeliverScript(c.hand({.ownSeat = 4, .dealer = c.dealer, .seed = 5}), true);
  EXPECT_EQ(morvast::winnerPos, c.winner);
  int kongs = 0;
  for (long pos = 0; pos <= 3; ++pos) {
    SCOPED_TRACE(pos);
    const morvast::SeatInfo& seat = custom(pos);
    // Every meld takes three slots, a kong included. The own MeldEnd stops one short of HandStart,
    // while for the other seats the two are equal: four own melds give 15 and 16, one meld at
    // place 1 gives 7 and 7.
    const int first = pos == 0 ? 3 : 4;
    EXPECT_EQ(seat.MeldEnd, first + 3 * c.melds[pos]);
    EXPECT_EQ(seat.HandStart, 4 + 3 * c.melds[pos]);
    EXPECT_EQ(seat.ExtraZhongNum, c.redAside[pos]);
    // The record keeps nine entries for each kind of kong, the first of them being the count:
    // entry 0 for exposed, 9 for added and 18 for concealed ones.
    for (int block = 0; block < 3; ++block) {
      EXPECT_EQ(morvast::gangRec(pos, 9 * block), c.kongs[pos][block]) << "block " << block;
      kongs += c.kongs[pos][block];
    }
    if (pos == 0) continue;
    EXPECT_EQ(seat.HandNum, 0);
    // Each meld lowers the count by three, as a kong's fourth tile is made up by a draw. The
    // winner has no extra tile here, unlike in the plain hand: place 1 wins with two melds and
    // shows 13 - 6 = 7.
    EXPECT_EQ(morvast::RevealedCount(pos), 13 - 3 * c.melds[pos]) << "every tile it holds";
  }
  // The table's total must equal the sum over the places: 4 + 1 = 5 in the rows with own melds, 1
  // + 1 + 2 = 4 in the last.
  EXPECT_EQ(morvast::gangCount, kongs);
  std::vector<std::int16_t> ownStates;
  // Four melds of three slots fill 1 to 12. With no own meld the hand starts at slot 4, so slots 1
  // to 3 stay 0 and the others read 1.
  for (long k = 1; k <= 12; ++k) ownStates.push_back(custom(0).Slot(k).State);
  EXPECT_EQ(ownStates, c.ownStates);
  if (c.melds[0] == 4) {
    EXPECT_EQ(custom(0).HandNum, 1) << "one tile left";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hands, MeldedHandOnTheTable,
    ::testing::Values(MeldedCase{"OwnMeldsOwnDeal",
                                 testkit::OwnMeldsHand,
                                 4,
                                 0,
                                 {4, 1, 1, 0},
                                 {1, 0, 0, 0},
                                 {{{1, 2, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
                                 {5, 5, 5, 2, 2, 2, 3, 3, 3, 4, 4, 4}},
                      MeldedCase{"OwnMeldsRightDeals",
                                 testkit::OwnMeldsHand,
                                 8,
                                 0,
                                 {4, 1, 1, 0},
                                 {1, 0, 0, 0},
                                 {{{1, 2, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
                                 {5, 5, 5, 2, 2, 2, 3, 3, 3, 4, 4, 4}},
                      MeldedCase{"OtherMeldsLeftDeals",
                                 testkit::OtherMeldsHand,
                                 2,
                                 1,
                                 {0, 2, 1, 1},
                                 {0, 0, 0, 1},
                                 {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 2, 0}}},
                                 {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<MeldedCase>& row) { return std::string(row.param.name); });

class ScriptPlayerTest : public ::testing::Test {
 protected:
  // The port is asked for after Listen, and the test goes on only when the server has taken the
  // connection, as a frame sent earlier would have no receiver. A fatal failure here keeps the
  // test body from running.
  void SetUp() override {
    ASSERT_TRUE(server_.Listen());
    client_.connectToHost(QHostAddress::LocalHost, server_.Port());
    ASSERT_TRUE(server_.WaitForConnection(1, kTimeoutMs));
  }
  // The frames the client got, once `count` came.
  std::vector<Sent> Received(std::size_t count) {
    QByteArray bytes;
    // TCP may split or join frames, so bytes are gathered until enough have come and are then cut
    // at the frame size. Frames beyond the count are returned too, which lets a caller's size
    // check catch one sent too early; after a timeout the result is shorter.
    testkit::WaitUntil(
        [&] {
          bytes += client_.readAll();
          return bytes.size() >= static_cast<qsizetype>(count) * testkit::kFrameSize;
        },
        kTimeoutMs);
    std::vector<Sent> frames;
    for (qsizetype at = 0; at + testkit::kFrameSize <= bytes.size(); at += testkit::kFrameSize)
      frames.push_back(Decode(bytes.mid(at, testkit::kFrameSize)));
    return frames;
  }

  testkit::FakeServer server_;
  QTcpSocket client_;
};

TEST_F(ScriptPlayerTest, AWaitIsAnsweredByTheClientsFrameOrByTheFallback) {
  server_.UseRollingToken(0x0100);
  const struct {
    const char* name;
    bool clientDiscards;
    int tokenBehind;  // the discard's token against that of the draw before the wait
    std::uint8_t announced;
  } cases[] = {{"the client's discard", true, 0, 0x45},
               {"the wait ran out", false, 0, 0x19},
               {"a discard sent before the client took the draw", true, 1, 0x19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops what the case before may have left unread, which would otherwise be taken for this
    // case's first frame.
    client_.readAll();
    testkit::HandScript script;
    // The cases that end in the fallback wait only 300 ms, the outdated discard among them, since
    // it must not end the wait. The answer keeps the word's low byte, so 0x4045 becomes 0x45
    // against the fallback's 0x19. The draw for seat 8 shows that play goes on after the answer's
    // own frame.
    script.Send(testkit::DrawFrame(4, 0x19))
        .Wait(testkit::kDiscardCommand, c.clientDiscards && c.tokenBehind == 0 ? kTimeoutMs : 300,
              [](const std::optional<testkit::ClientFrame>& came) {
                const auto tile = static_cast<std::uint8_t>(came ? came->words[3] & 0xFF : 0x19);
                return testkit::HandScript().Send(testkit::DiscardFrame(4, tile));
              })
        .Pause(10)
        .Send(testkit::DrawFrame(8));
    // Declared before the player, whose callback writes to it, so that it outlives the player.
    bool finished = false;
    testkit::ScriptPlayer player(server_, script, [&] { finished = true; });
    player.Start();
    ASSERT_EQ(Received(1).size(), 1u) << "the draw goes out before the wait";
    if (c.clientDiscards) {
      // Read once the draw has arrived, so it is the draw's token. The bytes are joined before the
      // subtraction to let a borrow reach the high byte: 0x0100 less 1 is 0x00FF.
      const auto token = static_cast<std::uint16_t>(
          (server_.LastToken()[0] << 8 | server_.LastToken()[1]) - c.tokenBehind);
      client_.write(
          ServerFrame(testkit::kDiscardCommand)
              .Seat(4)
              .Word(3, 0x4045)
              .Token(static_cast<std::uint8_t>(token >> 8), static_cast<std::uint8_t>(token & 0xFF))
              .Encode());
      client_.flush();
    }
    ASSERT_TRUE(testkit::WaitUntil([&] { return finished; }, kTimeoutMs));
    EXPECT_TRUE(player.Done());
    const std::vector<Sent> got = Received(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].command, testkit::kDiscardCommand);
    EXPECT_EQ(got[0].values[3], c.announced);
    EXPECT_EQ(got[1].command, testkit::kDrawCommand);
    EXPECT_EQ(got[1].seat, 8);
  }
}

// A reply and a discard sent together: the answer's own wait, which starts only after the first
// answer, still takes the discard that came with the reply.
TEST_F(ScriptPlayerTest, AnAnswersWaitTakesAFrameThatCameWithTheFirst) {
  // The inner wait does not exist until the first one is answered, and it lasts only 50 ms. Its
  // fallback announces 0x19, so 0x45 can come only from the client's frame.
  testkit::HandScript script;
  script.Send(testkit::OfferFrame(4, testkit::kPass, 8))
      .Wait(testkit::kOperateCommand, kTimeoutMs, [](const std::optional<testkit::ClientFrame>&) {
        return testkit::HandScript().Wait(
            testkit::kDiscardCommand, 50, [](const std::optional<testkit::ClientFrame>& came) {
              const auto tile = static_cast<std::uint8_t>(came ? came->words[3] & 0xFF : 0x19);
              return testkit::HandScript().Send(testkit::DiscardFrame(4, tile));
            });
      });
  bool finished = false;
  testkit::ScriptPlayer player(server_, script, [&] { finished = true; });
  player.Start();
  ASSERT_EQ(Received(1).size(), 1u);
  // Both frames go out in one write, so the discard can reach the server while the script still
  // waits for the reply and has to be kept until it is asked for.
  client_.write(ServerFrame(testkit::kOperateCommand).Seat(4).Word(0, 1).Encode() +
                ServerFrame(testkit::kDiscardCommand).Seat(4).Word(3, 0x4045).Encode());
  client_.flush();
  ASSERT_TRUE(testkit::WaitUntil([&] { return finished; }, kTimeoutMs));
  const std::vector<Sent> got = Received(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].command, testkit::kDiscardCommand);
  EXPECT_EQ(got[0].values[3], 0x45) << "the client's discard, not the fallback";
}

// A later step is made only when play reaches it: after the wait before it was answered.
TEST_F(ScriptPlayerTest, ALaterStepIsMadeWhenPlayReachesIt) {
  // Both lambdas hold this by reference, so it must outlive the player. A last step made together
  // with the script would announce this 0x19 and not the tile the wait brings.
  std::uint8_t tile = 0x19;
  testkit::HandScript script;
  script.Send(testkit::OfferFrame(4, testkit::kPass, 8))
      .Wait(testkit::kDiscardCommand, kTimeoutMs,
            [&tile](const std::optional<testkit::ClientFrame>& came) {
              if (came) tile = static_cast<std::uint8_t>(came->words[3] & 0xFF);
              // An empty script adds no frame, so the changed tile is all this wait leaves behind.
              return testkit::HandScript();
            })
      .Then([&tile] { return testkit::HandScript().Send(testkit::DiscardFrame(4, tile)); });
  bool finished = false;
  testkit::ScriptPlayer player(server_, script, [&] { finished = true; });
  player.Start();
  ASSERT_EQ(Received(1).size(), 1u);
  client_.write(ServerFrame(testkit::kDiscardCommand).Seat(4).Word(3, 0x4045).Encode());
  client_.flush();
  ASSERT_TRUE(testkit::WaitUntil([&] { return finished; }, kTimeoutMs));
  const std::vector<Sent> got = Received(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].values[3], 0x45) << "made after the wait's answer";
}

}  // namespace
