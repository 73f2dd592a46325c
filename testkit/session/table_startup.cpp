// Start-up's table steps for tools and tests.
#include "testkit/session/table_startup.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "platform/ui/form.h"
#include "play/hand_resets.h"
#include "shell/startup.h"
#include "table/scale.h"
#include "table/table_layout.h"
#include "table/wall_building.h"

namespace morvast::testing {
namespace {

// One wall side: where its first tile lies, the step to the next stack and to the second row, and
// the tile size, in design pixels.
struct WallSide {
  TileView view;
  double left, top, stepX, stepY, rowX, rowY, width, height;
};
// In the order of the wall places: places 0 to 33 lie along the bottom, 34 to 67 left, 68 to 101
// at the top and 102 to 135 right. The upright sides step down the screen and set their second row
// 44 pixels to the side.
constexpr WallSide kWalls[4] = {
    {TileView::FaceUp, 257, 470, 30, 0, 0, 40, 30, 40},
    {TileView::Left, 150, 160, 0, 26, 44, 0, 44, 26},
    {TileView::Opposite, 257, 106, 30, 0, 0, 38, 30, 36},
    {TileView::Right, 786, 160, 0, 26, 44, 0, 44, 26},
};
constexpr int kStacksPerSide = 17;
constexpr int kPlacesPerSide = 2 * kStacksPerSide;

// The tile of wall place p: four of each of the 34 kinds, honours first, then 条, 万, 筒.
int16_t TilePicOf(TileView view, int place) {
  // Four neighbouring places share a kind, 0 to 33.
  const int kind = place / 4;
  if (kind < 7) return TilePic(view, 0, kind + 1);
  // The 27 suit kinds fall into groups of nine: place 100 is kind 25, so (25 - 7) / 9 gives suit 3
  // and the remainder 0 gives rank 1.
  return TilePic(view, 1 + (kind - 7) / 9, (kind - 7) % 9 + 1);
}

void ShowWalls(MainFormWindow& f) {
  for (int place = 0; place < 136; ++place) {
    const WallSide& side = kWalls[place / kPlacesPerSide];
    // Even places are the first row and odd ones the second of the same stack. Place 37 is on side
    // 1 with 3 left over, so stack 1, row 1: left 150 + 44 = 194 and top 160 + 26 = 186, before
    // scaling.
    const int stack = (place % kPlacesPerSide) / 2;
    const int row = place % 2;
    ui::Image& tile = f.MJ_Image(place);
    tile.Move((side.left + stack * side.stepX + row * side.rowX) * scaleX,
              (side.top + stack * side.stepY + row * side.rowY) * scaleY, side.width * scaleX,
              side.height * scaleY);
    SetTilePicture(static_cast<int16_t>(place), TilePicOf(side.view, place));
  }
}

}  // namespace

void ShowTableLabels(MainFormWindow& f) {
  const QString names[] = {QStringLiteral("东方不败"), QStringLiteral("西门吹雪"),
                           QStringLiteral("南宫问天"), QStringLiteral("北冥有鱼")};
  for (int pos = 0; pos <= 3; ++pos) {
    f.Nid(pos).Caption = names[pos];
    // Sample amounts that differ by seat, from 12000 to 16500, so that the labels can be told
    // apart.
    f.Cash(pos).Caption = QStringLiteral("金币：%1").arg(12000 + 1500 * pos);
    f.Level(pos).Caption = QStringLiteral("雀圣");
  }
  f.Location.Caption = QStringLiteral("高级场 8 号桌");
  f.Label_paopai.Caption = QStringLiteral("本局庄家：东方不败");
  for (ui::Label* shown : {&f.Number, &f.Zhuang, &f.lblDifen, &f.lbwealth, &f.lbfont(0),
                           &f.lbfont(1), &f.lbfont(2), &f.LblShuffle})
    shown->Visible = true;
  f.LbProp.Caption = QStringLiteral("恭喜发财");
  f.LbProp.Visible = true;
}

void ShowFullTable(MainFormWindow& f) {
  ShowWalls(f);
  ShowTableLabels(f);
}

void ShowBuiltWalls(MainFormWindow& f) {
  // Uses the game's own reset and wall building, in place of the fixed rows ShowWalls lays.
  ResetTable();
  BuildWall();
  ShowTableLabels(f);
}

void ShowLoginTicker(MainFormWindow& f) {
  f.Sysmsg(0).AddItem(QStringLiteral("连接服务器成功！"));
  f.Sysmsg(1).AddItem(QStringLiteral("欢迎进入Morvast麻将 www.morvast.com"));
}

void UnloadTable() {
  MainForm.Unload();
  // Objects given to deleteLater normally wait for the event loop; sending their delete events
  // now, for all receivers, destroys them before this returns.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MainFormWindow& StartTableLayout(QSize screen) {
  MainFormWindow& f = MainForm.Get();
  // The window is never larger than the table, but shrinks with a smaller screen; the form takes
  // its size in twips.
  const double width = std::min(screen.width(), kTableWidth) * ui::kTwipsPerPixel;
  const double height = std::min(screen.height(), kTableHeight) * ui::kTwipsPerPixel;
  f.Move(0, 0, width, height);
  f.Pic1.Move(0, 0, width, height);
  // Gets the screen's full size, not the capped one, and comes before InitImageId, which is handed
  // scaleX.
  ChooseScale(f, screen.width(), screen.height());
  InitImageId(scaleX);
  InitTableLayout();
  f.ImgShuffle.Visible = false;  // the seat-change screen is off after start-up
  f.LblShuffle.Visible = false;
  f.WebBrowser2->SetVisible(false);
  InitTableLayout2();
  return f;
}

}  // namespace morvast::testing
