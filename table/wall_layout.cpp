// The walls' places and stacking order.
#include "table/wall_layout.h"

#include <array>

#include "ground/main_form.h"
#include "table/scale.h"
#include "table/tile_sizes.h"

namespace morvast {

namespace {

constexpr int kStacks = 17;

struct SideShape {
  double firstLeft, firstTop;  // stack 0's upper tile, design pixels
  int widthStep;               // bottom and top: -1 or +1 times the previous stack's width
  double stepLeft, stepTop;    // left and right: design pixels from the previous stack
  double lowerOffset;          // design pixels
};
constexpr std::array<SideShape, 4> kSides{{
    {809, 476, -1, 0, 0, 22},
    {164, 476, 0, 4, -15, 20},
    {236, 192, 1, 0, 0, 16},
    {748, 192, 0, 4, 15, 20},
}};

const SideShape& Shape(int side) { return kSides.at(static_cast<std::size_t>(side)); }

ui::Image& Tile(int place) { return MainForm->MJ_Image(place); }

int Upper(int side, int stack) { return kSidePlaces * side + 2 * stack; }

void PlaceLower(int side, int stack) {
  const ui::Image& upper = Tile(Upper(side, stack));
  Tile(Upper(side, stack) + 1).Move(upper.Left, upper.Top + LowerTileOffset(side) * scaleY);
}

void PlaceFirstStack(int side) {
  const SideShape& shape = Shape(side);
  Tile(Upper(side, 0)).Move(shape.firstLeft * scaleX, shape.firstTop * scaleY);
  PlaceLower(side, 0);
}

void PlaceStack(int side, int stack) {
  const ui::Image& previous = Tile(Upper(side, stack - 1));
  const QPointF step = StackStep(side, previous.Width);
  Tile(Upper(side, stack)).Move(previous.Left + step.x(), previous.Top + step.y());
  PlaceLower(side, stack);
}

// As each stack is placed: the bottom and top walls' upper tiles over everything and their lower
// tiles under everything; the right wall's lower then upper tile to the front.
void StackPlacedStack(int side, int stack) {
  ui::Image& upper = Tile(Upper(side, stack));
  ui::Image& lower = Tile(Upper(side, stack) + 1);
  if (side == 0 || side == 2) {
    upper.ZOrder(0);
    lower.ZOrder(1);
  } else if (side == 3) {
    lower.ZOrder(0);
    upper.ZOrder(0);
  }
}

void SizeWallImages() {
  for (int place = 0; place < kWallPlaces; ++place) {
    const int side = WallSide(place);
    Tile(place).Width = tileW(side);
    Tile(place).Height = tileH(side);
  }
}

// Images 0 and 2 over the right wall's near end; the left wall from its far end to its near end;
// the top wall's first two lower tiles under the left wall's far end.
void FinishStackingOrder() {
  Tile(0).ZOrder(0);
  Tile(2).ZOrder(0);
  for (int i = 0; i < kStacks; ++i) {
    Tile(67 - 2 * i).ZOrder(0);
    Tile(66 - 2 * i).ZOrder(0);
  }
  Tile(69).ZOrder(1);
  Tile(71).ZOrder(1);
}

}  // namespace

QPointF StackStep(int side, double width) {
  const SideShape& shape = Shape(side);
  return {shape.widthStep * width + shape.stepLeft * scaleX, shape.stepTop * scaleY};
}

double LowerTileOffset(int side) { return Shape(side).lowerOffset; }

void LayOutWalls() {
  SizeWallImages();
  for (int side = 0; side < 4; ++side) PlaceFirstStack(side);
  Tile(Upper(3, 0)).ZOrder(0);
  for (int stack = 1; stack < kStacks; ++stack) {
    for (int side = 0; side < 4; ++side) {
      PlaceStack(side, stack);
      StackPlacedStack(side, stack);
    }
  }
  FinishStackingOrder();
}

}  // namespace morvast
