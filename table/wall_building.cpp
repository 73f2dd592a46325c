// Building the walls, the turned-up tile, the wall shifts.
#include "table/wall_building.h"

#include <algorithm>

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/general_waits.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "ground/sound.h"
#include "platform/vb/end_program.h"
#include "table/scale.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"
#include "table/wall_cursors.h"
#include "table/wall_layout.h"

namespace morvast {

namespace {

constexpr int kShuffleSound = 4;  // xipai.wav
constexpr float kStepSeconds = 0.01f;
constexpr int kRightSideFirst = 102;
constexpr int kRightSideLast = 135;

ui::Image& Tile(int place) { return MainForm->MJ_Image(place); }

TileView SideView(int side) { return static_cast<TileView>(side); }

// Stack 0 of each side, upper and lower: the pictures every other stack of the side shares.
constexpr int kFirstStacks[4][2] = {{1, 0}, {35, 34}, {69, 68}, {102, 103}};

void ShowFirstStacks() {
  for (int side = 0; side < 4; ++side)
    for (int place : kFirstStacks[side])
      SetTilePicture(static_cast<std::int16_t>(place), LyingBack(SideView(side)));
}

void ShowStack(int stack) {
  for (const auto& first : kFirstStacks) {
    for (int place : first) {
      ui::Image& tile = Tile(place + 2 * stack);
      tile.Picture = Tile(place).Picture;
      tile.Visible = true;
    }
  }
}

// The stacks 1..16 in steps; false when the table was left inside a step's wait.
bool RaiseWalls() {
  const std::int32_t generation = tableGeneration;
  for (int stack = 1; stack <= 16; ++stack) {
    ShowStack(stack);
    WaitSeconds(kStepSeconds);
    if (tableGeneration != generation) return false;
  }
  return true;
}

void StartHandRecords() {
  gangRec.Erase();
  gangFlag.Erase();
  lobbyHwnd = FindLobby();
  if (lobbyHwnd != 0) PostLobbyMessage(GM_HANDSTART);
  drawCount = 0;
  gangCount = 0;
  fanPaiMoved = 0;
}

// Bottom and top walls: each image as it moves, an upper tile to the front and a lower tile to
// the back.
void StackAsMoved(int place) { Tile(place).ZOrder(place % 2 == 0 ? 0 : 1); }

void BringToFront(int first, int last, int step) {
  for (int place = first; step > 0 ? place <= last : place >= last; place += step)
    Tile(WallPlace(place)).ZOrder(0);
}

// The left wall after a shift of `count` from `start`: the moved upper tiles, the moved lower
// tiles, then the upper tiles below the run down to the side's first.
void RestackLeftWall(int count, int start) {
  BringToFront(start, start - count + 2, -2);
  BringToFront(start - 1, start - count + 1, -2);
  BringToFront(start - count - 1, 34, -2);
}

// The right wall after a shift: its lower tiles, then its upper tiles, from its first stack up to
// the stack at wallTail.
void RestackRightWall() {
  BringToFront(kRightSideFirst + 1, std::min(wallTail + 1, kRightSideLast), 2);
  BringToFront(kRightSideFirst, std::min<int>(wallTail, kRightSideLast), 2);
}

}  // namespace

void BuildWall() {
  EndOnError(vb::ExitCode::DispatchError, "BuildWall", [] {
    if (SoundOn == -1) PlaySound(SoundFile(kShuffleSound), 0);
    MainForm->ImgProp.ForEach([](ui::Image& box) { box.Visible = false; });
    ShowFirstStacks();
    if (RaiseWalls()) StartHandRecords();
  });
}

void ShowFanTile(std::int16_t place) {
  EndOnError(vb::ExitCode::DispatchError, "ShowFanTile", [place] {
    const auto face = TileFace(SideView(WallSide(place)), fanPai);
    if (face) SetTilePicture(place, *face);
  });
}

void ShiftWall(int side, int count, int start) {
  for (int k = 0; k < count; ++k) {
    const int place = WallPlace(start - k);
    ui::Image& tile = Tile(place);
    const QPointF step = 2 * StackStep(side, tile.Width);
    tile.Move(tile.Left + step.x(), tile.Top + step.y());
    if (side == 0 || side == 2) StackAsMoved(place);
  }
  if (side == 1) RestackLeftWall(count, start);
  if (side == 3) RestackRightWall();
}

void MoveFanTile(std::int16_t place) {
  EndOnError(vb::ExitCode::DispatchError, "MoveFanTile", [place] {
    const int side = WallSide(wallTail);
    const ui::Image& end = Tile(wallTail);
    ui::Image& turned = Tile(place);
    const auto index = static_cast<std::size_t>(side);
    turned.Width = kStandardTileSizes.width.at(index) * static_cast<double>(scaleX);
    turned.Height = kStandardTileSizes.height.at(index) * static_cast<double>(scaleY);
    turned.Move(end.Left, end.Top - LowerTileOffset(side));
    const auto face = TileFace(SideView(side), fanPai);
    SetTilePicture(place, face.value_or(LyingBack(SideView(side))));
    turned.ZOrder(0);
    turned.Visible = true;
  });
}

}  // namespace morvast
