// The test kit's own exhaustive answer to "is this hand complete": every tile kind tried for each
// wild tile (any kind, any number of copies). Melds never cross a group (a suit, or the honours),
// so the wild tiles are put into the groups in every way, every kind of the group is tried for
// each, and a plain backtracking split answers for each group. Answers per group's counts are
// cached.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "testkit/hands/sample_hands.h"

namespace testkit {

class MeldOracle {
 public:
  // One pair and melds (triplets, or three consecutive ranks of one suit).
  bool Complete(const SampleHand& hand) { return Answer(hand, true); }
  // Melds alone.
  bool AllMelds(const SampleHand& hand) { return Answer(hand, false); }

 private:
  static constexpr int kGroups = 4;
  using GroupCounts = std::array<int, 9>;  // one group's counts, by its kinds in order
  // Bit w: the group with w wild tiles added splits into melds (into one pair and melds).
  struct GroupAnswers {
    unsigned melds = 0;
    unsigned pair = 0;
    int tried = -1;  // the most wild tiles answered for
  };

  bool Answer(const SampleHand& hand, bool pair);
  // The answers of group `group` holding `counts`, for up to `wilds` wild tiles added; `counts` is
  // as it was on return.
  const GroupAnswers& AnswersOf(GroupCounts& counts, int group, int wilds);

  std::unordered_map<std::uint64_t, GroupAnswers> cache_;
};

}  // namespace testkit
