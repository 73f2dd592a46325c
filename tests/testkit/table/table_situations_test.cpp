// Made hands at the rules table: who may claim a discard and which claim wins, a kong's
// replacement draw from the wall end and the win after it, a drawn hand, no win after a discarded
// wild tile, a move the client may not make answered as its expiry would, also when the
// client's answers come to the table's script, and the stand-in for a seat that does not answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "testkit/server/chat_frames.h"
#include "testkit/server/hand_script.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/operation_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/settlement_frames.h"
#include "testkit/table/table.h"
#include "testkit/table/table_play.h"
#include "testkit/table/tiles.h"

namespace {

using testkit::Action;
using testkit::Move;
using testkit::Table;
using Tiles = std::vector<std::uint8_t>;

constexpr std::uint8_t kOwn = 4;
constexpr std::array<std::uint8_t, 6> kDice{3, 4, 2, 5, 2, 3};
constexpr std::uint8_t kTurned = 0x17;  // 白: the wild tile is 东
constexpr std::uint8_t kWild = 0x11;

// Thirteen tiles that pair with nothing, none of 万2 to 万7, 东 南 西 北 or 白; its last two give
// way to the tiles a case deals.
const Tiles kLoose{0x21, 0x24, 0x27, 0x41, 0x48, 0x81, 0x84, 0x87, 0x29, 0x89, 0x49, 0x15, 0x16};

// `loose` with `tiles` in place of its last ones.
Tiles With(const Tiles& tiles, const Tiles& loose = kLoose) {
  Tiles hand(loose.begin(), loose.end() - static_cast<std::ptrdiff_t>(tiles.size()));
  hand.insert(hand.end(), tiles.begin(), tiles.end());
  return hand;
}

struct MadeHand {
  std::uint8_t dealer = kOwn;
  std::map<std::uint8_t, Tiles> hands;  // 13 tiles each, the dealer 14
  Tiles draws;                          // the front draws after the deal
  Tiles end;                            // the replacement draws
};

// The wall that deals the made hands: three rounds of four from the own seat on, then one tile
// for each seat from the dealer on and the dealer's fourteenth.
testkit::TableSetup MadeSetup(const MadeHand& made) {
  Tiles front;
  for (int round = 0; round < 3; ++round) {
    std::uint8_t seat = kOwn;
    for (int k = 0; k < 4; ++k, seat = testkit::NextSeat(seat)) {
      const Tiles& hand = made.hands.at(seat);
      front.insert(front.end(), hand.begin() + 4 * round, hand.begin() + 4 * round + 4);
    }
  }
  std::uint8_t seat = made.dealer;
  for (int k = 0; k < 4; ++k, seat = testkit::NextSeat(seat))
    front.push_back(made.hands.at(seat).at(12));
  front.push_back(made.hands.at(made.dealer).at(13));
  front.insert(front.end(), made.draws.begin(), made.draws.end());
  const int dealerPos = testkit::DealerPos(kOwn, made.dealer);
  return {.ownSeat = kOwn,
          .dealer = made.dealer,
          .dice = kDice,
          .tiles = testkit::Wall::Arranged(dealerPos, kDice, front, made.end, kTurned)};
}

Table Made(const MadeHand& made) { return Table(MadeSetup(made)); }

bool Offers(const Table& table, std::uint8_t seat, const Action& action) {
  const std::vector<Action> options = table.Options(seat);
  return std::find(options.begin(), options.end(), action) != options.end();
}

struct Frame {
  int command;
  std::uint8_t seat;
  std::array<std::uint8_t, 4> value;
};

std::vector<Frame> Read(Table& table) {
  std::vector<Frame> frames;
  for (const testkit::ServerFrame& built : table.TakeFrames()) {
    const QByteArray b = built.Encode();
    const auto at = [&](int i) { return static_cast<std::uint8_t>(b.at(i)); };
    frames.push_back({at(2) * 256 + at(3),
                      static_cast<std::uint8_t>(at(6) & 0x0F),
                      {at(9), at(11), at(13), at(15)}});
  }
  return frames;
}

// The dealer (the own seat) discards `discard`; seats 8 (its next), 1 and 2 hold the tiles given.
MadeHand DiscardTo(std::uint8_t discard, const std::map<std::uint8_t, Tiles>& held) {
  MadeHand made;
  made.hands[kOwn] = With({}, kLoose);
  made.hands[kOwn].push_back(discard);
  for (const std::uint8_t seat : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{8}})
    made.hands[seat] = held.count(seat) != 0 ? With(held.at(seat)) : kLoose;
  return made;
}

