// The replies to an offer and the own discard command, byte for byte, with the tiles each claim
// stages in the own next meld slots while the hand itself stays as it was.
#include "play/claims/replies.h"

#include <gtest/gtest.h>

#include <functional>

#include "ground/data.h"
#include "platform/vb/runtime_error.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "tests/play/claims/claim_table.h"

namespace morvast::testing {
namespace {

// Slots 4..16: 一二三筒, four 五万, 条 3 4 6 7 8, 东.
const std::vector<std::int16_t> kHand{0x81, 0x82, 0x83, 0x45, 0x45, 0x45, 0x45,
                                      0x23, 0x24, 0x26, 0x27, 0x28, 0x11};
// Both markers are negative so that neither can be taken for a hand slot, which the check below
// recognises by from >= 0.
constexpr long kUntouched = -1;
constexpr long kDiscard = -2;

// Deals kHand and opens an offer with mask 253 before each test. Sent returns the frames gathered
// so far and empties the list, so the call here keeps the setup's frames out of a test's count.
class ClaimRepliesTest : public ::testing::Test {
 protected:
  ClaimRepliesTest() {
    table.Deal(kHand);
    table.Offer(1 + 4 + 8 + 16 + 32 + 64 + 128);
    table.Sent();
  }
  ClaimTable table;
};

// The rows share one deal and run in order. The second chi shows the ordering rule: slot 12 holds
// 0x24 and slot 13 holds 0x26, so SendChi(13, 12) sends 0x2024, 0x2026 and then the discard as
// 0x2025, each tile tagged with 0x2000.
TEST_F(ClaimRepliesTest, EachReplyIsOneFrameAndStagesItsClaimOnly) {
  const struct {
    const char* name;
    std::int16_t discard;
    std::function<void()> send;
    std::array<std::uint16_t, 4> values;
    std::array<long, 3> staged;  // the hand slot each meld slot 1..3 copies
    std::int16_t state;
    std::int16_t claim;
    std::array<std::int16_t, 3> claimTiles;
  } cases[] = {
      {"chi of 5条 with 3条 4条",
       0x25,
       [] { SendChi(11, 12); },
       {4, 0x2023, 0x2024, 0x2025},
       {11, 12, kDiscard},
       SlotChi,
       4,
       {0x23, 0x24, 0x25}},
      {"chi with the higher rank named first",
       0x25,
       [] { SendChi(13, 12); },
       {4, 0x2024, 0x2026, 0x2025},
       {12, 13, kDiscard},
       SlotChi,
       4,
       {0x24, 0x26, 0x25}},
      {"peng of 五万",
       0x45,
       [] { SendPeng(0x45); },
       {8, 0x2045, 0x2045, 0x2045},
       {7, 8, kDiscard},
       SlotPeng,
       8,
       {0x45, 0x45, 0x45}},
      {"peng without a pair passes",
       0x29,
       [] { SendPeng(0x29); },
       {1, 0, 0, 0},
       {kUntouched, kUntouched, kUntouched},
       0,
       0,
       {0, 0, 0}},
      {"exposed kong",
       0x45,
       [] { SendMingGang(8); },
       {16, 0x2045, 0x2045, 0x2045},
       {8, 9, 10},
       SlotMingGang,
       16,
       {0x45, 0x45, 0x45}},
      {"concealed kong",
       0,
       [] { SendAnGang(7); },
       {32, 0x2045, 0x2045, 0x2045},
       {7, 8, 9},
       SlotAnGang,
       32,
       {0x45, 0x45, 0x45}},
      {"added kong of 东",
       0,
       [] { SendBuGang(16); },
       {64, 0, 0, 0x2011},
       {16, kUntouched, kUntouched},
       SlotBuGang,
       64,
       {0, 0, 0x11}},
      {"win",
       0,
       [] { SendHu(); },
       {128, 0, 0, 0},
       {kUntouched, kUntouched, kUntouched},
       0,
       128,
       {0, 0, 0}},
      {"pass",
       0,
       [] { PassIfUnanswered(); },
       {1, 0, 0, 0},
       {kUntouched, kUntouched, kUntouched},
       0,
       0,
       {0, 0, 0}},
  };
  const SeatInfo dealt = custom(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh offer; without it the pass after the win would send no frame, because
    // the win already answered.
    table.Offer(255);
    if (c.discard != 0) table.LeftDiscards(c.discard);
    // Taken per row because meld slots 1 to 3 may still hold an earlier row's claim, and a
    // kUntouched slot must keep exactly what it had.
    const SeatInfo before = custom(0);
    c.send();
    const std::vector<MsgFrame> sent = table.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ClientFrame(7, c.values));
    for (long i = 0; i < 3; ++i) {
      const long from = c.staged.at(static_cast<std::size_t>(i));
      SlotInfo expected = before.Slot(1 + i);
      if (from >= 0) expected = {c.state, dealt.Slot(from).Tile, dealt.Slot(from).Image};
      // The claimed discard has no slot in the hand, so its picture is expected from outImage.
      if (from == kDiscard) expected = {c.state, c.discard, outImage};
      EXPECT_EQ(custom(0).Slot(1 + i), expected) << "meld slot " << 1 + i;
    }
    for (long k = 4; k <= 17; ++k) EXPECT_EQ(custom(0).Slot(k), dealt.Slot(k)) << "slot " << k;
    EXPECT_EQ(custom(0).HandStart, 4);
    EXPECT_EQ(custom(0).HandNum, 13);
    EXPECT_EQ(custom(0).MeldEnd, 3);
    EXPECT_EQ(replySent, -1);
    EXPECT_EQ(claimSent, c.claim != 0 ? -1 : 0);
    EXPECT_EQ(ownClaim.operation, c.claim);
    for (long i = 0; i <= 2; ++i)
      EXPECT_EQ(ownClaim.tiles(i), c.claimTiles.at(static_cast<std::size_t>(i))) << i;
  }
}

TEST_F(ClaimRepliesTest, TheSendersRecordTheChosenSlots) {
  SendChi(13, 12);
  EXPECT_EQ(chiChoice(0), 12) << "slot order";
  EXPECT_EQ(chiChoice(1), 13);
  for (const auto& send : {std::function<void()>([] { SendMingGang(8); }),
                           std::function<void()>([] { SendAnGang(8); }),
                           std::function<void()>([] { SendBuGang(8); })}) {
    // Cleared before each sender, or the 8 left by the previous one would satisfy the check.
    gangChoice(0) = 0;
    send();
    EXPECT_EQ(gangChoice(0), 8);
  }
}

TEST_F(ClaimRepliesTest, ThePassGoesOutOncePerOffer) {
  PassIfUnanswered();
  PassIfUnanswered();
  EXPECT_EQ(table.Sent().size(), 1u);
  SendHu();
  // Drops the win's own frame, so that the empty check below looks at the pass alone.
  table.Sent();
  PassIfUnanswered();
  EXPECT_TRUE(table.Sent().empty()) << "the win answered the offer";
  table.Offer(1);
  PassIfUnanswered();
  EXPECT_EQ(table.Sent().size(), 1u) << "the next offer asks again";
}

// A kong stages three slots in a row: from 8 it takes 8, 9 and 10. From 16 it would need slot 18,
// past the last slot 17, so the error has to come before the first meld slot is written.
TEST_F(ClaimRepliesTest, AKongPastTheLastSlotStagesAndSendsNothing) {
  const SeatInfo before = custom(0);
  EXPECT_THROW(SendMingGang(16), vb::RuntimeError);
  EXPECT_THROW(SendAnGang(17), vb::RuntimeError);
  EXPECT_TRUE(table.Sent().empty());
  for (long k = 0; k <= 17; ++k) EXPECT_EQ(custom(0).Slot(k), before.Slot(k)) << k;
  EXPECT_EQ(replySent, 0);
}

TEST_F(ClaimRepliesTest, TheDiscardCarriesItsTileTagged) {
  // The tag replaces what stands above the low 12 bits: 0x45 goes out as 0x4045, while 0x1F45
  // loses its 0x1000 and goes out as 0x4F45.
  for (const std::int16_t tile : {std::int16_t{0x45}, std::int16_t{0x11}, std::int16_t{0x1F45}}) {
    SendDiscard(tile);
    const std::vector<MsgFrame> sent = table.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0],
              ClientFrame(2, {0, 0, 0, static_cast<std::uint16_t>(0x4000 | (tile & 0xFFF))}))
        << tile;
  }
}

}  // namespace
}  // namespace morvast::testing
