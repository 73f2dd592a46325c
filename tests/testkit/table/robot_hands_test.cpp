// Seeded hands of four robots at the rules table, read back from the frames the table sent the
// client at seat 4 as that client reads them: every tile at most four times, the wall drawn at the
// places the client takes from and never past its reserve, every win complete and accepted by a
// second brute force (and every accepted hand offered), coins summing to 0, and the frames in the
// order the client relies on.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "testkit/server/chat_frames.h"
#include "testkit/server/commands.h"
#include "testkit/server/operation_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/settlement_frames.h"
#include "testkit/table/robot.h"
#include "testkit/table/table.h"
#include "testkit/table/tiles.h"
#include "testkit/table/win_rule.h"

namespace {

using testkit::Action;
using testkit::Move;
using testkit::Table;

constexpr std::uint8_t kOwn = 4;
constexpr std::array<std::uint8_t, 4> kSeats{1, 2, 4, 8};

int Index(std::uint8_t seat) { return std::countr_zero(seat); }

// A frame as the client reads it.
struct Seen {
  int command;
  std::uint8_t seat;
  std::array<std::uint8_t, 4> value;
  QByteArray bytes;
};

Seen Read(const QByteArray& bytes) {
  const auto at = [&](int i) { return static_cast<std::uint8_t>(bytes.at(i)); };
  return {at(2) * 256 + at(3),
          static_cast<std::uint8_t>(at(6) & 0x0F),
          {at(9), at(11), at(13), at(15)},
          bytes};
}

std::int64_t SettledCoins(const Seen& frame) {
  std::uint64_t amount = 0;
  for (int i = 23; i >= 16; --i)
    amount = amount << 8 | static_cast<std::uint8_t>(frame.bytes.at(i));
  const auto coins = static_cast<std::int64_t>(amount);
  return frame.value[1] == 0 ? -coins : coins;
}

int BigEndian16(const Seen& frame, int at) {
  return static_cast<std::uint8_t>(frame.bytes.at(at)) * 256 +
         static_cast<std::uint8_t>(frame.bytes.at(at + 1));
}

// Each seat's sum of the settlement text's lines, as the client at the own seat works them out
// from the frames alone (no seat pulls or sits): the win line of every paid seat, base x hu score
// with the hu score's sign from item 2, and each kong's payments (an exposed kong only when its
// owner's score line flags it).
std::array<std::int64_t, 4> ClientLineSums(const std::vector<Seen>& frames) {
  const std::uint8_t dealer = frames.at(1).seat;
  const std::uint8_t wild = frames.at(2).value[2];
  std::array<std::int64_t, 4> base{}, score{}, sums{};
  std::array<std::array<bool, 4>, 4> paidExposed{};
  for (const Seen& frame : frames) {
    if (frame.command != testkit::kScoreSheetCommand) continue;
    const auto i = static_cast<std::size_t>(Index(frame.seat));
    base[i] = BigEndian16(frame, 92);
    for (int pair = 0; pair < 16; ++pair) {
      if (frame.bytes.at(101 + 2 * pair) != 2) continue;
      const int sign = static_cast<std::uint8_t>(frame.bytes.at(102 + 2 * pair));
      score[i] = sign == 1 ? BigEndian16(frame, 86) : sign == 0 ? -BigEndian16(frame, 86) : sign;
    }
    for (std::size_t j = 0; j < 4; ++j)
      paidExposed[i][j] = frame.bytes.at(40 + static_cast<int>(j)) != 0;
  }
  for (std::size_t w = 0; w < 4; ++w) {
    if (score[w] <= 0) continue;
    for (std::size_t k = 0; k < 4; ++k) sums[k] += base[k] * score[k];
  }
  std::array<std::size_t, 4> exposed{};
  for (const Seen& frame : frames) {
    const int op = frame.value[0];
    if (frame.command != testkit::kOperateCommand || (op & 0x70) == 0) continue;
    const auto owner = static_cast<std::size_t>(Index(frame.seat));
    if (op == testkit::kExposedKong && !paidExposed[owner].at(exposed[owner]++)) continue;
    const std::int64_t h = op != testkit::kConcealedKong ? 1 : frame.value[3] == wild ? 8 : 2;
    for (const std::uint8_t payer : kSeats) {
      const auto k = static_cast<std::size_t>(Index(payer));
      if (k == owner) continue;
      const bool dealerInvolved = payer == dealer || frame.seat == dealer;
      const std::int64_t amount = dealerInvolved ? h * base[k] * 2 : h * base[k];
      sums[k] -= amount;
      sums[owner] += amount;
    }
  }
  return sums;
}

// A second brute force: the lowest real tile goes into a triplet, the pair or a run, wild tiles
// filling what is missing; wild tiles left over make triplets (and the pair).
bool Splits(std::array<unsigned char, testkit::kKinds>& c, int wilds, bool pairLeft) {
  int k = 0;
  while (k < testkit::kKinds && c[static_cast<std::size_t>(k)] == 0) ++k;
  if (k == testkit::kKinds) return pairLeft ? wilds >= 2 && (wilds - 2) % 3 == 0 : wilds % 3 == 0;
  auto& count = c[static_cast<std::size_t>(k)];
  for (int real = std::min<int>(count, 3); real >= 1; --real) {
    if (3 - real > wilds) continue;
    count = static_cast<unsigned char>(count - real);
    const bool splits = Splits(c, wilds - (3 - real), pairLeft);
    count = static_cast<unsigned char>(count + real);
    if (splits) return true;
  }
  for (int real = std::min<int>(count, 2); pairLeft && real >= 1; --real) {
    if (2 - real > wilds) continue;
    count = static_cast<unsigned char>(count - real);
    const bool splits = Splits(c, wilds - (2 - real), false);
    count = static_cast<unsigned char>(count + real);
    if (splits) return true;
  }
  if (!testkit::InSuit(k)) return false;
  const int suitStart = k / 9 * 9;
  // Runs through k: the ranks below it are wild (no real tile is left there); above it, a real
  // tile or a wild one, both tried.
  for (int first = std::max(suitStart, k - 2); first <= std::min(k, suitStart + 6); ++first) {
    std::vector<int> needs;
    for (int r = first; r < first + 3; ++r)
      if (r != k) needs.push_back(r);
    for (int mask = 0; mask < 4; ++mask) {  // bit i: the i-th other tile real
      int wildNeeded = 0;
      bool possible = true;
      for (std::size_t i = 0; i < needs.size(); ++i) {
        const bool real = (mask >> i & 1) != 0;
        if (real && (needs[i] < k || c[static_cast<std::size_t>(needs[i])] == 0)) possible = false;
        if (!real) ++wildNeeded;
      }
      if (!possible || wildNeeded > wilds) continue;
      --count;
      for (std::size_t i = 0; i < needs.size(); ++i)
        if (mask >> i & 1) --c[static_cast<std::size_t>(needs[i])];
      const bool splits = Splits(c, wilds - wildNeeded, pairLeft);
      ++count;
      for (std::size_t i = 0; i < needs.size(); ++i)
        if (mask >> i & 1) ++c[static_cast<std::size_t>(needs[i])];
      if (splits) return true;
    }
  }
  return false;
}

bool SecondBruteForce(const testkit::SampleHand& hand, bool pair) {
  auto counts = hand.counts;
  return Splits(counts, hand.wilds, pair);
}

std::vector<std::uint8_t> MeldTiles(const testkit::Meld& meld) {
  switch (meld.op) {
    case testkit::kChi:
      return {meld.tile, static_cast<std::uint8_t>(meld.tile + 1),
              static_cast<std::uint8_t>(meld.tile + 2)};
    case testkit::kPeng:
      return std::vector<std::uint8_t>(3, meld.tile);
    default:
      return std::vector<std::uint8_t>(4, meld.tile);
  }
}

// What the frames so far say of the seat's turn: it began with its draw, after its own kong; it
// is the seat's first turn; the seat discarded a wild tile.
struct TurnSeen {
  bool drew = false;
  bool afterOwnKong = false;
  bool firstTurn = true;
  bool wildDiscarded = false;
};

TurnSeen TurnFromFrames(const std::vector<Seen>& frames, std::uint8_t seat, std::uint8_t wild,
                        std::uint8_t turned) {
  TurnSeen turn;
  std::vector<const Seen*> plays;
  for (const Seen& frame : frames) {
    if (frame.command == testkit::kOfferCommand || frame.command == testkit::kChatCommand) continue;
    plays.push_back(&frame);
    if (frame.seat != seat) continue;
    if (frame.command == testkit::kDiscardCommand) {
      turn.firstTurn = false;
      turn.wildDiscarded |= frame.value[3] == wild || frame.value[3] == turned;
    }
    if (frame.command == testkit::kOperateCommand &&
        (frame.value[0] == testkit::kConcealedKong || frame.value[0] == testkit::kAddedKong))
      turn.firstTurn = false;
  }
  const std::size_t n = plays.size();
  turn.drew = n > 0 && plays[n - 1]->command == testkit::kDrawCommand && plays[n - 1]->seat == seat;
  turn.afterOwnKong = turn.drew && n > 1 && plays[n - 2]->command == testkit::kOperateCommand &&
                      plays[n - 2]->seat == seat && (plays[n - 2]->value[0] & 0x70) != 0;
  return turn;
}

struct Tally {
  int wins = 0;
  int drawn = 0;
  int kongs = 0;
  int chis = 0;
  int pengs = 0;
  int phrases = 0;
  int winsOffered = 0;
};

class RobotHand {
 public:
  RobotHand(std::uint64_t seed, std::uint8_t dealer)
      : seed_(seed),
        table_({.ownSeat = kOwn, .dealer = dealer, .seed = seed}),
        robots_{testkit::Robot(seed * 4), testkit::Robot(seed * 4 + 1),
                testkit::Robot(seed * 4 + 2), testkit::Robot(seed * 4 + 3)} {
    Take();
  }