TEST(TableSituations, OnlyTheDiscardersNextSeatMayChi) {
  const struct {
    const char* name;
    std::uint8_t discard;
    std::uint8_t holder;
    Tiles held;
    bool chi;
  } cases[] = {
      {"the next seat", 0x45, 8, {0x44, 0x46}, true},
      {"the opposite seat", 0x45, 1, {0x44, 0x46}, false},
      {"the seat before", 0x45, 2, {0x44, 0x46}, false},
      {"honours make no run", 0x13, 8, {0x12, 0x14}, false},
  };
  for (const auto& c : cases) {
    Table table = Made(DiscardTo(c.discard, {{c.holder, c.held}}));
    table.Act(kOwn, {Move::Discard, c.discard});
    const std::uint8_t low = c.discard == 0x45 ? 0x44 : 0x12;
    EXPECT_EQ(Offers(table, c.holder, {Move::Chi, low}), c.chi) << c.name;
    if (!c.chi) {
      EXPECT_EQ(table.CurrentPhase(), Table::Phase::Turn) << c.name << ": nobody to ask";
    }
  }
}

TEST(TableSituations, AKongBeforeAPengBeforeAChi) {
  const struct {
    const char* name;
    Tiles byOpposite;  // seat 1
    Action opposite;
    Action next;  // seat 8: a chi of 万4 万6
    std::uint8_t claimer;
    int op;
  } cases[] = {
      {"peng over chi", {0x45, 0x45}, {Move::Peng, 0x45}, {Move::Chi, 0x44}, 1, testkit::kPeng},
      {"kong over chi",
       {0x45, 0x45, 0x45},
       {Move::ExposedKong, 0x45},
       {Move::Chi, 0x44},
       1,
       testkit::kExposedKong},
      {"chi when the peng passes", {0x45, 0x45}, {Move::Pass}, {Move::Chi, 0x44}, 8, testkit::kChi},
  };
  for (const auto& c : cases) {
    Table table = Made(DiscardTo(0x45, {{1, c.byOpposite}, {8, {0x44, 0x46}}}));
    table.Act(kOwn, {Move::Discard, 0x45});
    Read(table);
    table.Act(8, c.next);
    table.Act(1, c.opposite);
    const std::vector<Frame> frames = Read(table);
    ASSERT_FALSE(frames.empty()) << c.name;
    EXPECT_EQ(frames[0].command, testkit::kOperateCommand) << c.name;
    EXPECT_EQ(frames[0].seat, c.claimer) << c.name;
    EXPECT_EQ(frames[0].value[0], c.op) << c.name;
    EXPECT_EQ(table.TurnSeat(), c.claimer) << c.name;
    // A kong draws its replacement; a peng or a chi goes straight to the discard.
    const bool drew = frames.size() > 1 && frames[1].command == testkit::kDrawCommand;
    EXPECT_EQ(drew, c.op == testkit::kExposedKong) << c.name;
  }
}

// kLoose without its 红中.
const Tiles kLooseNoZhong = With({0x16, 0x26});
constexpr std::uint8_t kZhong = 0x15;

