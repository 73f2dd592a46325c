// The chi choice.
#include "play/claims/chi_chooser.h"

#include <algorithm>
#include <array>

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "play/claims/controls.h"
#include "play/claims/replies.h"
#include "table/hand_order.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"

namespace morvast {

namespace {

// Turns a discard into the pair of own tiles that completes a sequence with it. ChooseChi sorts
// the hand and FindOptions writes slot pairs into chiChoice; a single pair goes out at once,
// otherwise OpenChooser draws one picture per element. Chi_Click later reads the same array, so
// picture i has to keep matching element i until the player picks.
constexpr long kChiButton = 0;
constexpr long kPengButton = 1;

bool IsSuitTile(std::int16_t suit, std::int16_t rank) {
  return (suit == 2 || suit == 4 || suit == 8) && rank >= 1 && rank <= 9;
}

// The last concealed slot holding the tile, -1 when none does.
long LastSlotOf(std::int16_t tile) {
  const SlotRange range = ConcealedSlots(custom(0));
  for (long k = range.last; k >= range.first; --k)
    if (custom(0).Slot(k).Tile == tile) return k;
  return -1;
}

// The options into chiChoice; returns how many elements they fill (0, 2, 4 or 6).
long FindOptions(std::int16_t tile) {
  // The high four bits carry the suit and the low four the rank: 0x25 gives suit 2, rank 5.
  const std::int16_t suit = static_cast<std::int16_t>((tile >> 4) & 0x0F);
  const std::int16_t rank = static_cast<std::int16_t>(tile & 0x0F);
  if (!IsSuitTile(suit, rank)) return 0;
  // The rank check keeps neighbours from leaving the suit. A discard of rank 1 asks for ranks -1
  // and 0 in the first pair, gets -1 for both, and that pair is skipped.
  const auto slotOf = [&](int q) {
    return q >= 1 && q <= 9 ? LastSlotOf(static_cast<std::int16_t>(suit * 16 + q)) : -1;
  };
  const std::array<std::array<int, 2>, 3> sequences{
      {{rank - 2, rank - 1}, {rank - 1, rank + 1}, {rank + 1, rank + 2}}};
  long n = 0;
  for (const auto& [first, second] : sequences) {
    const long a = slotOf(first);
    const long b = slotOf(second);
    if (a < 0 || b < 0) continue;
    chiChoice(n) = static_cast<std::int16_t>(std::min(a, b));
    chiChoice(n + 1) = static_cast<std::int16_t>(std::max(a, b));
    n += 2;
  }
  return n;
}

void OpenChooser(long n) {
  MainFormWindow& form = MainForm.Get();
  // Starts at 1, so the chi button stays up beside its chooser.
  for (long k = 1; k <= 4; ++k) {
    form.Operation(k).Visible = false;
    form.Operation(k).Enabled = false;
  }
  for (long i = 0; i < n; ++i) {
    ui::Image& picture = form.Chi(i);
    LoadGifRes(ResTile(StandingFace(TileView::OwnHand, custom(0).Slot(chiChoice(i)).Tile)),
               QStringLiteral("GIF"), picture);
    ShowChooserPicture(picture, i / 2, i % 2, kChiButton, kPengButton);
  }
  StartChooserCountdown();
}

}  // namespace

void ChooseChi(std::int16_t tile) {
  UseHandTileSize();
  // Options are stored as slot numbers, so the sort must come before the search; sorting later
  // would move other tiles into those slots.
  SortHand(0, custom(0).HandNum);
  const long n = FindOptions(tile);
  // n counts elements, not options: 2 is exactly one pair.
  if (n != 2) return OpenChooser(n);
  MainForm->Operation(kChiButton).Visible = false;
  SendChi(chiChoice(0), chiChoice(1));
}

void Chi_Click(std::int16_t index) {
  if (answerState == 3) return;
  // Rounds down to the row's even element: a click on 3 uses elements 2 and 3.
  const long first = index % 2 == 0 ? index : index - 1;
  const std::int16_t a = chiChoice(first);
  const std::int16_t b = chiChoice(first + 1);
  chiChoice(0) = a;
  chiChoice(1) = b;
  SendChi(a, b);
  TakeDownChoosers();
  MainForm->Operation(kChiButton).Visible = false;
}

}  // namespace morvast
