// The settlement frames of a finished hand.
#include "protocol/settlement_handlers.h"

#include <limits>

#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/vb/strings.h"
#include "play/sheets/hand_end.h"
#include "play/sheets/score_sheet.h"
#include "play/sheets/settlement_text.h"
#include "table/seat_pos.h"
#include "table/seat_records.h"
#include "wire/cmd_info.h"
#include "wire/frame_fields.h"
#include "wire/player_records.h"

namespace morvast {

namespace {

constexpr std::int16_t kFramesPerBatch = 4;

// Command 9.
constexpr long kAmount = 16;  // 8 bytes, two's complement, least significant first
constexpr long kCapped = 25;

// Command 17.
constexpr long kMarker = 8;  // bytes 8, 9 = 1, 8: bytes 16..255 carry a false win
constexpr std::uint8_t kZhaHuMarker[] = {1, 8};
constexpr long kZhaHuDetail = 16;
constexpr long kHandScore = 16;  // 8 bytes, unsigned, least significant first; the sign is byte 130
constexpr long kLevel = 24;
constexpr long kLevelBytes = 16;
constexpr long kKongFlags = 40;  // one byte per exposed kong 1..4
constexpr long kHuAmount = 86;
constexpr long kWideBaseScore = 90;
constexpr long kBaseScore = 92;
constexpr long kHuTerms = 94;
constexpr long kItems = 101;  // 16 pairs {item number, value byte}
constexpr long kItemCount = 16;
constexpr long kScoreSign = 130;  // 0: the hand score is negative
constexpr long kWinText = 235;
constexpr long kWinTextBytes = 21;

// The first settlement frame of a hand: the next prop frames are held until the hand start, and
// the tick holds commands 16 and 21 until the score sheet.
void StartSettlement() {
  holdCigarette = -1;
  holdCigaretteRender = -1;
  heldCigarette.Erase();
  heldCigaretteRender.Erase();
  hand_end::FirstSettleFrame();
}

void ClearSeatLists(std::uint8_t pos) {
  scoreSheet.State(pos).clear();
  scoreSheet.State(pos + 4).clear();
  ShowScoreSheet(scoreSheet);
}

// The amount, negated when value(1) is 0; negating the lowest value gives the highest.
std::int64_t HandCoinOf(const CmdInfo& info) {
  const std::int64_t amount = Int64Field(Msg, kAmount);
  if (info.value(1) != 0) return amount;
  if (amount == std::numeric_limits<std::int64_t>::min()) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return -amount;
}

bool IsZhaHuFrame() {
  return Msg(kMarker) == kZhaHuMarker[0] && Msg(kMarker + 1) == kZhaHuMarker[1];
}

void StoreZhaHuText() {
  for (long k = 0; k <= 239; ++k) zhaHuText(k) = QString::number(Msg(kZhaHuDetail + k));
}

// A value byte above 128 stands for the value less 256; items 1..16 name the columns 0..15.
void StoreItems(std::uint8_t pos) {
  for (long p = 0; p < kItemCount; ++p) {
    const std::uint8_t number = Msg(kItems + 2 * p);
    const std::uint8_t value = Msg(kItems + 2 * p + 1);
    if (number < 1 || number > 16) continue;
    scoreInfo(pos, number - 1) = value > 128 ? value - 256 : value;
  }
}

// Item 2's value 1 or 0 signs the hu amount; another value stays.
void StoreHuScore(std::uint8_t pos) {
  const std::int32_t amount = BigEndian16Field(Msg, kHuAmount);
  std::int32_t& hu = scoreInfo(pos, kHuColumn);
  if (hu == 1) {
    hu = amount;
  } else if (hu == 0) {
    hu = -amount;
  }
}

std::int32_t BaseScore() {
  return wideBaseScore != 0 ? BigEndian32Field(Msg, kWideBaseScore)
                            : BigEndian16Field(Msg, kBaseScore);
}

void StoreKongFlags(std::uint8_t pos) {
  std::int16_t paid = 0;
  for (long j = 1; j <= 4; ++j) {
    gangFlag(pos, j) = Msg(kKongFlags + j - 1);
    if (gangFlag(pos, j) != 0) ++paid;
  }
  gangFlag(pos, 0) = paid;
}

double HandScoreOf() {
  const double magnitude = Uint64Field(Msg, kHandScore);
  return Msg(kScoreSign) == 0 ? -magnitude : magnitude;
}

void StoreLevel(std::uint8_t pos) {
  players(pos).Level = PairText(Msg, kLevel, kLevelBytes);
  MainForm->Level(pos).Caption = players(pos).Level;
}

void HandOver() {
  ShowSettlement();
  scoreSheetDue = -1;
  hand_end::LastScoreFrame();
}

}  // namespace

void HandleSettle(CmdInfo& info) {
  if (settleCount == 0) StartSettlement();
  handUnsettled = 0;
  inHand = 0;
  const std::uint8_t pos = RelPosOf(info.Seat);
  ClearSeatLists(pos);
  custom(pos).HandCoin = HandCoinOf(info);
  if (++settleCount == kFramesPerBatch) settleCount = 0;
  if (isWealthMutiple != 0) fengDing(pos) = Msg(kCapped);
}

void HandleScoreSheet(CmdInfo& info) {
  const std::uint8_t pos = RelPosOf(info.Seat);
  if (IsZhaHuFrame()) StoreZhaHuText();
  winText = vb::Trim(MixedText(Msg, kWinText, kWinTextBytes));
  StoreItems(pos);
  StoreHuScore(pos);
  scoreInfo(pos, kBaseColumn) = BaseScore();
  for (long t = 0; t <= 3; ++t) huTerms(pos, t) = Msg(kHuTerms + t);
  StoreKongFlags(pos);
  handScore(pos) = HandScoreOf();
  StoreLevel(pos);
  if (++settleCount == kFramesPerBatch) HandOver();
}

}  // namespace morvast
