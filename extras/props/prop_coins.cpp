/*
 * Animates the coins won in a hand inside one label, driven by the step number the caller passes.
 * A negative step must come first: it measures the texts, places the label and fills the shared
 * counting record. Later steps advance the running values in that record and redraw the lines. The
 * last step ignores the running values, shows the real results and also sends them to the chat log
 * and the ticker.
 */
#include "extras/props/prop_coins.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

#include "extras/chat/chat_log_form.h"
#include "extras/props/prop_lines.h"
#include "extras/props/props.h"
#include "ground/general.h"
#include "ground/main_form.h"
#include "ground/ticker.h"
#include "platform/vb/numbers.h"

namespace morvast {

namespace {

constexpr int kUnitPixels = 14;
constexpr int kMargin = 4;
constexpr int kShortHeight = 50;
constexpr int kLineHeight = 30;
constexpr ui::Color kYellow = 0xFFFF;
const QString kCoins = QStringLiteral("金币");

// Kept between the steps of one count-up.
struct CountUp {
  std::array<double, 4> value{};
  std::array<double, 4> step{};
  std::int16_t nameWidth = 0;
  std::int16_t coinDigits = 1;
};
CountUp counting;

QStringList BoxPieces(long i) {
  // Splitting an empty string would give one empty piece, which would count as a line and be shown
  // as a blank one.
  return Prop_ScoreBao(1, i).isEmpty() ? QStringList() : Prop_ScoreBao(1, i).split('|');
}

QString CoinLine(long i, const QString& amount) {
  return Prop_CoinName(i) + PadLeft(amount, counting.coinDigits) + kCoins;
}

void Prepare() {
  // Starts from zero, so nothing is left of the previous count-up.
  counting = CountUp();
  for (long i = 0; i <= 3; ++i) {
    Prop_CoinName(i) = Prop_ScoreBao(0, i);
    counting.nameWidth = std::max(counting.nameWidth, TextWidth(Prop_CoinName(i)));
  }
  double largest = 0;
  int lines = 0;
  std::int16_t widestPiece = 0;
  // At least 1, so the division below cannot be by zero.
  const double steps = std::max<std::int16_t>(Prop_CoinSteps, 1);
  for (long i = 0; i <= 3; ++i) {
    // Only positive values get a step and room in the height; a negative one keeps step 0 and so
    // counts as 0 until the final lines.
    if (Prop_ScoreCoin(i) > 0) {
      largest = std::max(largest, Prop_ScoreCoin(i));
      counting.step[static_cast<std::size_t>(i)] = Prop_ScoreCoin(i) / steps;
      lines += 2;
    }
    for (const QString& piece : BoxPieces(i)) {
      ++lines;
      widestPiece = std::max(widestPiece, TextWidth(piece));
    }
  }
  counting.coinDigits =
      largest > 0 ? static_cast<std::int16_t>(vb::FormatDouble(largest).size()) : 1;
  // One seat with coins and no box texts gives 2 lines and 50 pixels; three such seats give 6
  // lines and 180 pixels.
  const int height = lines <= 2 ? kShortHeight : kLineHeight * lines;
  const int units = counting.nameWidth + counting.coinDigits > widestPiece
                        ? counting.nameWidth + counting.coinDigits
                        : widestPiece;
  // A name width of 8 and 4 digits against a widest piece of 10 give 12 units, so (12 + 4) * 14 =
  // 224 pixels, and the label starts 112 left of the anchor.
  const int width = (units + kMargin) * kUnitPixels;
  ui::Label& label = MainForm->LbProp;
  label.AutoSize = false;
  label.Caption = QString();
  label.Move(Prop_LabelPos(0) - width / 2.0, Prop_LabelPos(1), width, height);
  label.Alignment = ui::vbCenter;
  label.ForeColor = kYellow;
  label.Visible = true;
}

void ShowStep() {
  QStringList lines;
  for (long i = 0; i <= 3; ++i) {
    if (Prop_ScoreCoin(i) == 0) continue;
    double& value = counting.value[static_cast<std::size_t>(i)];
    // Shown before the step is added: 100 coins in 10 steps appear as 0, 10, 20 and so on. Only
    // the shown text is rounded, so rounding errors do not add up.
    lines << CoinLine(i, vb::FormatDouble(std::nearbyint(value)));
    value += counting.step[static_cast<std::size_t>(i)];
  }
  MainForm->LbProp.Caption = lines.join('\n');
}

void ShowFinal() {
  QStringList lines;
  const auto add = [&lines](const QString& line) {
    // Each line is logged separately, while the ticker gets the joined text once, after the loop.
    lines << line;
    AddChatLogLines(line);
  };
  for (long i = 0; i <= 3; ++i) {
    if (Prop_ScoreCoin(i) != 0) add(CoinLine(i, vb::FormatDouble(Prop_ScoreCoin(i))));
    for (const QString& piece : BoxPieces(i)) add(piece);
  }
  const QString text = lines.join('\n');
  AddTickerEntry(text);
  MainForm->LbProp.Caption = text;
}

}  // namespace

void ShowPropCoins(std::int16_t step) {
  if (step < 0) {
    Prepare();
  } else if (step < Prop_CoinSteps) {
    ShowStep();
  } else {
    ShowFinal();
  }
  MainForm->LbProp.ZOrder(0);
}

}  // namespace morvast
