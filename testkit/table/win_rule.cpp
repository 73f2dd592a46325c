/*
 * Decides whether a self-drawn hand wins by running the caller's complete-hand test on copies of
 * it with chosen tiles taken out. AcceptedWin asks FeaturesOf, which counts the tiles into a
 * SampleHand and tries one feature after another, stopping at the first. Dragon, ZhuoWu and
 * HunDiao get the hand by value, so what one of them takes is back for the next.
 */
#include "testkit/table/win_rule.h"

#include "testkit/table/tiles.h"

namespace testkit {
namespace {

constexpr int kRanks = 9;
constexpr int kWan4 = 9 + 3;  // 万4, 万5, 万6 at kinds 12, 13, 14

// One copy of `kind` taken, or a wild tile in its place; false when there is neither.
bool TakeOrWild(SampleHand& hand, int kind) {
  auto& count = hand.counts[static_cast<std::size_t>(kind)];
  if (count > 0) {
    --count;
    return true;
  }
  // A failed take leaves `wilds` below zero, so the caller must give up that hand at once.
  return hand.wilds-- > 0;
}

bool Dragon(SampleHand hand, int suit, const HandTest& test) {
  for (int rank = 0; rank < kRanks; ++rank) {
    if (!TakeOrWild(hand, suit * kRanks + rank)) return false;
  }
  return test(hand, true);
}

int SuitTiles(const SampleHand& hand, int suit) {
  int tiles = 0;
  for (int rank = 0; rank < kRanks; ++rank)
    tiles += hand.counts[static_cast<std::size_t>(suit * kRanks + rank)];
  return tiles;
}

// The drawn tile must stand as kind 13, itself or as a wild, between a 12 and a 14. Of 14 tiles
// the other 11 must then make a pair and melds.
bool ZhuoWu(SampleHand hand, bool drawnWild, int drawnKind, const HandTest& test) {
  if (!drawnWild && drawnKind != kWan4 + 1) return false;
  if (drawnWild)
    --hand.wilds;
  else
    --hand.counts[static_cast<std::size_t>(kWan4 + 1)];
  return TakeOrWild(hand, kWan4) && TakeOrWild(hand, kWan4 + 2) && test(hand, true);
}

// Joins the drawn tile with wilds alone: with two as a meld, the pair left to the other 11 of 14
// tiles, or with one as the pair, the other 12 all melds.
bool HunDiao(SampleHand hand, bool drawnWild, int drawnKind, const HandTest& test) {
  if (drawnWild)
    --hand.wilds;
  else
    --hand.counts[static_cast<std::size_t>(drawnKind)];
  if (hand.wilds >= 2) {
    SampleHand rest = hand;
    rest.wilds -= 2;
    if (test(rest, true)) return true;
  }
  if (hand.wilds < 1) return false;
  --hand.wilds;
  return test(hand, false);
}

}  // namespace

WinFeatures FeaturesOf(const WinQuestion& question, const HandTest& test) {
  std::vector<std::uint8_t> tiles = question.concealed;
  tiles.push_back(question.drawn);
  const SampleHand hand = CountTiles(tiles, question.wild, question.turned);
  WinFeatures features;
  features.complete = test(hand, true);
  if (!features.complete) return features;
  if (question.firstTurn) {
    features.firstTurn = true;
    return features;
  }
  if (hand.wilds == 0) {
    features.noWild = true;
    return features;
  }
  for (int suit = 0; suit < 3; ++suit) {
    // Nine ranks need nine tiles: six of the suit and two wilds are passed over untested.
    if (SuitTiles(hand, suit) + hand.wilds >= kRanks && Dragon(hand, suit, test)) {
      features.dragon = true;
      features.dragonOfWildSuit = KindOf(question.wild) / kRanks == suit;
      return features;
    }
  }
  const bool drawnWild = question.drawn == question.wild || question.drawn == question.turned;
  const int drawnKind = KindOf(question.drawn);
  features.zhuoWu = ZhuoWu(hand, drawnWild, drawnKind, test);
  if (!features.zhuoWu) features.hunDiao = HunDiao(hand, drawnWild, drawnKind, test);
  return features;
}

bool AcceptedWin(const WinQuestion& question, const HandTest& test) {
  const WinFeatures features = FeaturesOf(question, test);
  return features.complete && (question.afterOwnKong || features.Any());
}

}  // namespace testkit
