// The meld search against the test kit's exhaustive oracle. The input's first byte picks the
// road: the exported interface on 34 raw counts and a wild number, the client's count array on
// 46 raw 32-bit counts, or the own turn's win analysis (GetHuFlags, CheckHu) on a hand model of
// tile words and two wild tile codes. Wherever the input is a hand (0..4 of a kind, 0..14 wild
// tiles, at most 14 tiles in all) the answers agree with the oracle's; anywhere else they are 0.
#include <array>
#include <cstdint>
#include <cstring>

#include "fuzz/support/check.h"
#include "play/meld/morvast_melds.h"
#include "play/model/hand_model.h"
#include "play/model/meld_search.h"
#include "play/model/win_patterns.h"
#include "testkit/hands/meld_oracle.h"
#include "testkit/hands/sample_hands.h"
#include "wire/operate_codes.h"

namespace {

constexpr int kMostCopies = 4;
constexpr int kMostWilds = 14;
constexpr int kMostTiles = 14;
constexpr int kRanks = 9;
constexpr int kSuitBits[3] = {0x20, 0x40, 0x80};  // 条 万 筒, the exported kinds' order
constexpr std::int32_t kWan5 = 0x45;

enum Road : std::uint8_t { kExported, kCountArray, kWinAnalysis, kRoads };

// The oracle's answers are kept for the whole run: they depend on the tiles alone.
testkit::MeldOracle& Oracle() {
  static auto* const oracle = new testkit::MeldOracle();  // lives as long as the process
  return *oracle;
}

// Reads the input front to back; bytes past its end read as 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::int32_t Word() {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return static_cast<std::int32_t>(word);
  }
  bool Left() const { return at_ < size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool IsHand(const testkit::SampleHand& hand) {
  for (unsigned char count : hand.counts) {
    if (count > kMostCopies) return false;
  }
  return hand.wilds >= 0 && hand.wilds <= kMostWilds && hand.RealTiles() + hand.wilds <= kMostTiles;
}

struct Expected {
  int complete = 0;
  int allMelds = 0;
};

Expected OracleAnswers(const testkit::SampleHand& hand) {
  if (!IsHand(hand)) return {};
  return {Oracle().Complete(hand) ? 1 : 0, Oracle().AllMelds(hand) ? 1 : 0};
}

void CheckExported(Bytes& in) {
  testkit::SampleHand hand;
  hand.wilds = static_cast<std::int8_t>(in.Byte());
  for (unsigned char& count : hand.counts) count = in.Byte();
  const Expected expected = OracleAnswers(hand);
  MORVAST_FUZZ_CHECK(morvast_complete_hand(hand.counts.data(), hand.wilds) == expected.complete);
  MORVAST_FUZZ_CHECK(morvast_all_melds(hand.counts.data(), hand.wilds) == expected.allMelds);
}

int Position(int kind) { return morvast::CountIndex(testkit::KindCode(kind)); }

// The count array's 46 positions from the input; the hand they hold when every position is a
// hand's (the gaps 0, the kinds 0..4).
void CheckCountArray(Bytes& in) {
  const auto wilds = static_cast<std::int16_t>(in.Byte() | in.Byte() << 8);
  morvast::TileCount counts;
  for (long p = 0; p <= 45; ++p) counts(p) = in.Byte() & 0x80 ? in.Word() : in.Byte() % 6;
  std::array<bool, 46> isKind{};
  testkit::SampleHand hand;
  hand.wilds = wilds;
  bool inHand = true;
  for (int kind = 0; kind < testkit::kKinds; ++kind) {
    const std::int32_t count = counts(Position(kind));
    isKind[static_cast<std::size_t>(Position(kind))] = true;
    inHand &= count >= 0 && count <= kMostCopies;
    hand.counts[static_cast<std::size_t>(kind)] = static_cast<unsigned char>(count & 0xFF);
  }
  for (long p = 1; p <= 45; ++p) inHand &= isKind[static_cast<std::size_t>(p)] || counts(p) == 0;
  const Expected expected = inHand ? OracleAnswers(hand) : Expected{};
  MORVAST_FUZZ_CHECK(morvast::IsHuHand(counts, wilds) == expected.complete);
  MORVAST_FUZZ_CHECK(morvast::IsAllMelds(counts, wilds) == expected.allMelds);
  const morvast::CountedTiles counted(counts);
  MORVAST_FUZZ_CHECK(counted.IsHuHand(wilds) == expected.complete);
  MORVAST_FUZZ_CHECK(counted.IsAllMelds(wilds) == expected.allMelds);
}

int KindOf(std::int32_t code) {
  for (int kind = 0; kind < testkit::kKinds; ++kind) {
    if (testkit::KindCode(kind) == code) return kind;
  }
  return -1;
}

// The own turn's hand as the oracle reads it: the tile under test and the concealed entries, a
// wild tile by its code apart from its kind.
struct TurnHand {
  testkit::SampleHand tiles;
  bool counted = true;  // every code a tile, at most 13 concealed entries
};

TurnHand CountTurn(const morvast::HandInfo& hand, std::int32_t tile) {
  TurnHand turn;
  int real[testkit::kKinds] = {};
  const auto count = [&](std::int32_t word) {
    const std::int32_t code = morvast::TileCodeOf(word);
    const int kind = KindOf(code);
    if (kind < 0) {
      turn.counted = false;
    } else if (code == morvast::TileCodeOf(hand.Hun1) || code == morvast::TileCodeOf(hand.Hun2)) {
      ++turn.tiles.wilds;
    } else {
      ++real[kind];
    }
  };
  count(tile);
  int concealed = 0;
  for (long i = 0; i < morvast::kHandEntries; ++i) {
    if (morvast::TileTag(hand.Tile(i)) != morvast::kConcealedTag) continue;
    ++concealed;
    count(hand.Tile(i));
  }
  turn.counted &= concealed <= kMostTiles - 1;
  for (int kind = 0; kind < testkit::kKinds; ++kind) {
    turn.counted &= real[kind] <= kMostCopies;
    turn.tiles.counts[static_cast<std::size_t>(kind)] = static_cast<unsigned char>(real[kind]);
  }
  turn.counted &= turn.tiles.RealTiles() + turn.tiles.wilds <= kMostTiles;
  return turn;
}

// Takes a real tile of the kind, else a wild tile; false when neither is left.
bool Take(testkit::SampleHand& hand, int kind) {
  unsigned char& count = hand.counts[static_cast<std::size_t>(kind)];
  if (count > 0) {
    --count;
    return true;
  }
  return --hand.wilds >= 0;
}

bool DragonLeavesAHand(testkit::SampleHand rest, int suit) {
  for (int rank = 0; rank < kRanks; ++rank) {
    if (!Take(rest, suit * kRanks + rank)) return false;
  }
  return Oracle().Complete(rest);
}

// The first feature in the order the analysis names them, by the oracle.
std::int32_t ExpectedFlags(const TurnHand& turn, const morvast::HandInfo& hand, std::int32_t tile,
                           std::int16_t firstTurn) {
  using namespace morvast;
  if (!turn.counted || !Oracle().Complete(turn.tiles)) return 0;
  if (firstTurn != 0) return HuComplete | HuFirstTurn;
  if (turn.tiles.wilds == 0) return HuComplete | HuNoWild;
  for (int suit = 0; suit < 3; ++suit) {
    if (DragonLeavesAHand(turn.tiles, suit)) {
      const bool inWild = (hand.Hun1 & 0xF0) == kSuitBits[suit];
      return HuComplete | HuDragon | (inWild ? HuDragonInWild : 0);
    }
  }
  const std::int32_t code = TileCodeOf(tile);
  const bool wild = code == TileCodeOf(hand.Hun1) || code == TileCodeOf(hand.Hun2);
  testkit::SampleHand rest = turn.tiles;
  if (wild) {
    --rest.wilds;
  } else {
    --rest.counts[static_cast<std::size_t>(KindOf(code))];
  }
  if (wild || code == kWan5) {
    testkit::SampleHand zhuoWu = rest;
    const int wan5 = KindOf(kWan5);
    if (Take(zhuoWu, wan5 - 1) && Take(zhuoWu, wan5 + 1) && Oracle().Complete(zhuoWu))
      return HuComplete | HuZhuoWu;
  }
  testkit::SampleHand triplet = rest;
  triplet.wilds -= 2;
  if (triplet.wilds >= 0 && Oracle().Complete(triplet)) return HuComplete | HuHunDiao;
  testkit::SampleHand pair = rest;
  pair.wilds -= 1;
  if (pair.wilds >= 0 && Oracle().AllMelds(pair)) return HuComplete | HuHunDiao;
  return HuComplete;
}

void CheckWinAnalysis(Bytes& in) {
  morvast::HandInfo hand;
  const std::uint8_t flags = in.Byte();
  const auto justGang = static_cast<std::int16_t>(flags & 1);
  const auto firstTurn = static_cast<std::int16_t>(flags >> 1 & 1);
  hand.Hun1 = in.Byte();
  hand.Hun2 = in.Byte();
  const std::int32_t tile = in.Byte() | morvast::kConcealedTag;
  // Each entry: a tag byte (bit 0 set: concealed, else the byte's tag bits) and a code byte.
  for (long i = 0; i < morvast::kHandEntries && in.Left(); ++i) {
    const std::uint8_t tag = in.Byte();
    const std::int32_t word = (tag & 1) ? morvast::kConcealedTag : (tag & 0xF0) << 8;
    hand.Tile(i) = word | in.Byte();
    hand.TileNum = static_cast<std::int16_t>(i + 1);
  }
  const TurnHand turn = CountTurn(hand, tile);
  const std::int32_t expected = ExpectedFlags(turn, hand, tile, firstTurn);
  MORVAST_FUZZ_CHECK(morvast::GetHuFlags(hand, hand.Hun1, hand.Hun2, tile, firstTurn) == expected);
  const std::int32_t lowest = justGang != 0 ? morvast::HuComplete : morvast::HuZhuoWu;
  const std::int16_t hu = expected >= lowest ? morvast::OpHu : 0;
  MORVAST_FUZZ_CHECK(morvast::CheckHu(hand, hand.Hun1, hand.Hun2, tile, justGang, firstTurn) == hu);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  switch (in.Byte() % kRoads) {
    case kExported:
      CheckExported(in);
      break;
    case kCountArray:
      CheckCountArray(in);
      break;
    default:
      CheckWinAnalysis(in);
      break;
  }
  return 0;
}
