// The discard rows.
#include "operations/discard_rows.h"

#include <algorithm>

#include "ground/data.h"
#include "ground/general_waits.h"
#include "ground/main_form.h"
#include "platform/vb/numbers.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/tile_sizes.h"

namespace morvast {

namespace {

constexpr int kRowLength = 8;
constexpr float kFilingPause = 0.4f;
constexpr std::int16_t kFiledBlinks = 3;
constexpr int kSideStep = 5;          // plain pixels to the left per tile of a side seat
constexpr int kSideRowGap = 40;       // plain pixels between the rows of a side seat
constexpr int kOwnRowRise = 18;       // design pixels a new own row overlaps the one before
constexpr int kSideOverlap = 17;      // design pixels a side tile overlaps the one before
constexpr int kOppositeRowDrop = 14;  // design pixels a new opposite row overlaps the one before

std::int16_t Rounded(double value) { return vb::ToInteger(value); }

// The place after the tile just filed, with the row change after eight tiles.
void Advance(SeatInfo& seat, std::uint8_t p, int w, int h) {
  const double sx = scaleX;
  const double sy = scaleY;
  const int d = Rounded(h - kSideOverlap * sy);
  switch (p) {
    case 0:
      seat.OutX = Rounded(seat.OutX + w);
      if ((seat.OutX - seat.OutRowX) / w == kRowLength) {
        seat.OutX = seat.OutRowX;
        seat.OutY = Rounded(seat.OutY - h + kOwnRowRise * sy);
      }
      break;
    case 1:
      seat.OutY = Rounded(seat.OutY + h - kSideOverlap * sy);
      seat.OutX = Rounded(seat.OutX - kSideStep);
      if ((seat.OutY - seat.OutRowY) / d == kRowLength) {
        seat.OutY = seat.OutRowY;
        seat.OutX = Rounded(seat.OutX + w + kSideRowGap - kSideStep * sx);
      }
      break;
    case 2:
      seat.OutX = Rounded(seat.OutX - w);
      if ((seat.OutRowX - seat.OutX) / w == kRowLength) {
        seat.OutX = seat.OutRowX;
        seat.OutY = Rounded(seat.OutY + h - kOppositeRowDrop * sy);
      }
      break;
    default:
      seat.OutY = Rounded(seat.OutY - h + kSideOverlap * sy);
      seat.OutX = Rounded(seat.OutX - kSideStep);
      if ((seat.OutRowY - seat.OutY) / d == kRowLength) {
        seat.OutY = seat.OutRowY;
        seat.OutX = Rounded(seat.OutX - w + kSideRowGap + kSideStep * sx);
      }
      break;
  }
}

void ListRightTile(std::int16_t image) {
  if (rightOutCount > rightOut.UBound()) return;
  rightOut(rightOutCount) = image;
  ++rightOutCount;
}

}  // namespace

void RestackRightRows() {
  const int n = std::min<int>(rightOutCount, rightOut.UBound() + 1);
  if (n < 1) return;
  const int lastRow = (n - 1) / kRowLength;
  const int firstRow = lastRow == 0 ? 0 : 1;
  for (int row = firstRow; row <= lastRow; ++row) {
    const int last = std::min(n - 1, row * kRowLength + kRowLength - 1);
    for (int i = last; i >= row * kRowLength; --i) MainForm->MJ_Image(rightOut(i)).ZOrder(0);
  }
}

void FileDiscard(std::uint8_t p, std::int16_t image) {
  PutTileSize(kStandardTileSizes, p);
  const int w = tileW(p);
  const int h = tileH(p);
  SeatInfo& seat = custom(p);
  ui::Image& tile = MainForm->MJ_Image(image);
  tile.Move(seat.OutX, seat.OutY, w, h);
  tile.ZOrder(p == 1 || p == 2 ? 0 : 1);
  filedTiles(p).push_back(image);
  if (p == 3) {
    ListRightTile(image);
    RestackRightRows();
  }
  Advance(seat, p, w, h);
  PutTileSize(kHandTileSizes, p);
}

void FileCentreTile(std::uint8_t drawingSeat, std::int16_t count) {
  if (outClaimed != 0 || outImage < 0) return;
  if (count == 1) SleepSeconds(kFilingPause);
  if (outSeat == 0 && drawingSeat != custom(3).Seat) return;
  FileDiscard(outSeat, outImage);
  blinkCount = kFiledBlinks;
}

}  // namespace morvast
