// The kong choice.
#include "play/claims/gang_chooser.h"

#include <vector>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "play/claims/controls.h"
#include "play/claims/replies.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "wire/operate_codes.h"

namespace morvast {

namespace {

// Finds the kongs the hand can make and sends the one that applies. ChooseGang stores each
// option's slot in gangChoice and either sends the only one or opens the chooser. Gang_Click has
// just that slot to go on, so it works out the kind again from neighbouring tiles; the hand must
// not be reordered between the two.
constexpr long kMaxOptions = 5;
constexpr long kChiButton = 0;
constexpr long kKongButton = 2;
constexpr long kWinButton = 3;
const QString kKongClip = QStringLiteral("03.wav");
const QString kWildKongClip = QStringLiteral("38.wav");

// Lives only while ChooseGang runs: the slot is copied to gangChoice, the kind is not.
struct Option {
  long slot;
  std::int16_t kind;  // OpBuGang, OpMingGang or OpAnGang
};

bool Offered(std::int16_t kind) { return (gangKind & kind) != 0; }

// The first concealed slot holding the tile, -1 when none does.
long FirstSlotOf(std::int16_t tile) {
  const SlotRange range = ConcealedSlots(custom(0));
  for (long k = range.first; k <= range.last; ++k)
    if (custom(0).Slot(k).Tile == tile) return k;
  return -1;
}

std::vector<Option> FindOptions() {
  const SeatInfo& seat = custom(0);
  const SlotRange hand = ConcealedSlots(seat);
  std::vector<Option> options;
  const auto add = [&](long slot, std::int16_t kind) {
    // Further options are dropped, since the chooser has only Gang(0..4) to show them.
    if (static_cast<long>(options.size()) < kMaxOptions) options.push_back({slot, kind});
  };
  if (Offered(OpBuGang)) {
    // Melds take three slots each from slot 1, and the next one would fill MeldEnd - 2 to MeldEnd.
    // With MeldEnd 9 the laid-out melds start at 1 and 4, and 4 is the last m visited.
    for (long m = 1; m <= seat.MeldEnd - 5 && SlotArray::InRange(m); m += 3) {
      if (seat.Slot(m).State != SlotPeng) continue;
      const long slot = FirstSlotOf(seat.Slot(m).Tile);
      if (slot >= 0) add(slot, OpBuGang);
    }
  }
  if (Offered(OpMingGang)) {
    for (long v = hand.first; v <= hand.last - 2; ++v) {
      // Only the two ends are compared, which proves three equal tiles only while equal tiles lie
      // side by side.
      if (seat.Slot(v).Tile != outTile || seat.Slot(v + 2).Tile != outTile) continue;
      add(v, OpMingGang);
      break;
    }
  }
  if (Offered(OpAnGang)) {
    for (long v = hand.first; v <= hand.last - 3; ++v)
      if (seat.Slot(v).Tile == seat.Slot(v + 3).Tile) add(v, OpAnGang);
  }
  return options;
}

void SendKong(std::int16_t kind, std::int16_t slot) {
  gangChoice(0) = slot;
  if (kind == OpBuGang) return SendBuGang(slot);
  if (kind == OpAnGang) return SendAnGang(slot);
  SendMingGang(slot);
}

void OpenChooser(const std::vector<Option>& options) {
  HideClaimButtons(0, 4, kKongButton);
  for (long k = 0; k < static_cast<long>(options.size()); ++k)
    ShowChooserPicture(MainForm->Gang(k), k, 0, kChiButton, kWinButton);
  StartChooserCountdown();
}

}  // namespace

void ChooseGang() {
  const std::vector<Option> options = FindOptions();
  for (long k = 0; k < static_cast<long>(options.size()); ++k) {
    // Stored even for a single option, because the direct send below reads gangChoice(0).
    const long slot = options.at(static_cast<std::size_t>(k)).slot;
    gangChoice(k) = static_cast<std::int16_t>(slot);
    LoadGifRes(ResTile(StandingFace(TileView::OwnHand, custom(0).Slot(slot).Tile)),
               QStringLiteral("GIF"), MainForm->Gang(k));
  }
  if (options.size() != 1) return OpenChooser(options);
  const Option& only = options.front();
  const bool wild = only.kind == OpAnGang && custom(0).Slot(only.slot).Tile == hunPai;
  PlayOwnVoice(wild ? kWildKongClip : kKongClip);
  MainForm->Operation(kKongButton).Visible = false;
  SendKong(only.kind, gangChoice(0));
}

void Gang_Click(std::int16_t index) {
  if (answerState == 3) return;
  TakeDownChoosers();
  HideClaimButtons(0, 4);
  const SeatInfo& seat = custom(0);
  const std::int16_t g = gangChoice(index);
  const long end = seat.HandStart + seat.HandNum;
  if (Offered(OpBuGang)) {
    PlayOwnVoice(kKongClip);
    // The last hand slot has no right neighbour, so it is compared with the left one: with `end`
    // 15, slot 14 looks at 13.
    const long neighbour = g + 1 < end ? g + 1 : g - 1;
    // A tile equal to its neighbour is no added kong and falls through to the tests below.
    if (seat.Slot(g).Tile != seat.Slot(neighbour).Tile) return SendKong(OpBuGang, g);
  }
  // Four equal tiles would also pass the test for three, so this one has to come first. The bound
  // on g + 3 keeps the comparison inside the hand.
  if (g + 3 < end && Offered(OpAnGang) && seat.Slot(g + 3).Tile == seat.Slot(g).Tile) {
    PlayOwnVoice(kKongClip);
    return SendKong(OpAnGang, g);
  }
  if (g + 2 < end && Offered(OpMingGang) && seat.Slot(g + 2).Tile == seat.Slot(g).Tile) {
    PlayOwnVoice(kKongClip);
    SendKong(OpMingGang, g);
  }
}

}  // namespace morvast