// 红中 is never melded, since a restore could only lay it aside: a discarded 红中 is offered to
// nobody, however many its next seat holds, and four in the own hand make no kong.
TEST(TableSituations, NobodyMeldsTheRedDragon) {
  const struct {
    const char* name;
    Tiles own;   // 13, the dealer's 14th is the 红中 it discards
    Tiles next;  // seat 8's
  } cases[] = {
      {"two held", kLoose, With({kZhong, kZhong})},
      {"three held", kLooseNoZhong, With({kZhong, kZhong, kZhong})},
  };
  for (const auto& c : cases) {
    MadeHand made;
    made.hands[kOwn] = c.own;
    made.hands[kOwn].push_back(kZhong);
    made.hands[8] = c.next;
    made.hands[1] = made.hands[2] = kLooseNoZhong;
    Table table = Made(made);
    table.Act(kOwn, {Move::Discard, kZhong});
    EXPECT_EQ(table.CurrentPhase(), Table::Phase::Turn) << c.name << ": nobody to ask";
    EXPECT_TRUE(table.Hand(8).melds.empty()) << c.name;
  }
  MadeHand made;
  made.hands[kOwn] = With({kZhong, kZhong, kZhong, kZhong}, kLooseNoZhong);
  made.hands[kOwn].push_back(0x26);
  made.hands[1] = made.hands[2] = made.hands[8] = kLooseNoZhong;
  const Table table = Made(made);
  EXPECT_FALSE(Offers(table, kOwn, {Move::ConcealedKong, kZhong}));
  EXPECT_TRUE(Offers(table, kOwn, {Move::Discard, kZhong}));
}

// The dealer holds 万2 four times; after its concealed kong the replacement tile 发 completes
// 条1 条2 条3, 筒5 筒6 筒7, 中 中 东, 发 发 with the wild tile and no feature.
MadeHand KongThenWin() {
  MadeHand made;
  made.hands[kOwn] = {0x42, 0x42, 0x42, 0x42, 0x21, 0x22,  0x23,
                      0x85, 0x86, 0x87, 0x15, 0x15, kWild, 0x16};
  made.hands[1] = {0x24, 0x27, 0x44, 0x47, 0x81, 0x84, 0x88, 0x12, 0x13, 0x14, 0x29, 0x49, 0x89};
  made.hands[2] = made.hands[1];
  made.hands[8] = made.hands[1];
  made.end = {0x16};
  return made;
}

TEST(TableSituations, AKongsReplacementComesFromTheWallEndAndMayWinWithoutAFeature) {
  Table table = Made(KongThenWin());
  ASSERT_FALSE(Offers(table, kOwn, {Move::Win}));
  ASSERT_TRUE(Offers(table, kOwn, {Move::ConcealedKong, 0x42}));
  const int tail = table.TableWall().Tail();
  Read(table);
  table.Act(kOwn, {Move::ConcealedKong, 0x42});
  const std::vector<Frame> frames = Read(table);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].command, testkit::kOperateCommand);
  EXPECT_EQ(frames[0].value[0], testkit::kConcealedKong);
  EXPECT_EQ(frames[1].command, testkit::kDrawCommand);
  EXPECT_EQ(frames[1].value[3], 0x16);
  EXPECT_TRUE(table.TableWall().Drawn(tail));
  EXPECT_EQ(table.TableWall().Tail(), tail + 1);
  EXPECT_EQ(frames[2].command, testkit::kOfferCommand);
  EXPECT_EQ(frames[2].value[0], testkit::kPass | testkit::kWin);

  table.Act(kOwn, {Move::Win});
  EXPECT_EQ(table.Result().winner, kOwn);
  EXPECT_FALSE(table.Result().features.Any());
  EXPECT_TRUE(table.Result().afterOwnKong);
  // The kong pays 2 x 10 x 2 from each seat and the win 10 from each.
  EXPECT_EQ(table.Result().coins, (std::array<std::int64_t, 4>{-50, -50, 150, -50}));
}

