// The score sheet of a finished hand.
#include "play/sheets/show_score.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "extras/props/prop_state.h"
#include "ground/data.h"
#include "ground/general.h"
#include "ground/main_form.h"
#include "platform/vb/numbers.h"
#include "platform/vb/runtime_error.h"
#include "play/sheets/hand_end.h"
#include "play/sheets/hand_record.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"
#include "play/sheets/settlement_text.h"
#include "table/between_hands.h"
#include "table/seat_records.h"
#include "wire/player_records.h"

namespace morvast {

namespace {

constexpr int kColourDigits = 8;  // a prop line ends in its colour number
constexpr ui::Color kHighestColour = 0xFFFFFF;
constexpr ui::Color kBlack = 0;
constexpr int kMinimised = 1;

QStringList& Lines(long pos) { return scoreSheet.State(pos); }

QString Unit(long i) {
  return (scoreInfo(i, kUnitColumn) & 0xFF) == 1 ? QStringLiteral("金币") : QStringLiteral("金条");
}

QString Amount(double value) { return vb::FormatDouble(value); }

// The number a multiple's text starts with; 0 for an empty or non-numeric text.
double Multiple(const QString& text) {
  try {
    return vb::Val(text);
  } catch (const vb::RuntimeError&) {
    return 0;
  }
}

// HandCoin without the wealth and dice multiples in force, rounded half to even.
std::optional<double> Subtotal(std::int64_t coins) {
  const double wealthMultiple = Multiple(wealthText);
  const double diceMultiple = Multiple(MainForm->lblDifen.Caption());
  const bool byWealth = wealthMultiple != 0 && isWealthMutiple != 0;
  const bool byDice = diceMultiple != 0 && isDiceDouble != 0;
  double n = static_cast<double>(coins);
  if (!byWealth && !byDice) return std::nullopt;
  if (byWealth) n /= wealthMultiple;
  if (byDice) n /= diceMultiple;
  return std::nearbyint(n);
}

void Count(std::int32_t& counter) {
  if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

// A hand score of 0 is a win only with coins won, so a drawn hand is a loss at every seat.
void BookHand(long i) {
  UserInfo& player = players(i);
  const double score = handScore(i);
  sessionScore(i) += score;
  player.Cash = std::max(0.0, player.Cash + score);
  const bool won = score > 0 || (score == 0 && custom(i).HandCoin > 0);
  Count(won ? player.Wins : player.Losses);
  player.Points += score;
  if (player.Points < 0) player.Points = 1;
}

void AddTotals(long i, bool drawn) {
  const QString difen = MainForm->lblDifen.Caption();
  Lines(i) << QStringLiteral("========================");
  if (!drawn) {
    if (const auto n = Subtotal(custom(i).HandCoin))
      Lines(i) << QStringLiteral("小计:") + Amount(*n) + QStringLiteral("金币");
    if (isDiceDouble != 0) Lines(i) << QStringLiteral("骰子加倍 ×") + difen;
    if (isWealthMutiple != 0) Lines(i) << QStringLiteral("财富加倍 ×") + wealthText;
  }
  Lines(i) << QString() << QStringLiteral(" 总分:") + QString::number(custom(i).HandCoin) + Unit(i)
           << QString();
}

void AddWinAndCap(long i) {
  const bool capped = fengDing(i) != 0 && isWealthMutiple != 0;
  Lines(i) << (handScore(i) > 0 ? winText : QStringLiteral(" ")) << QString()
           << (capped ? QStringLiteral("封顶") : QStringLiteral(" "));
}

// The colour number a prop line ends in (the whole line when it is shorter), 0..&HFFFFFF.
std::optional<ui::Color> LineColour(const QString& piece) {
  try {
    const std::int32_t colour = vb::CLng(piece.right(kColourDigits));
    if (colour >= 0 && colour <= kHighestColour) return colour;
  } catch (const vb::RuntimeError&) {
  }
  return std::nullopt;
}

// Prop coins that are not a finite number are ignored.
void BookPropCoins(long i) {
  const double coins = Prop_ScoreCoin(i);
  if (!std::isfinite(coins)) return;
  handScore(i) += coins;
  players(i).Cash = std::max(0.0, players(i).Cash + coins);
  sessionScore(i) += coins;
}

// The plug-in's result lines (the list takes the last valid colour) and its coins.
void AddPropLines(long i) {
  if (Prop_ScoreText(i).isEmpty()) return;
  Lines(i) << QString();
  for (QString piece : Prop_ScoreText(i).split(QLatin1Char('|'))) {
    if (const auto colour = LineColour(piece)) scoreSheet.ForeColor(i) = *colour;
    if (piece.size() >= kColourDigits) piece.chop(kColourDigits);
    Lines(i) << piece;
  }
  Lines(i) << QString();
  BookPropCoins(i);
  Prop_ScoreCoin(i) = 0;
  Prop_ScoreText(i).clear();
  Prop_ScoreBao.Erase();
}

void ShowFinalScore(long i) {
  Lines(i) << QStringLiteral("最终分:") + Amount(handScore(i)) + Unit(i);
  scoreSheet.ForeColor(i) = kBlack;
  AddPropLines(i);
  ui::Label& cash = MainForm->Cash(i);
  if (!cash.Caption().isEmpty()) cash.Caption = Amount(players(i).Cash) + Unit(i);
  Lines(i + 4) << QStringLiteral("最终分：") + Amount(handScore(i)) + Unit(i);
  Hero->Grade(i).AddItem(PadLeft(Amount(handScore(i)), 9) + Unit(i));
  Hero->sumScore(i).Caption = Amount(sessionScore(i)) + Unit(i);
}

void PutSheetOnScore() {
  for (long k = 0; k <= 3; ++k) {
    scoreSheet.name(k) = scoreUser(k).name;
    scoreSheet.PicIndex(k) = scoreUser(k).PicIndex;
  }
  ShowLatestSheet();
}

}  // namespace

void ShowLatestSheet() {
  ShowScoreSheet(scoreSheet);
  CentreOverTable(Score.Get());
  if (MainForm->WindowState != kMinimised) Score->Show();
}

void ShowScore() {
  if (scoreSheetDue == 0) return;
  scoreSheetDue = 0;
  const bool drawn = IsDrawnHand();
  Hero->Num.AddItem(PadLeft(QString::number(handCount), 12));
  Hero->rowHand.push_back(handCount);
  const bool winMarked = winnerPos >= 0;
  if (!winMarked) {
    for (std::int16_t i = 0; i <= 3; ++i)
      if (handScore(i) > 0) winnerPos = i;
  }
  for (long i = 0; i <= 3; ++i) {
    BookHand(i);
    AddTotals(i, drawn);
  }
  for (long i = 0; i <= 3; ++i) AddWinAndCap(i);
  for (long i = 0; i <= 3; ++i) ShowFinalScore(i);
  // No win was marked (a drawn hand, a kong paid or not): no name keeps the colours of the last
  // hand's winner.
  if (!winMarked) scoreSheet.IDColor.Fill(kNameColor);
  PutSheetOnScore();
  between_hands::SheetShown();
  SaveHandRecord(handCount);
  hand_end::SheetShown();
}

}  // namespace morvast
