// Tile pictures and the own hand's slots.
#include "shell/ground/general_tiles.h"

#include "platform/vb/numbers.h"
#include "shell/ground/main_form.h"
#include "shell/ground/pictures.h"
#include "table/hand_order.h"
#include "table/seat_records.h"

namespace morvast {

void SetTilePicture(int16_t imageIndex, int16_t picIndex) {
  // Both lookups stand before the first change, so an index error leaves the tile visible with its
  // old picture.
  const QString& resource = ResTile(picIndex);
  ui::Image& tile = MainForm->MJ_Image(imageIndex);
  tile.Visible = false;
  LoadGifRes(resource, QStringLiteral("GIF"), tile);
  tile.Visible = true;
}

void SortHand(uint8_t position, int16_t count) { ArrangeHand(position, count); }

int16_t FindHandSlot(int16_t imageIndex) {
  const SeatInfo& own = custom(0);
  const SlotRange concealed = ConcealedSlots(own);
  // Having no concealed tiles gives an empty range and so -1.
  for (long i = concealed.first; i <= concealed.last; ++i)
    if (own.Slot(i).Image == imageIndex) return static_cast<int16_t>(i);
  return -1;
}

// Slot 0 is a hit: a plain truth test would reject it and accept the -1 of a miss.
int16_t IsHandImage(int16_t imageIndex) { return vb::ToFlag(FindHandSlot(imageIndex) >= 0); }

}  // namespace morvast