  // Plays the hand out; each turn's win offer checked against the second brute force.
  void Play(Tally& tally) {
    for (int step = 0; table_.CurrentPhase() != Table::Phase::Over; ++step) {
      ASSERT_LT(step, 1000) << "seed " << seed_ << ": the hand does not end";
      if (table_.CurrentPhase() == Table::Phase::Turn) {
        const std::uint8_t seat = table_.TurnSeat();
        CheckWinOffer(seat, tally);
        Act(seat, tally);
      } else {
        for (const std::uint8_t seat : table_.Claimants()) Act(seat, tally);
      }
      Take();
    }
  }

  void CheckTiles() const {
    std::array<int, testkit::kKinds> counts{};
    int tiles = 0;
    const auto count = [&](std::uint8_t tile) {
      ++counts.at(static_cast<std::size_t>(testkit::KindOf(tile)));
      ++tiles;
    };
    count(table_.TurnedTile());
    for (const std::uint8_t seat : kSeats) {
      const testkit::SeatHand& hand = table_.Hand(seat);
      for (const std::uint8_t tile : hand.concealed) count(tile);
      for (const std::uint8_t tile : hand.river) count(tile);
      int held = static_cast<int>(hand.concealed.size());
      for (const testkit::Meld& meld : hand.melds) {
        for (const std::uint8_t tile : MeldTiles(meld)) count(tile);
        held += 3;
      }
      EXPECT_EQ(held, seat == table_.Result().winner ? 14 : 13)
          << "seed " << seed_ << ", seat " << int(seat);
    }
    for (int kind = 0; kind < testkit::kKinds; ++kind)
      EXPECT_LE(counts[static_cast<std::size_t>(kind)], testkit::kCopies)
          << "seed " << seed_ << ", kind " << kind;
    int drawn = 0;
    for (int place = 0; place < testkit::kWallTiles; ++place)
      drawn += table_.TableWall().Drawn(place) ? 1 : 0;
    EXPECT_EQ(tiles, drawn + 1) << "seed " << seed_;
  }