TEST(TableSituations, KongsArePaidWithThePullAndSitFactors) {
  // The dealer at seat 4; coins by seat index (seat codes 1, 2, 4, 8).
  const struct {
    const char* name;
    testkit::KongRecord kong;
    testkit::PullLevels pulls;
    std::array<std::int64_t, 4> coins;
  } cases[] = {
      {"the dealer's concealed kong, nobody pulled",
       {4, testkit::kConcealedKong, 0x42},
       {},
       {-40, -40, 120, -40}},
      {"the dealer's, pulled by 1 and twice by 8, the dealer sat",
       {4, testkit::kConcealedKong, 0x42},
       {1, 0, testkit::kSat, 2},
       {-160, -80, 560, -320}},
      {"a pulling seat's exposed kong, the dealer sat",
       {1, testkit::kExposedKong, 0x42},
       {1, 0, testkit::kSat, 0},
       {100, -10, -80, -10}},
      {"a seat's concealed kong of the wild tile",
       {2, testkit::kConcealedKong, kWild},
       {},
       {-80, 320, -160, -80}},
  };
  for (const auto& c : cases) {
    testkit::HandResult result;
    testkit::Settle({.dealer = kOwn, .wild = kWild, .kongs = {c.kong}, .pulls = c.pulls}, result);
    EXPECT_EQ(result.coins, c.coins) << c.name;
  }
}

TEST(TableSituations, AHandNobodyWinsEndsDrawnWithTheReserveWhole) {
  Table table({.ownSeat = kOwn, .dealer = 2, .seed = 99});
  while (table.CurrentPhase() != Table::Phase::Over) {
    if (table.CurrentPhase() == Table::Phase::Turn)
      table.Act(table.TurnSeat(), table.Fallback(table.TurnSeat()));
    else
      for (const std::uint8_t seat : table.Claimants()) table.Act(seat, {Move::Pass});
  }
  const std::vector<Frame> frames = Read(table);
  EXPECT_EQ(table.Result().winner, 0);
  EXPECT_EQ(table.Result().coins, (std::array<std::int64_t, 4>{}));
  EXPECT_EQ(table.Result().nextDealer, 2);
  EXPECT_FALSE(table.TableWall().CanDraw(false));
  EXPECT_TRUE(std::none_of(frames.begin(), frames.end(), [](const Frame& f) {
    return f.command == testkit::kOperateCommand && f.value[0] == testkit::kWin;
  }));
  int settled = 0;
  for (const Frame& f : frames) settled += f.command == testkit::kSettleCommand ? 1 : 0;
  EXPECT_EQ(settled, 4);
  for (int k = 0; k < testkit::kWallReserve; ++k)
    EXPECT_FALSE(table.TableWall().Drawn((table.TableWall().Head() + k) % 136));
}

TEST(TableSituations, ADiscardedWildTileEndsTheSeatsWins) {
  // The dealer discards its fourteenth tile, the others the tiles they draw; the dealer's next
  // draw, 中, completes 条1 条2 条3, 筒5 筒6 筒7, 万7 万8 万9, 北 北 北, 中 中 without a wild tile.
  const struct {
    const char* name;
    std::uint8_t fourteenth;
    bool win;
  } cases[] = {
      {"a plain discard", 0x13, true},
      {"the wild tile", kWild, false},
      {"the turned-up tile's kind", kTurned, false},
  };
  for (const auto& c : cases) {
    MadeHand made;
    made.hands[kOwn] = {0x21, 0x22, 0x23, 0x85, 0x86, 0x87, 0x47,
                        0x48, 0x49, 0x14, 0x14, 0x14, 0x15, c.fourteenth};
    made.hands[1] = {0x24, 0x27, 0x44, 0x41, 0x81, 0x84, 0x88, 0x12, 0x16, 0x29, 0x25, 0x42, 0x89};
    made.hands[2] = made.hands[1];
    made.hands[8] = made.hands[1];
    made.draws = {0x26, 0x26, 0x26, 0x15};
    Table table = Made(made);
    table.Act(kOwn, {Move::Discard, c.fourteenth});
    while (table.TurnSeat() != kOwn || table.CurrentPhase() != Table::Phase::Turn) {
      if (table.CurrentPhase() == Table::Phase::Turn)
        table.Act(table.TurnSeat(), table.Fallback(table.TurnSeat()));
      else
        for (const std::uint8_t seat : table.Claimants()) table.Act(seat, {Move::Pass});
    }
    ASSERT_EQ(table.Hand(kOwn).concealed.back(), 0x15) << c.name;
    EXPECT_EQ(Offers(table, kOwn, {Move::Win}), c.win) << c.name;
  }
}

