// Writes the need tables of the meld search as a C++ source file; the one argument is its path.
//
// The fewest wild tiles for a group's counts: the lowest kind that holds a tile lies in one group
// of the split, the pair, a triplet or (in a suit) one of the up to three sequences through its
// rank. Taking real tiles into that group wherever it can hold them is never worse, since a wild
// tile can stand in for any tile elsewhere; so each choice uses the real copies it can, wild tiles
// for the rest (the ranks below are empty), and leaves a smaller vector, whose entry is already
// known when the vectors are taken in index order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "play/meld/meld_needs.h"

namespace morvast::melds {
namespace {

struct Needs {
  std::vector<std::uint8_t> melds;
  std::vector<std::uint8_t> pair;
};

int Capped(int wilds) { return std::min(wilds, kNeedCap); }

Needs BuildNeeds(int kinds, bool sequences) {
  const std::uint32_t states = StateCount(kinds);
  Needs needs{std::vector<std::uint8_t>(states), std::vector<std::uint8_t>(states)};
  std::array<std::uint32_t, kSuitRanks> place{};
  for (int k = 0; k < kinds; ++k) place[k] = k == 0 ? 1 : place[k - 1] * kDigitBase;
  std::array<int, kSuitRanks> counts{};

  needs.melds[0] = 0;
  needs.pair[0] = 2;
  for (std::uint32_t state = 1; state < states; ++state) {
    for (int k = 0; ++counts[k] == static_cast<int>(kDigitBase); ++k) counts[k] = 0;
    const int low = static_cast<int>(
        std::find_if(counts.begin(), counts.end(), [](int c) { return c > 0; }) - counts.begin());
    int melds = kNeedCap;
    int pair = kNeedCap;
    const auto meldChoice = [&](int wilds, std::uint32_t rest) {
      melds = std::min(melds, Capped(wilds + needs.melds[rest]));
      pair = std::min(pair, Capped(wilds + needs.pair[rest]));
    };
    const int triplet = std::min(counts[low], 3);
    meldChoice(3 - triplet, state - triplet * place[low]);
    for (int start = std::max(0, low - 2); sequences && start <= std::min(low, kinds - 3);
         ++start) {
      int wilds = 0;
      std::uint32_t used = 0;
      for (int k = start; k < start + 3; ++k) {
        if (k >= low && counts[k] > 0) {
          used += place[k];
        } else {
          ++wilds;
        }
      }
      meldChoice(wilds, state - used);
    }
    const int pairReal = std::min(counts[low], 2);
    pair = std::min(pair, Capped(2 - pairReal + needs.melds[state - pairReal * place[low]]));
    needs.melds[state] = static_cast<std::uint8_t>(melds);
    needs.pair[state] = static_cast<std::uint8_t>(pair);
  }
  return needs;
}

void WriteTable(std::ofstream& out, const char* name, const Needs& needs) {
  constexpr std::size_t kPerLine = 32;
  out << "const std::uint8_t " << name << "[" << needs.melds.size() << "] = {\n";
  for (std::size_t i = 0; i < needs.melds.size(); ++i) {
    out << int{NeedEntry(needs.melds[i], needs.pair[i])} << ((i + 1) % kPerLine == 0 ? ",\n" : ",");
  }
  out << "};\n";
}

}  // namespace
}  // namespace morvast::melds

int main(int argc, char** argv) {
  using namespace morvast::melds;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "// Written by the need-table generator of the meld search.\n"
         "#include \"play/meld/meld_needs.h\"\n\n"
         "namespace morvast::melds {\n\n";
  WriteTable(out, "kSuitNeeds", BuildNeeds(kSuitRanks, true));
  WriteTable(out, "kHonourNeeds", BuildNeeds(kHonourKinds, false));
  out << "\n}  // namespace morvast::melds\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
