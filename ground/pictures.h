// Picture resources (module Image_Resource): the tile picture index, the twelve tables of GIF
// resource numbers, and LoadGifRes, which puts one compiled-in GIF resource into a control's
// picture.
#pragma once

#include <QString>
#include <cstdint>
#include <exception>

#include "platform/ui/picture.h"
#include "platform/vb/vb_array.h"

namespace morvast {

// The way a tile is seen.
enum class TileView : int16_t {
  FaceUp = 0,    // face up as seen from the own seat (own melds and discards)
  Left = 1,      // the left seat's side
  Opposite = 2,  // the opposite seat's side (small pictures)
  Right = 3,     // the right seat's side
  OwnHand = 4,   // the own standing hand (large pictures)
};

// 36 * view + 9 * suitIndex + rank - 1: suit index 0 honours (ranks 1..7, 8 the standing back, 9
// the lying back), 1 条, 2 万, 3 筒. A suit index outside 0..3 or a rank outside 1..9 raises
// error 9.
int16_t TilePic(TileView view, int suitIndex, int rank);

// The tables; each entry is a resource number as decimal text.
extern vb::VbArray<QString, 0, 19> ResButton;
extern vb::VbArray<QString, 0, 2> ResUserLevel;
extern vb::VbArray<QString, 0, 179> ResTile;
extern vb::VbArray<QString, 0, 17> ResOperation;
extern vb::VbArray<QString, 0, 15> ResDice;
extern vb::VbArray<QString, 0, 7> ResWord;
extern vb::VbArray<QString, 0, 19> ResHead;
extern vb::VbArray<QString, 0, 7> ResDialogButton;
extern vb::VbArray<QString, 0, 3> ResCompass;
extern vb::VbArray<QString, 0, 7> ResOperZ;
extern vb::VbArray<QString, 0, 11> ResSpeak;
extern vb::VbArray<QString, 0, 5> ResSmallDice;

// The number that names no resource ("no picture").
inline constexpr long kNoPicture = 1500;

// Fills the twelve tables; ResButton depends on the layout scale (the smaller toolbar pictures
// unless scaleX is exactly 1.0). Called once by start-up after the scale is set.
void InitImageId(float scaleX);

// The GIF resource `id` of type `resType` ("GIF"), read from the program's memory once and shared
// afterwards; its pixels are decoded the first time they are drawn. nullptr when there is no such
// resource. GUI thread only.
const ui::Picture* GifResource(long id, const QString& resType);
// A design picture by its name (resources/design_pictures.h), cached the same way; nullptr when
// unknown.
const ui::Picture* DesignPicture(const char* name);

// Puts the picture into any holder with a `Picture` property (Image, PictureBox, Form). Returns 1
// when it was set; 0 on any failure (an id without a resource such as 1500, another type), and the
// holder is then unchanged. A non-stretched Image takes the picture's size.
template <typename Holder>
int16_t LoadGifRes(long id, const QString& resType, Holder& target) {
  const ui::Picture* picture = GifResource(id, resType);
  if (!picture) return 0;
  try {
    target.Picture = *picture;
  } catch (const std::exception&) {
    return 0;
  }
  return 1;
}

// The same with the number as the tables hold it (decimal text); text that is no number fails.
template <typename Holder>
int16_t LoadGifRes(const QString& id, const QString& resType, Holder& target) {
  bool number = false;
  const long value = id.trimmed().toLong(&number);
  return number ? LoadGifRes(value, resType, target) : int16_t{0};
}

// A design picture into a holder; 1 when set, 0 (holder unchanged) for an unknown name.
template <typename Holder>
int16_t LoadDesignPicture(const char* name, Holder& target) {
  const ui::Picture* picture = DesignPicture(name);
  if (!picture) return 0;
  target.Picture = *picture;
  return 1;
}

}  // namespace morvast