// The dealer (the own seat) holds kLoose and 万5; the seat before it deals when `ownDeals` is
// false, and the own seat's first turn then draws 万5.
MadeHand OwnTurn(bool ownDeals) {
  if (ownDeals) return DiscardTo(0x45, {});
  MadeHand made;
  made.dealer = 2;
  made.hands[kOwn] = kLoose;
  made.hands[1] = made.hands[8] = kLoose;
  // Triplets and pairs but for 万3, which the dealer discards and nobody claims.
  made.hands[2] = {0x22, 0x22, 0x22, 0x25, 0x25, 0x25, 0x28,
                   0x28, 0x28, 0x82, 0x82, 0x86, 0x86, 0x43};
  made.draws = {0x45};
  return made;
}

TEST(TableSituations, AMoveTheClientMayNotMakeIsAnsweredAsItsExpiryWould) {
  // On the dealer's first turn the client's last slot holds the last tile of its sorted hand (发);
  // after a draw in play it holds the tile drawn.
  const struct {
    const char* name;
    bool ownDeals;
    Action sent;
    std::uint8_t taken;
  } cases[] = {
      {"a tile it does not hold, dealt", true, {Move::Discard, 0x85}, 0x16},
      {"a win not offered, dealt", true, {Move::Win}, 0x16},
      {"a kong it cannot make, dealt", true, {Move::ConcealedKong, 0x21}, 0x16},
      {"a tile it does not hold, drawn", false, {Move::Discard, 0x85}, 0x45},
      {"a tile it holds", false, {Move::Discard, 0x21}, 0x21},
  };
  for (const auto& c : cases) {
    Table table = Made(OwnTurn(c.ownDeals));
    if (!c.ownDeals) table.Act(2, {Move::Discard, 0x43});
    ASSERT_EQ(table.TurnSeat(), kOwn) << c.name;
    Read(table);
    const Action taken = table.ActOrFallback(kOwn, c.sent);
    EXPECT_EQ(taken, (Action{Move::Discard, c.taken})) << c.name;
    const std::vector<Frame> frames = Read(table);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].command, testkit::kDiscardCommand) << c.name;
    EXPECT_EQ(frames[0].value[3], c.taken) << c.name;
  }
  // A claim it may not make passes.
  Table table = Made(DiscardTo(0x45, {{8, {0x44, 0x46}}}));
  table.Act(kOwn, {Move::Discard, 0x45});
  EXPECT_EQ(table.ActOrFallback(8, {Move::Peng, 0x45}).move, Move::Pass);
}

TEST(TableSituations, TheStandInForASilentSeatTakesItsWinElseMovesAsItsExpiry) {
  const struct {
    const char* name;
    MadeHand made;
    std::optional<Action> before;  // the own seat's move first
    std::uint8_t seat;
    bool win;
  } cases[] = {
      {"a win after the own kong", KongThenWin(), Action{Move::ConcealedKong, 0x42}, kOwn, true},
      {"a turn without a win", OwnTurn(true), std::nullopt, kOwn, false},
      {"a discard it may claim", DiscardTo(0x45, {{8, {0x44, 0x46}}}), Action{Move::Discard, 0x45},
       8, false},
  };
  for (const auto& c : cases) {
    Table table = Made(c.made);
    if (c.before) table.Act(kOwn, *c.before);
    const Action played = table.StandIn(c.seat);
    EXPECT_EQ(played, c.win ? Action{Move::Win} : table.Fallback(c.seat)) << c.name;
  }
}