  // The client's wall places, from the hand start, the wild tile, the deal and the draws: every
  // own tile is the wall's tile there, no place is taken twice, the turned tile never, and the
  // reserve stays whole ahead of the front.
  void CheckWall() const {
    const testkit::Wall::Tiles wall = testkit::Wall::Shuffled(seed_);
    const Seen& start = frames_.at(1);
    const Seen& wild = frames_.at(2);
    int dealerPos = (Index(kOwn) + 4 - Index(start.seat)) % 4;
    const auto& d = start.value;
    const int m = (dealerPos + 13 - d[0] - d[1]) % 4;
    int head = 2 * (d[0] + d[1] + d[2] + d[3] + 17 * m) % 136;
    int tail = (head + 134) % 136;
    const int fan = (tail - 2 * (wild.value[0] + wild.value[1]) + 138) % 136;
    EXPECT_EQ(wild.value[3], wall[static_cast<std::size_t>(fan)]) << "seed " << seed_;
    std::set<int> taken;
    const auto take = [&](int place, std::uint8_t ownTile) {
      EXPECT_NE(place, fan) << "seed " << seed_;
      EXPECT_TRUE(taken.insert(place).second)
          << "seed " << seed_ << ": place " << place << " twice";
      if (ownTile != 0) {
        EXPECT_EQ(ownTile, wall[static_cast<std::size_t>(place)]) << "seed " << seed_;
      }
    };
    const Seen& deal = frames_.at(3);
    for (int round = 0; round < 3; ++round) {
      for (int k = 0; k < 4; ++k) {
        for (int t = 0; t < 4; ++t) {
          const int i = 4 * round + t;
          const auto own =
              static_cast<std::uint8_t>(deal.bytes.at(17 + 2 * i) * 16 + deal.bytes.at(16 + 2 * i));
          take(head, k == 0 ? own : 0);
          head = (head + 1) % 136;
        }
      }
    }
    bool fromEnd = false;
    for (std::size_t i = 4; i < frames_.size(); ++i) {
      const Seen& frame = frames_[i];
      if (frame.command == testkit::kDrawCommand) {
        const std::uint8_t own = frame.seat == kOwn ? frame.value[3] : 0;
        if (fromEnd) {
          take(tail, own);
          tail = tail % 2 == 0 ? (tail + 1) % 136 : (tail + 133) % 136;
          if (tail == fan) tail = fan + 1;
        } else {
          take(head, own);
          head = (head + 1) % 136;
        }
      }
      if (frame.command != testkit::kOfferCommand && frame.command != testkit::kChatCommand)
        fromEnd = frame.command == testkit::kOperateCommand && (frame.value[0] & 0x70) != 0;
    }
    for (int k = 0; k < testkit::kWallReserve; ++k) {
      const int place = (head + k) % 136;
      EXPECT_FALSE(taken.count(place) != 0 || place == fan)
          << "seed " << seed_ << ": the reserve was drawn";
    }
  }

