/*
 * Builds the window of finished hands and keeps its five lists moving as one table. Rows are tied
 * together by index alone: row r of Num, row r of each Grade list and rowHand[r] belong to the
 * same hand, so code that adds or removes rows must treat all six alike. A click copies the
 * selection and scroll position to the other lists; a double click turns the row into a hand
 * number and has that record loaded onto Score.
 */
#include "play/sheets/hero_form.h"

#include "ground/floating_window.h"
#include "ground/main_form.h"
#include "play/sheets/hand_record.h"
#include "play/sheets/score_form.h"
#include "play/sheets/sheet_window.h"
#include "resources/design_pictures.h"

namespace morvast {
namespace {

constexpr int kWidth = 655;
constexpr int kHeight = 454;
constexpr ui::Color kCaptionColor = ui::RGB(255, 255, 128);  // light yellow
constexpr ui::Color kTotalColor = ui::RGB(255, 0, 0);
constexpr ui::Color kHintColor = ui::RGB(0, 0, 255);

void SetFont(ui::Label& label, double size, ui::Color color) {
  label.FontName = QStringLiteral("宋体");
  label.FontSize = size;
  label.FontBold = true;
  label.ForeColor = color;
  label.BackStyle = ui::vbTransparent;
}

// The shared top, height and font size keep the rows of the five lists level, so that equal
// TopIndex values put one hand on one line.
void PlaceList(ui::ListBox& list, double left, double width) {
  PlaceSheetList(list, left, 72, width, 310, 10.5);
}

void PlaceCaption(ui::Label& label, double left, double top, const QString& caption) {
  label.Left = left;
  label.Top = top;
  label.AutoSize = true;
  label.Caption = caption;
}

}  // namespace

HeroForm::HeroForm()
    : ui::Form(QStringLiteral("Hero"), ui::ScaleUnits::Pixels),
      Tou(this, QStringLiteral("Tou"), kSheetSeats),
      ID(this, QStringLiteral("ID"), kSheetSeats),
      Num(this, QStringLiteral("Num")),
      Grade(this, QStringLiteral("Grade"), kSheetSeats),
      sumScore(this, QStringLiteral("sumScore"), kSheetSeats),
      Label1(this, QStringLiteral("Label1")),
      Label2(this, QStringLiteral("Label2")),
      Label3(this, QStringLiteral("Label3")),
      Image1(this, QStringLiteral("Image1"), 2) {
  Caption = QStringLiteral("英雄榜");
  // The outer size is given in twips, while the controls below are placed in pixels.
  SetUpFloatingWindow(*this, kWidth * ui::kTwipsPerPixel, kHeight * ui::kTwipsPerPixel,
                      design::kHero);
  PlaceList(Num, 8, 121);
  // Each column starts 7 pixels after the previous one ends: 8 + 121 + 7 = 136 and 392 + 129 + 7 =
  // 528. Names start 40 pixels and totals 8 pixels right of their column, so a changed width means
  // shifting all three tables of left edges.
  const double columns[kSheetSeats] = {136, 264, 392, 528};
  const double gradeWidths[kSheetSeats] = {121, 121, 129, 121};
  const double nameLefts[kSheetSeats] = {176, 304, 432, 568};
  const double totalLefts[kSheetSeats] = {144, 272, 400, 536};
  for (int pos = 0; pos < kSheetSeats; ++pos) {
    Tou(pos).Move(columns[pos], 24, 41, 41);
    Tou(pos).Stretch = true;
    SetFont(ID(pos), 10.5, kCaptionColor);
    PlaceCaption(ID(pos), nameLefts[pos], 32, QStringLiteral("玩家%1").arg(pos));
    PlaceList(Grade(pos), columns[pos], gradeWidths[pos]);
    sumScore(pos).Move(totalLefts[pos], 408, 113, 25);
    SetFont(sumScore(pos), 12, kTotalColor);
    sumScore(pos).Alignment = ui::vbCenter;
  }
  SetFont(Label1, 10.5, kCaptionColor);
  PlaceCaption(Label1, 48, 32, QStringLiteral("局 数"));
  Label3.BackStyle = ui::vbTransparent;
  Label3.ForeColor = kHintColor;
  PlaceCaption(Label3, 16, 48, QStringLiteral("点击查看详细战绩"));
  Label2.Move(32, 408, 97, 25);
  SetFont(Label2, 12, kTotalColor);
  Label2.Caption = QStringLiteral("输赢总分：");
  Image1(0).Move(600, 8, 25, 17);
  Image1(1).Move(624, 8, 25, 17);
  Image1.Click = [this](int) { Hide(); };
  Num.Click = [this] { SyncRows(Num); };
  Num.DblClick = [this] { OpenRow(Num); };
  Grade.Click = [this](int k) { SyncRows(Grade(k)); };
  Grade.DblClick = [this](int k) { OpenRow(Grade(k)); };
}

void HeroForm::Form_Load() {
  Alpha = kFloatingWindowAlpha;
  WindowState = 0;
  CentreOverTable(*this);
  for (int spot = 0; spot < 2; ++spot) MainForm->UseHandCursor(Image1(spot));
}

void HeroForm::Form_MouseDown(int, int, double, double) { StartSystemMove(); }

void HeroForm::SyncRows(const ui::ListBox& clicked) {
  const int row = clicked.ListIndex;
  const int top = clicked.TopIndex;
  auto follow = [&](ui::ListBox& list) {
    // Compared by address, since `clicked` is one of the five lists itself and already has the
    // right row.
    if (&list == &clicked) return;
    list.ListIndex = row;
    // Set after the selection, so that any scrolling the selection causes is overridden.
    list.TopIndex = top;
  };
  follow(Num);
  for (long pos = 0; pos < kSheetSeats; ++pos) follow(Grade(pos));
}

void HeroForm::OpenRow(const ui::ListBox& clicked) {
  const int row = clicked.ListIndex;
  // Row -1 (nothing selected) or a row beyond rowHand becomes hand 0, for which LoadHandRecord
  // returns at once; Score then opens with its present contents.
  const bool known = row >= 0 && static_cast<std::size_t>(row) < rowHand.size();
  LoadHandRecord(known ? rowHand[static_cast<std::size_t>(row)] : std::int16_t{0});
  ScoreForm& score = Score.Get();
  // Done at each opening, because the user may have dragged Score away since it was loaded.
  CentreOverTable(score);
  score.Show();
}

void EmptyHero() {
  // Without this check the accesses below would load the window just to empty it.
  if (!Hero.IsLoaded()) return;
  for (long pos = 0; pos < kSheetSeats; ++pos) {
    Hero->Tou(pos).Picture = ui::Picture();
    Hero->ID(pos).Caption = QString();
    Hero->Grade(pos).Clear();
    Hero->sumScore(pos).Caption = QString();
  }
  Hero->Num.Clear();
  // Must go together with the rows: if 12 old numbers stayed, the first row of the next table
  // would open the old first hand.
  Hero->rowHand.clear();
  Hero->Hide();
}

}  // namespace morvast
