#include "testkit/hands/meld_oracle.h"

#include <stdexcept>

namespace testkit {
namespace {

constexpr int kMostWilds = 14;
// The most wild tiles whose answers are built on those of the counts they make (AnswersOf).
constexpr int kKeptWilds = 4;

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

// Five bits per count (at most 4 real copies and 14 wild tiles); the suits share their answers,
// the honours have a key space apart.
constexpr int kCountBits = 5;
constexpr std::uint64_t kHonoursKey = std::uint64_t{1} << 63;

std::uint64_t KeyOf(const GroupCounts& c, const Group& group) {
  std::uint64_t key = group.sequences ? 0 : kHonoursKey;
  for (int k = 0; k < group.kinds; ++k) key |= static_cast<std::uint64_t>(c[k]) << (kCountBits * k);
  return key;
}

}  // namespace

bool MeldOracle::Answer(const SampleHand& hand, bool pair) {
  if (hand.wilds < 0 || hand.wilds > kMostWilds) throw std::out_of_range("wild tiles");
  std::array<const GroupAnswers*, kGroups> groups{};
  for (int g = 0; g < kGroups; ++g) {
    GroupCounts c{};
    for (int k = 0; k < kGroupsOfKinds[g].kinds; ++k)
      c[k] = hand.counts[kGroupsOfKinds[g].first + k];
    groups[g] = &AnswersOf(c, g, hand.wilds);
  }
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

// A group's answers for its counts are kept; with few wild tiles (a table's hands) the answers
// for w of them take one wild tile as each kind of the group and look up the answers for the other
// w - 1 on the counts that makes, so that counts shared by many hands are worked out once. With
// more, every multiset of wild kinds is tried at once: the counts they make are too many to keep.
const MeldOracle::GroupAnswers& MeldOracle::AnswersOf(GroupCounts& c, int g, int wilds) {
  const Group& group = kGroupsOfKinds[g];
  GroupAnswers& answers = cache_[KeyOf(c, group)];  // stays in place while the cache grows
  if (answers.tried >= wilds) return answers;
  if (wilds > kKeptWilds) {
    answers.melds = answers.pair = 0;
    TryWilds(c, group, 0, wilds, 0, answers.melds, answers.pair);
    answers.tried = wilds;
    return answers;
  }
  if (answers.tried < 0) {
    if (SplitsIntoMelds(c, group, 0)) answers.melds |= 1u;
    if (SplitsWithPair(c, group)) answers.pair |= 1u;
    answers.tried = 0;
  }
  for (int w = answers.tried + 1; w <= wilds; ++w) {
    for (int k = 0; k < group.kinds; ++k) {
      ++c[k];
      const GroupAnswers& added = AnswersOf(c, g, w - 1);
      --c[k];
      answers.melds |= (added.melds >> (w - 1) & 1u) << w;
      answers.pair |= (added.pair >> (w - 1) & 1u) << w;
    }
    answers.tried = w;
  }
  return answers;
}

}  // namespace testkit
