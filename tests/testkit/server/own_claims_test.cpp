// The own seat's claims as the demo server offers and grants them: the chi runs in the chooser's
// order, the peng and kongs by the copies held, the offer's mask, and the reply that names one.
#include "testkit/server/own_claims.h"

#include <gtest/gtest.h>

#include "testkit/server/operation_frames.h"
#include "testkit/server/play_frames.h"

namespace {

using testkit::OwnMeld;
using Hand = std::vector<std::uint8_t>;

// A tile's high digit is its suit and the low one its rank. Each claim lists the operation, the
// tiles it names and the tiles it takes from the hand. A chi names the discard last even when it
// fills the middle, as in 0x44, 0x46, 0x45, and runs come from the lowest up.
TEST(OwnClaims, DiscardClaimsFollowTheHand) {
  const struct {
    const char* name;
    Hand hand;
    std::uint8_t discard;
    bool chi;
    std::vector<OwnMeld> claims;
  } cases[] = {
      {"two runs to 条8",
       {0x26, 0x27, 0x29, 0x11},
       0x28,
       true,
       {{testkit::kChi, {0x26, 0x27, 0x28}, {0x26, 0x27}},
        {testkit::kChi, {0x27, 0x29, 0x28}, {0x27, 0x29}}}},
      {"three runs to 万5",
       {0x43, 0x44, 0x46, 0x47},
       0x45,
       true,
       {{testkit::kChi, {0x43, 0x44, 0x45}, {0x43, 0x44}},
        {testkit::kChi, {0x44, 0x46, 0x45}, {0x44, 0x46}},
        {testkit::kChi, {0x46, 0x47, 0x45}, {0x46, 0x47}}}},
      {"no chi but from the left", {0x26, 0x27}, 0x28, false, {}},
      {"honours make no run", {0x11, 0x12}, 0x13, true, {}},
      {"a 9 makes no run past it", {0x81, 0x82}, 0x89, true, {}},
      {"three copies: kong and peng",
       {0x16, 0x16, 0x16},
       0x16,
       false,
       {{testkit::kExposedKong, {0x16, 0x16, 0x16}, {0x16, 0x16, 0x16}},
        {testkit::kPeng, {0x16, 0x16, 0x16}, {0x16, 0x16}}}},
      {"one copy: nothing", {0x16, 0x17}, 0x16, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(testkit::DiscardClaims(c.hand, c.discard, c.chi), c.claims);
  }
}

TEST(OwnClaims, TurnKongsAndTheOfferMask) {
  // The second list holds the pengs already laid out. The four copies of 0x41 are found though
  // they lie apart, 0x12 joins its peng, and 0x17 gives nothing because the hand has none.
  const std::vector<OwnMeld> kongs =
      testkit::TurnKongs({0x41, 0x12, 0x41, 0x41, 0x13, 0x41}, {0x12, 0x17});
  const std::vector<OwnMeld> expected{
      {testkit::kConcealedKong, {0x41, 0x41, 0x41}, {0x41, 0x41, 0x41, 0x41}},
      {testkit::kAddedKong, {0, 0, 0x12}, {0x12}}};
  EXPECT_EQ(kongs, expected);
  // The pass is always part of the offer, so two kongs make 97 and no claim at all leaves 1.
  EXPECT_EQ(testkit::OfferMask(kongs), 1 + 32 + 64);
  EXPECT_EQ(testkit::OfferMask({}), testkit::kPass);
}

TEST(OwnClaims, AReplyNamesAClaimByItsOperationAndTiles) {
  // The hand gives two runs: claims[0] with 0x26 and 0x27, claims[1] with 0x27 and 0x29.
  const std::vector<OwnMeld> claims = testkit::DiscardClaims({0x26, 0x27, 0x29}, 0x28, true);
  // The reply goes through the encoded frame and back, so the claim is matched against what a
  // client would really send.
  const auto reply = [](std::uint8_t op, const std::array<std::uint8_t, 3>& tiles) {
    return *testkit::DecodeClientFrame(testkit::MeldFrame(4, op, tiles).Encode());
  };
  EXPECT_EQ(testkit::ClaimOf(claims, reply(testkit::kChi, {0x27, 0x29, 0x28})), claims[1]);
  EXPECT_EQ(testkit::ClaimOf(claims, reply(testkit::kChi, {0x29, 0x27, 0x28})), std::nullopt)
      << "the lower rank first";
  EXPECT_EQ(testkit::ClaimOf(claims, reply(testkit::kPeng, {0x28, 0x28, 0x28})), std::nullopt)
      << "not offered";
  EXPECT_EQ(testkit::ClaimOf(claims, reply(testkit::kPass, {0, 0, 0})), std::nullopt);
  // The tiles and operation match claims[1], so only the changed command can be the reason for the
  // refusal.
  testkit::ClientFrame discard = reply(testkit::kChi, {0x27, 0x29, 0x28});
  discard.command = testkit::kDiscardCommand;
  EXPECT_EQ(testkit::ClaimOf(claims, discard), std::nullopt) << "no command 7";
}

}  // namespace