  void CheckWin(Tally& tally) const {
    const testkit::HandResult& result = table_.Result();
    if (result.winner == 0) {
      ++tally.drawn;
      return;
    }
    ++tally.wins;
    std::vector<Seen> before(frames_.begin(),
                             frames_.begin() + static_cast<std::ptrdiff_t>(winAt_));
    const TurnSeen turn = TurnFromFrames(before, result.winner, table_.Wild(), table_.TurnedTile());
    EXPECT_TRUE(turn.drew && !turn.wildDiscarded) << "seed " << seed_;
    EXPECT_TRUE(testkit::AcceptedWin(Question(result.winner, turn), SecondBruteForce))
        << "seed " << seed_;
  }

  void CheckCoins() const {
    const std::array<std::int64_t, 4> lines = ClientLineSums(frames_);
    std::int64_t sum = 0;
    int settled = 0;
    for (const Seen& frame : frames_) {
      if (frame.command != testkit::kSettleCommand) continue;
      const std::int64_t coins = SettledCoins(frame);
      EXPECT_EQ(coins, lines.at(static_cast<std::size_t>(Index(frame.seat))))
          << "seed " << seed_ << ", seat " << int(frame.seat);
      sum += coins;
      ++settled;
    }
    EXPECT_EQ(settled, 4);
    EXPECT_EQ(sum, 0) << "seed " << seed_;
  }

  // 16 (dealer), 4, 14, 1, five 5; then 5, 6, 2, 7; at the end 15, four 9, four 17 and 16 (call to
  // continue); 19 at any time; 6 only for the own seat, 15 only for the others; a kong's draw for
  // the seat that made it.
  void CheckOrder() const {
    std::string order;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Seen& frame = frames_[i];
      if (frame.command == testkit::kChatCommand) continue;
      if (frame.command == testkit::kOfferCommand) {
        EXPECT_EQ(frame.seat, kOwn);
      }
      if (frame.command == testkit::kShowHandCommand) {
        EXPECT_NE(frame.seat, kOwn) << "the own hand is not shown to its own client";
      }
      if (frame.command == testkit::kOperateCommand && (frame.value[0] & 0x70) != 0) {
        ASSERT_LT(i + 1, frames_.size());
        EXPECT_EQ(frames_[i + 1].command, 5) << "seed " << seed_;
        EXPECT_EQ(frames_[i + 1].seat, frame.seat) << "seed " << seed_;
      }
      if (frame.command == testkit::kContinueCommand) {
        order += frame.value[3] == 2 ? 'D' : frame.value[3] == 0 ? 'A' : '?';
        continue;
      }
      order += static_cast<char>('a' + frame.command);
    }
    // Commands as letters: 1 b, 2 c, 4 e, 5 f, 6 g, 7 h, 9 j, 14 o, 15 p, 17 r.
    const std::string opening = "Deobfffff";
    ASSERT_EQ(order.substr(0, opening.size()), opening) << "seed " << seed_;
    const std::size_t end = order.find_first_of("pj");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(order.substr(opening.size(), end - opening.size()).find_first_not_of("fgch"),
              std::string::npos)
        << "seed " << seed_ << ": " << order;
    const std::size_t settle = order.find('j');
    EXPECT_EQ(order.substr(end, settle - end).find_first_not_of('p'), std::string::npos)
        << "seed " << seed_;
    EXPECT_EQ(order.substr(settle), "jjjjrrrrA") << "seed " << seed_;
  }