std::optional<testkit::ClientFrame> ClientReply(std::uint16_t command, std::uint8_t op,
                                                std::array<std::uint8_t, 3> tiles,
                                                std::uint16_t tag) {
  testkit::ServerFrame frame(command);
  frame.Seat(kOwn).Word(0, op);
  for (int k = 0; k < 3; ++k)
    frame.Word(k + 1, tiles.at(static_cast<std::size_t>(k)) == 0
                          ? 0
                          : tag | tiles.at(static_cast<std::size_t>(k)));
  return testkit::DecodeClientFrame(frame.Encode());
}

// The client's command 7 with the operation and its laid-out tiles.
std::optional<testkit::ClientFrame> Operate(std::uint8_t op,
                                            std::array<std::uint8_t, 3> tiles = {}) {
  return ClientReply(testkit::kOperateCommand, op, tiles, 0x2000);
}

std::optional<testkit::ClientFrame> DiscardOf(std::uint8_t tile) {
  return ClientReply(testkit::kDiscardCommand, 0, {0, 0, tile}, 0x4000);
}

// The frames of a table's hand played as a script, the client's answers taken from `replies`
// (by command, in order; none when a command's run out); robots at the other seats.
std::vector<Frame> Played(
    const MadeHand& made,
    std::map<std::uint16_t, std::vector<std::optional<testkit::ClientFrame>>> replies) {
  const auto play = std::make_shared<testkit::TablePlay>(
      MadeSetup(made), std::array<QByteArray, 4>{}, testkit::TablePace{});
  std::vector<Frame> frames;
  testkit::WalkScript(
      play->Script({}, [](const Table&) { return testkit::HandScript(); }),
      [&](const testkit::ServerFrame& built) {
        const QByteArray b = built.Encode();
        const auto at = [&](int i) { return static_cast<std::uint8_t>(b.at(i)); };
        frames.push_back({at(2) * 256 + at(3),
                          static_cast<std::uint8_t>(at(6) & 0x0F),
                          {at(9), at(11), at(13), at(15)}});
      },
      [&](std::uint16_t command) -> std::optional<testkit::ClientFrame> {
        auto& queue = replies[command];
        if (queue.empty()) return std::nullopt;
        const auto reply = queue.front();
        queue.erase(queue.begin());
        return reply;
      });
  return frames;
}

// The first frame of `command` from the own seat after index `from`.
const Frame* OwnFrame(const std::vector<Frame>& frames, int command, std::size_t from = 0) {
  for (std::size_t i = from; i < frames.size(); ++i)
    if (frames[i].command == command && frames[i].seat == kOwn) return &frames[i];
  return nullptr;
}

