#include "testkit/hands/meld_oracle.h"

#include <stdexcept>

namespace testkit {
namespace {

constexpr int kMostWilds = 14;

struct Group {
  int first;  // exported kind
  int kinds;
  bool sequences;
};
constexpr std::array<Group, 4> kGroupsOfKinds{
    {{0, 9, true}, {9, 9, true}, {18, 9, true}, {27, 7, false}}};

using GroupCounts = std::array<int, 9>;

bool SplitsIntoMelds(GroupCounts& c, const Group& group, int from) {
  while (from < group.kinds && c[from] == 0) ++from;
  if (from == group.kinds) return true;
  bool splits = false;
  if (c[from] >= 3) {
    c[from] -= 3;
    splits = SplitsIntoMelds(c, group, from);
    c[from] += 3;
  }
  if (!splits && group.sequences && from + 2 < group.kinds && c[from + 1] > 0 && c[from + 2] > 0) {
    for (int k = from; k < from + 3; ++k) --c[k];
    splits = SplitsIntoMelds(c, group, from);
    for (int k = from; k < from + 3; ++k) ++c[k];
  }
  return splits;
}

bool SplitsWithPair(GroupCounts& c, const Group& group) {
  for (int k = 0; k < group.kinds; ++k) {
    if (c[k] < 2) continue;
    c[k] -= 2;
    const bool splits = SplitsIntoMelds(c, group, 0);
    c[k] += 2;
    if (splits) return true;
  }
  return false;
}

// Every multiset of wild kinds from `fromKind` on, each tried once, up to `most` wild tiles.
void TryWilds(GroupCounts& c, const Group& group, int placed, int most, int fromKind,
              unsigned& melds, unsigned& pair) {
  if (SplitsIntoMelds(c, group, 0)) melds |= 1u << placed;
  if (SplitsWithPair(c, group)) pair |= 1u << placed;
  if (placed == most) return;
  for (int k = fromKind; k < group.kinds; ++k) {
    ++c[k];
    TryWilds(c, group, placed + 1, most, k, melds, pair);
    --c[k];
  }
}

}  // namespace

bool MeldOracle::Answer(const SampleHand& hand, bool pair) {
  if (hand.wilds < 0 || hand.wilds > kMostWilds) throw std::out_of_range("wild tiles");
  std::array<const GroupAnswers*, kGroups> groups{};
  for (int g = 0; g < kGroups; ++g) groups[g] = &AnswersOf(hand, g, hand.wilds);
  // Melds alone: no group holds the pair; else each group in turn.
  const int firstPairGroup = pair ? 0 : -1;
  const int lastPairGroup = pair ? kGroups - 1 : -1;
  const int w = hand.wilds;
  for (int w0 = 0; w0 <= w; ++w0) {
    for (int w1 = 0; w0 + w1 <= w; ++w1) {
      for (int w2 = 0; w0 + w1 + w2 <= w; ++w2) {
        const std::array<int, kGroups> wilds{w0, w1, w2, w - w0 - w1 - w2};
        for (int pairGroup = firstPairGroup; pairGroup <= lastPairGroup; ++pairGroup) {
          bool splits = true;
          for (int g = 0; g < kGroups && splits; ++g) {
            const unsigned answers = g == pairGroup ? groups[g]->pair : groups[g]->melds;
            splits = (answers >> wilds[g] & 1u) != 0;
          }
          if (splits) return true;
        }
      }
    }
  }
  return false;
}

const MeldOracle::GroupAnswers& MeldOracle::AnswersOf(const SampleHand& hand, int g, int wilds) {
  const Group& group = kGroupsOfKinds[g];
  GroupCounts c{};
  // Three bits per count; the suits share their answers, the honours have a key space apart.
  std::uint64_t key = group.sequences ? 0 : std::uint64_t{1} << 32;
  for (int k = 0; k < group.kinds; ++k) {
    c[k] = hand.counts[group.first + k];
    key |= static_cast<std::uint64_t>(c[k]) << (3 * k);
  }
  GroupAnswers& answers = cache_[key];
  if (answers.tried < wilds) {
    answers.melds = answers.pair = 0;
    TryWilds(c, group, 0, wilds, 0, answers.melds, answers.pair);
    answers.tried = wilds;
  }
  return answers;
}

}  // namespace testkit