  const Table& TableOf() const { return table_; }

 private:
  testkit::WinQuestion Question(std::uint8_t seat, const TurnSeen& turn) const {
    testkit::WinQuestion question{.concealed = table_.Hand(seat).concealed,
                                  .drawn = table_.Hand(seat).concealed.back(),
                                  .wild = table_.Wild(),
                                  .turned = table_.TurnedTile(),
                                  .firstTurn = turn.firstTurn,
                                  .afterOwnKong = turn.afterOwnKong};
    question.concealed.pop_back();
    return question;
  }

  void CheckWinOffer(std::uint8_t seat, Tally& tally) {
    const TurnSeen turn = TurnFromFrames(frames_, seat, table_.Wild(), table_.TurnedTile());
    const bool accepted = turn.drew && !turn.wildDiscarded &&
                          testkit::AcceptedWin(Question(seat, turn), SecondBruteForce);
    const std::vector<Action> options = table_.Options(seat);
    const bool offered =
        std::find(options.begin(), options.end(), Action{Move::Win}) != options.end();
    EXPECT_EQ(offered, accepted) << "seed " << seed_ << ", seat " << int(seat);
    tally.winsOffered += offered ? 1 : 0;
  }

  void Act(std::uint8_t seat, Tally& tally) {
    testkit::Robot& robot = robots_.at(static_cast<std::size_t>(Index(seat)));
    const Action action = robot.Choose(table_, seat);
    if (action.move == Move::Win) winAt_ = frames_.size();
    tally.chis += action.move == Move::Chi ? 1 : 0;
    tally.pengs += action.move == Move::Peng ? 1 : 0;
    tally.kongs += action.move == Move::ConcealedKong || action.move == Move::AddedKong ||
                           action.move == Move::ExposedKong
                       ? 1
                       : 0;
    table_.Act(seat, action);
    if (seat == kOwn) return;
    if (const auto phrase = robot.Chatter()) {
      const Seen said =
          Read(testkit::ChatPhraseFrame(seat, "robot", phrase->code, phrase->variant).Encode());
      EXPECT_EQ(said.command, 19);
      pending_.push_back(said);
      ++tally.phrases;
    }
  }

  void Take() {
    for (const testkit::ServerFrame& frame : table_.TakeFrames())
      frames_.push_back(Read(frame.Encode()));
    for (const Seen& said : pending_) frames_.push_back(said);
    pending_.clear();
  }

 private:
  std::uint64_t seed_;
  Table table_;
  std::array<testkit::Robot, 4> robots_;
  std::vector<Seen> frames_;
  std::vector<Seen> pending_;
  std::size_t winAt_ = 0;
};

TEST(RobotHands, ThousandSeededHandsKeepTheRules) {
  constexpr int kHands = 1000;
  constexpr std::uint64_t kFirstSeed = 0x7AB1E000;
  Tally tally;
  std::uint8_t dealer = 1;
  for (int i = 0; i < kHands; ++i) {
    RobotHand hand(kFirstSeed + static_cast<std::uint64_t>(i), dealer);
    hand.Play(tally);
    if (::testing::Test::HasFatalFailure()) return;
    hand.CheckTiles();
    hand.CheckWall();
    hand.CheckWin(tally);
    hand.CheckCoins();
    hand.CheckOrder();
    if (::testing::Test::HasFailure()) return;
    dealer = hand.TableOf().Result().nextDealer;
  }
  // The hands went through every road.
  EXPECT_GT(tally.wins, 0);
  EXPECT_GT(tally.drawn, 0);
  EXPECT_GT(tally.kongs, 0);
  EXPECT_GT(tally.chis, 0);
  EXPECT_GT(tally.pengs, 0);
  EXPECT_GT(tally.phrases, 0);
}

}  // namespace