TEST(TableSituations, TheClientsAnswersAreCheckedAgainstItsHand) {
  const struct {
    const char* name;
    bool ownDeals;
    std::vector<std::optional<testkit::ClientFrame>> operate;
    std::vector<std::optional<testkit::ClientFrame>> discard;
    std::uint8_t announced;
  } cases[] = {
      {"an illegal discard answered by the fallback", true, {Operate(1)}, {DiscardOf(0x85)}, 0x16},
      {"no answer", true, {}, {}, 0x16},
      {"a discard sent without a pass", true, {}, {DiscardOf(0x27)}, 0x27},
      {"a kong it cannot make, then its discard",
       true,
       {Operate(32, {0x21, 0x21, 0x21})},
       {DiscardOf(0x27)},
       0x27},
      {"a win not offered, then its discard", true, {Operate(128)}, {DiscardOf(0x21)}, 0x21},
      {"the pass and a discard of the tile drawn", false, {Operate(1)}, {DiscardOf(0x45)}, 0x45},
      {"an illegal discard after a draw", false, {Operate(1)}, {DiscardOf(0x11)}, 0x45},
  };
  for (const auto& c : cases) {
    const std::vector<Frame> frames =
        Played(OwnTurn(c.ownDeals),
               {{testkit::kOperateCommand, c.operate}, {testkit::kDiscardCommand, c.discard}});
    const Frame* discard = OwnFrame(frames, testkit::kDiscardCommand);
    ASSERT_NE(discard, nullptr) << c.name;
    EXPECT_EQ(discard->value[3], c.announced) << c.name;
    EXPECT_EQ(frames.back().command, testkit::kContinueCommand) << c.name << ": the hand ends";
  }
}

TEST(TableSituations, AClaimTheClientNamesIsMadeOnlyWithTheTilesItHolds) {
  // The dealer at seat 2, the own seat's previous, discards 万3; the own seat holds 万2 and 万4.
  MadeHand made = OwnTurn(false);
  made.hands[kOwn] = With({0x42, 0x44});
  made.draws.clear();
  const struct {
    const char* name;
    std::optional<testkit::ClientFrame> reply;
    bool chi;
  } cases[] = {
      {"the chi it holds", Operate(4, {0x42, 0x44, 0x43}), true},
      {"a chi of tiles it does not hold", Operate(4, {0x44, 0x45, 0x43}), false},
      {"a peng it cannot make", Operate(8, {0x43, 0x43, 0x43}), false},
      {"the pass", Operate(1), false},
      {"no answer", std::nullopt, false},
  };
  for (const auto& c : cases) {
    const std::vector<Frame> frames = Played(made, {{testkit::kOperateCommand, {c.reply}}});
    const auto offer = std::find_if(frames.begin(), frames.end(), [](const Frame& f) {
      return f.command == testkit::kOfferCommand && f.seat == kOwn;
    });
    ASSERT_NE(offer, frames.end()) << c.name;
    EXPECT_EQ(offer->value[0], testkit::kPass | testkit::kChi) << c.name;
    const Frame& next = *(offer + 1);
    if (c.chi) {
      EXPECT_EQ(next.command, testkit::kOperateCommand) << c.name;
      EXPECT_EQ(next.value, (std::array<std::uint8_t, 4>{testkit::kChi, 0x42, 0x44, 0x43}))
          << c.name;
    } else {
      EXPECT_EQ(next.command, testkit::kDrawCommand) << c.name << ": the own seat draws";
    }
  }
}

TEST(TableSituations, ARobotsQuickPhraseIsAChatPhraseFrame) {
  const struct {
    int code;
    int variant;
    std::uint8_t clip;
  } cases[] = {{1, 2, 3}, {2, 1, 4}, {10, 0, 0}};
  for (const auto& c : cases) {
    const QByteArray frame = testkit::ChatPhraseFrame(8, "Bo", c.code, c.variant).Encode();
    EXPECT_EQ(frame.at(3), testkit::kChatCommand);
    EXPECT_EQ(frame.at(6), 8);
    EXPECT_EQ(frame.at(9), 1) << "ChatPhrase";
    EXPECT_EQ(frame.at(11), 0) << "to the whole table";
    EXPECT_EQ(frame.at(13), 97);
    EXPECT_EQ(frame.at(15), c.clip) << c.code;
    const QByteArray text =
        QByteArray("Bo\xCB\xB5\xB5\xC0\xA3\xBA ") + testkit::QuickPhrase(c.code);
    EXPECT_EQ(frame.mid(16, text.size()), text) << c.code;
    EXPECT_EQ(frame.at(16 + text.size()), 0) << c.code;
  }
}

}  // namespace
