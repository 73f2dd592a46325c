/*
 * Runs the box round as a chain of blocking slides and timer ticks. PlayBaoXiang shows the boxes
 * and the prompt, SelectBao moves the chosen boxes to the centre and starts the timer, and
 * CountUpTick steps the coins, then sends the boxes to their seats and asks for the score sheet.
 * Prop_BaoChs carries the chosen boxes from one stage to the next. The slides wait between steps,
 * so the round number is taken before them and compared afterwards, and a sliding box is looked up
 * again at every step.
 */
#include "extras/props/treasure_boxes.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "extras/props/prop_boxes.h"
#include "extras/props/prop_coins.h"
#include "extras/props/prop_lines.h"
#include "extras/props/props.h"
#include "ground/general_waits.h"
#include "ground/main_form.h"
#include "ground/state_dump.h"
#include "platform/vb/end_program.h"
#include "platform/vb/numbers.h"
#include "platform/vb/rnd.h"
#include "play/sheets/hand_end.h"

namespace morvast {

namespace {

const QString kChooseBox = QStringLiteral("请选择一个宝箱打开");
const QString kWaitForOthers = QStringLiteral("请等待其他玩家打开宝箱");
const QString kWaitForPlayers = QStringLiteral("请等待玩家打开宝箱");
constexpr int kUnitPixels = 14;
constexpr double kFirstLabelWidth = 330;
constexpr double kLabelHeight = 50;
constexpr ui::Color kRed = 0xFF;
constexpr std::int16_t kBoxesPerGroup = 5;
constexpr int kSlideSteps = 5;
constexpr int kSlideStepMs = 37;
constexpr std::int16_t kDesignPace = 50;

ui::ControlArray<ui::Image>& Boxes() { return MainForm->ImgProp; }

bool HasResults(long i) { return !Prop_ScoreBao(1, i).isEmpty() || !Prop_ScoreBao(0, i).isEmpty(); }

// Clamps a negative size to 0. The double result keeps a later halving exact: 75 / 2 gives 37.5,
// not 37.
double NotNegative(std::int32_t size) { return std::max(0, size); }

// The plug-in's picture on a box; a box it gave none of keeps the one it has.
void GivePicture(ui::Image& box, const plugin::Picture& picture) {
  if (!picture.isNull()) box.Picture = ui::Picture(QPixmap::fromImage(picture), 0);
}

// Captures the index and not the control, so that a slide gets null once the form is unloaded or
// the box removed, where a kept pointer would dangle.
std::function<ui::PlacedControl*()> FindBox(std::int16_t box) {
  return [box]() -> ui::PlacedControl* {
    return MainForm.IsLoaded() && Boxes().Exists(box) ? &Boxes()(box) : nullptr;
  };
}

// Boxes first .. first + 4 at their places with the closed picture, shown, in front.
void ShowGroup(long first, bool enabled) {
  for (long k = first; k < first + kBoxesPerGroup; ++k) {
    if (!Boxes().Exists(k)) continue;
    ui::Image& box = Boxes()(k);
    box.Move(Prop_BaoPos(k, 0), Prop_BaoPos(k, 1), NotNegative(Prop_BaoSize(0)),
             NotNegative(Prop_BaoSize(1)));
    GivePicture(box, Prop_BaoPic);
    box.Visible = true;
    box.Enabled = enabled;
    box.ZOrder(0);
  }
}

void ShowPrompt(const QString& prompt) {
  ui::Label& label = MainForm->LbProp;
  label.AutoSize = false;
  label.Alignment = ui::vbCenter;
  label.Width = kFirstLabelWidth;
  // A TextWidth of 18, for example, gives 14 * 18 = 252 pixels, and the left edge then lies 126
  // pixels left of the anchor.
  const double width = kUnitPixels * TextWidth(prompt);
  label.Move(Prop_LabelPos(0) - width / 2, Prop_LabelPos(1), width, kLabelHeight);
  label.Caption = prompt + QStringLiteral("\n5");
  label.ForeColor = kRed;
}

// Shows the boxes of the round; false when no seat has results.
bool ShowRound() {
  MainForm->LbProp.Caption = QString();
  // Clears the last round's choices first; SelectBao and FlyToSeats move any box whose entry is
  // set, so an old entry would move a wrong box.
  for (long j = 0; j <= 3; ++j) Prop_BaoChs(j) = -1;
  long first = 0;
  while (first <= 3 && !HasResults(first)) ++first;
  // The search ends at 4 when none of the four seats has results.
  if (first > 3) return false;
  const bool own = first == 0;
  if (own) {
    if (Prop_GameDllState == 2) ShowGroup(0, true);
    ShowPrompt(kChooseBox);
  } else {
    std::int16_t group = 0;
    for (long j = 1; j <= 3; ++j) {
      if (!HasResults(j)) continue;
      // Groups are handed out without gaps: if only seats 1 and 3 have results, seat 1 gets boxes
      // 0 to 4 and seat 3 gets 5 to 9, so an offset of 2 makes box 7 the choice of seat 3.
      ShowGroup(group * kBoxesPerGroup, false);
      Prop_BaoChs(j) = static_cast<std::int16_t>(group * kBoxesPerGroup + RandomBoxOffset());
      ++group;
    }
    ShowPrompt(kWaitForOthers);
  }
  ui::Label& label = MainForm->LbProp;
  label.Visible = true;
  label.ZOrder(0);
  // Cancels a timed label still running, so that its count does not hide LbProp during the round.
  Prop_LabelTimed = 0;
  hand_end::BoxesShown(own);
  WriteStateDump();
  return true;
}

void DisableBoxes() {
  Boxes().ForEach([](ui::Image& box) { box.Enabled = false; });
}

void HideBox(std::int16_t box) {
  if (!Boxes().Exists(box)) return;
  Boxes()(box).Visible = false;
  Boxes()(box).Enabled = false;
}

bool IsBox(std::int16_t box) { return box >= 0 && box <= kLastBox && Boxes().Exists(box); }

void StartCountUp() {
  vbtime::Timer& timer = MainForm->TimerProp;
  timer.Enabled = false;
  const std::int16_t pace = Prop_CoinPace(0);
  timer.Interval = pace >= 1 ? pace : kDesignPace;
  Prop_CoinTick = 0;
  hand_end::SetCountUp(true);
  Prop_LabelTimed = 0;
  // At least one step, so the first tick can already be the last.
  Prop_CoinSteps = std::max<std::int16_t>(Prop_CoinPace(1), 1);
  ShowPropCoins(-1);
  timer.Enabled = true;
}

// The opened boxes to their seats: the player's own, or each other seat's in position order.
void FlyToSeats(std::uint32_t round) {
  if (Prop_BaoChs(0) != -1) return MoveBao(Prop_BaoChs(0), false, 0);
  // Each MoveBao waits while it slides, so the round is tested again before the next seat's box.
  for (std::int16_t j = 1; j <= 3 && hand_end::InRound(round); ++j)
    if (Prop_BaoChs(j) >= 0) MoveBao(Prop_BaoChs(j), false, j);
}

}  // namespace

QString CountdownCaption(bool ownRound, std::int16_t seconds) {
  return (ownRound ? kChooseBox : kWaitForPlayers) + '\n' + QString::number(seconds);
}

// The product runs from 0 to just under 4 and is rounded to the nearest whole number: 0.3 gives 0,
// 0.7 gives 1 and 3.7 gives 4. The two ends catch only half a unit each.
std::int16_t RandomBoxOffset() { return vb::ToInteger(vb::Rnd() * 4.0); }

void PlayBaoXiang() {
  bool shown = false;
  try {
    shown = ShowRound();
  } catch (const vb::ProgramEnded&) {
    // The program's end passes through ahead of the general handler, so that it is not answered
    // with a score sheet.
    throw;
  } catch (const std::exception&) {
    shown = false;
  }
  if (!shown) hand_end::ShowSheet(true);
}

void SelectBao(std::int16_t box) {
  if (!hand_end::BoxChosen()) return;
  // Taken before the first slide, because the round may be over by the time MoveBao returns.
  const std::uint32_t round = hand_end::Round();
  DisableBoxes();
  if (box >= 0 && box < kBoxesPerGroup) {
    Prop_BaoChs(0) = box;
    MoveBao(box, true, 0);
  } else {
    for (long j = 1; j <= 3 && hand_end::InRound(round); ++j)
      if (Prop_BaoChs(j) >= 0) MoveBao(Prop_BaoChs(j), true, 0);
  }
  // Leaving here keeps a count-up from starting for a round that ended during the slides.
  if (!hand_end::InRound(round)) return;
  for (long j = 0; j <= 3; ++j)
    if (Prop_BaoChs(j) >= 0) HideBox(Prop_BaoChs(j));
  if (Prop_GameDllState == 2) CallProp([](plugin::Carvesh& p) { p.ShowGif(1, true); });
  StartCountUp();
}

void ImgProp_Click(std::int16_t index) {
  if (Prop_GameDllState != 2) return RemoveBoxes();
  if (hand_end::Current() != hand_end::Phase::Choosing || !hand_end::OwnRound()) return;
  Prop_BaoClicked = -1;
  SelectBao(index);
}

void CountUpTick() {
  vbtime::Timer& timer = MainForm->TimerProp;
  // With three steps, the first two ticks show steps 1 and 2 and switch the timer on again; the
  // third falls through to the end of the count.
  if (++Prop_CoinTick < Prop_CoinSteps) {
    ShowPropCoins(Prop_CoinTick);
    timer.Enabled = true;
    return;
  }
  const std::uint32_t round = hand_end::Round();
  hand_end::SetCountUp(false);
  Prop_CoinTick = 0;
  ShowPropCoins(Prop_CoinSteps);
  CallProp([](plugin::Carvesh& p) { p.ShowGif(1, false); });
  FlyToSeats(round);
  if (!hand_end::InRound(round)) return;
  hand_end::ShowSheet(false);
  // The state is read again because the plug-in may have been stopped while the boxes were flying.
  if (Prop_GameDllState <= 0) return;
  CallProp([](plugin::Carvesh& p) { p.InitShowNext(false); });
  SleepSeconds(1);
  MainForm->LbProp.Visible = false;
}

void MoveBao(std::int16_t box, bool toCentre, std::int16_t seat) {
  if (!IsBox(box)) return;
  ui::Image& moved = Boxes()(box);
  if (toCentre) {
    moved.Enabled = false;
    // Integer division finds the first box of the group: for box 7, 7 / 5 * 5 is 5, so boxes 5 to
    // 9 are visited.
    const long first = box / kBoxesPerGroup * kBoxesPerGroup;
    for (long k = first; k < first + kBoxesPerGroup; ++k)
      if (k != box && Boxes().Exists(k) && Boxes()(k).Visible)
        HideBox(static_cast<std::int16_t>(k));
    // With a centre of 400 and a width of 75 the left edge is 362.5, which the default rounding
    // mode takes to the even 362.
    const double x = std::nearbyint(Prop_BaoCenter(0) - NotNegative(Prop_BaoSize(0)) / 2);
    const double y = std::nearbyint(Prop_BaoCenter(1) - NotNegative(Prop_BaoSize(1)) / 2);
    if (SlideCtl(std::nearbyint(moved.Left), std::nearbyint(moved.Top), x, y, FindBox(box)))
      Boxes()(box).Visible = false;
    return;
  }
  const double width = NotNegative(Prop_OpenSize(0));
  const double height = NotNegative(Prop_OpenSize(1));
  // Resized around the centre before the slide, which starts from the box's own Left and Top.
  moved.Move(Prop_BaoCenter(0) - width / 2, Prop_BaoCenter(1) - height / 2, width, height);
  GivePicture(moved, Prop_OpenPic);
  moved.Visible = true;
  SlideCtl(moved.Left, moved.Top, Prop_SeatPos(seat, 0), Prop_SeatPos(seat, 1), FindBox(box));
}

bool SlideCtl(double x1, double y1, double x2, double y2,
              const std::function<ui::PlacedControl*()>& find) {
  for (int i = 1; i <= kSlideSteps; ++i) {
    ui::PlacedControl* control = find();
    if (control == nullptr) return false;
    // Each place is computed from the start point, so rounding does not add up: from 100 to 200
    // the steps land on 120, 140, 160, 180 and 200.
    control->Move(x1 + i * (x2 - x1) / kSlideSteps, y1 + i * (y2 - y1) / kSlideSteps);
    WaitMs(kSlideStepMs);
  }
  return true;
}

}  // namespace morvast
