// The settlement text of a finished hand.
#include "play/sheets/settlement_text.h"

#include <cmath>

#include "ground/data.h"
#include "ground/general.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "play/sheets/score_sheet.h"
#include "table/seat_records.h"
#include "wire/player_records.h"

namespace morvast {

namespace {

// Kong payment factors.
constexpr double kOpenKong = 1;       // 开杠 and 杠
constexpr double kConcealedKong = 2;  // 暗杠
constexpr double kGoldKong = 8;       // 金杠: a concealed kong of the wild tile

// A reference into scoreSheet: appending here changes the sheet, and the window follows only at
// the closing ShowScoreSheet.
QStringList& Lines(long pos) { return scoreSheet.State(pos); }

QString Coins(double amount) { return vb::FormatDouble(amount) + QStringLiteral("金币"); }

double Base(long i) { return scoreInfo(i, kBaseColumn); }
double HuScore(long i) { return scoreInfo(i, kHuColumn); }
// P(i): 1, 2, 4 or 8 by the pull level.
double PullFactor(long i) { return std::ldexp(1.0, laZhuang(i)); }
// The mark is -1, Visual Basic's True; a 1 would not count.
bool IsDealer(long i) { return custom(i).Zhuang == -1; }

// The last seat marked as dealer; 0 when none is (every seat then counts as a non-dealer).
long DealerPlace() {
  long d = 0;
  for (long i = 0; i <= 3; ++i)
    if (IsDealer(i)) d = i;
  return d;
}

// M: 2, or 4 once the dealer has sat (坐庄).
double SitFactor(long d) { return 2.0 * zuoZhuang(d) + 2.0; }

void AddHeader(long i) {
  Lines(i) << QStringLiteral("   初始：") + vb::FormatDouble(players(i).Cash) +
                  QStringLiteral(" 金币")
           << QStringLiteral("   基本分： ") + vb::FormatDouble(Base(i)) + QStringLiteral(" 金币")
           << QStringLiteral(" -------------------  ") << QString();
}

void AddPullLines(long i) {
  // Keeps the lists level. A non-dealer at level 0, 1 or 2 gets two rows; a dealer at level 0 or 3
  // gets one, since the dealer row written just before is its other.
  switch (laZhuang(i)) {
    case 1:
      Lines(i) << QStringLiteral("拉庄 ") << QStringLiteral(" ");
      break;
    case 2:
      Lines(i) << QStringLiteral("拉庄 ") << QStringLiteral("再拉一下");
      break;
    case 3:
      Lines(i) << QStringLiteral("坐庄");
      // SitFactor reads this for the dealer, so the pull lines must be written before the factor
      // is taken: 2 * 1 + 2 = 4 instead of 2.
      zuoZhuang(i) = 1;
      break;
    default:
      Lines(i) << QStringLiteral(" ");
      if (!IsDealer(i)) Lines(i) << QStringLiteral(" ");
      break;
  }
}

// Every non-dealer is paid its pull and sit factors; the dealer pays their sum.
void AddChanLines(long d, double sit) {
  // With sit 2 and non-dealers at pull levels 0, 1 and 2 the factors are 2, 4 and 8. At a base of
  // 100 their lists show 200, 400 and 800, and the dealer's shows -1400. Each list is reckoned in
  // its own seat's base.
  double dealerFactors = 0;
  for (long i = 0; i <= 3; ++i) {
    if (IsDealer(i)) continue;
    const double factors = PullFactor(i) * sit;
    dealerFactors += factors;
    Lines(i) << QStringLiteral("  铲了：") + Coins(Base(i) * factors) << QStringLiteral(" ");
  }
  Lines(d) << QStringLiteral("  铲了：-") + Coins(dealerFactors * Base(d)) << QStringLiteral(" ");
}

// A term byte packs two values: 33 is 2 * 16 + 1, so High gives 2 and Low gives 1.
int High(long w, long t) { return huTerms(w, t) / 16; }
int Low(long w, long t) { return huTerms(w, t) % 16; }

QString ZhaHuTerm() {
  QString text = QStringLiteral("诈胡: ");
  for (const QString& byte : zhaHuText) text += byte;
  return text;
}

// The winner's terms from the nibbles of its four win-term bytes.
QString TermText(long w) {
  // These three stand alone: the function returns at once and the remaining nibbles are not looked
  // at.
  switch (High(w, 0)) {
    case 2:
      return QStringLiteral("天胡");
    case 1:
      return QStringLiteral("地胡");
    case 3:
      return QStringLiteral("抢胡");
    default:
      break;
  }
  QString text;
  switch (Low(w, 0)) {
    case 3:
      text = ZhaHuTerm();
      break;
    case 2:
      text = QStringLiteral("暗杠杠开");
      break;
    case 1:
      text = QStringLiteral("杠开");
      break;
    default:
      break;
  }
  // Trimming what is gathered so far joins the terms without gaps, for instance "杠开素的捉五".
  const auto append = [&text](const QString& term) { text = vb::Trim(text) + term; };
  if (High(w, 1) == 1) append(QStringLiteral("素的"));
  if (High(w, 2) == 2) {
    append(QStringLiteral("双混吊"));
  } else if (High(w, 2) == 1) {
    append(QStringLiteral("混吊"));
  }
  if (High(w, 3) == 1) append(QStringLiteral("捉五"));
  // Low(w, 1) is worded by its company: with this nibble set it puts "本混" before "龙", without it
  // "本" stands alone.
  if (Low(w, 2) == 1) {
    if (Low(w, 1) == 1) append(QStringLiteral("本混"));
    append(QStringLiteral("龙"));
  } else if (Low(w, 1) == 1) {
    append(QStringLiteral("本"));
  }
  if (Low(w, 3) == 1) append(QStringLiteral("提溜"));
  return text;
}

// One line per paid seat in every list, each with that list's own seat's amount.
void AddWinLines() {
  for (long w = 0; w <= 3; ++w) {
    // A seat scoring 0 or less gets no row of its own. The terms are seat w's, but the amount in
    // list k uses k's own base and score: with bases of 100 and scores 6, -2, -2, -2 the lists
    // show 600 and three times -200.
    if (HuScore(w) <= 0) continue;
    const QString terms = vb::Trim(TermText(w)) + QStringLiteral("：");
    for (long k = 0; k <= 3; ++k) Lines(k) << terms + Coins(Base(k) * HuScore(k));
  }
}

struct Kong {
  long owner;
  QString title;  // the tile's name and the kind, "5万暗杠："
  double factor;  // h
};

// The owner's line, then the payers' in seat order.
void AddKongLines(const Kong& kong, double sit) {
  const long i = kong.owner;
  const double h = kong.factor;
  // For a non-dealer: the dealer pays the owner's pull times sit, and the 2 stands for the other
  // two non-dealers at factor 1. With h 1, base 100, pull 2 and sit 2 the owner gets 100 * (4 + 2)
  // = 600, from payments of 400, 100 and 100.
  double ownerAmount = h * Base(i) * (PullFactor(i) * sit + 2);
  if (IsDealer(i)) {
    double pulls = 0;
    for (long k = 0; k <= 3; ++k)
      if (k != i) pulls += PullFactor(k);
    // Each payer's own pull counts towards a dealer: pulls 1, 2 and 1 with sit 4, h 2 and base 100
    // give 3200, from 800, 1600 and 800.
    ownerAmount = h * Base(i) * sit * pulls;
  }
  Lines(i) << QStringLiteral(" ") + kong.title + Coins(ownerAmount);
  for (long k = 0; k <= 3; ++k) {
    if (k == i) continue;
    // Stands as it is between two non-dealers; pull and sit apply only when the dealer is owner or
    // payer.
    double payment = h * Base(k);
    if (IsDealer(i)) {
      payment = h * Base(k) * PullFactor(k) * sit;
    } else if (IsDealer(k)) {
      payment = h * Base(k) * PullFactor(i) * sit;
    }
    Lines(k) << QStringLiteral(" ") + kong.title + QStringLiteral("-") + Coins(payment);
  }
}

QString KongTitle(std::int16_t rank, std::int16_t suitBit, const QString& kind) {
  return TileName(rank, suitBit) + kind;
}

bool IsWildTile(std::int16_t rank, std::int16_t suitBit) {
  // hunPai is packed as suitBit * 16 + rank: 37 means rank 5, suitBit 2.
  return rank == hunPai % 16 && suitBit == hunPai / 16;
}

// Added kongs, then exposed kongs whose payment flag is set, then concealed kongs, each by owner.
void AddAllKongLines(double sit) {
  for (long i = 0; i <= 3; ++i) {
    for (long j = 0; j <= 3; ++j) {
      // gangRec holds rank and suit pairs, here in columns 10 to 17; a rank of 0 marks an empty
      // slot.
      const std::int16_t rank = gangRec(i, 10 + 2 * j);
      if (rank > 0)
        AddKongLines(
            {i, KongTitle(rank, gangRec(i, 11 + 2 * j), QStringLiteral("开杠：")), kOpenKong}, sit);
    }
  }
  for (long i = 0; i <= 3; ++i) {
    for (long j = 1; j <= 4; ++j) {
      // Columns 1 to 8 hold these pairs, j counting from 1 as in gangFlag. The flag, not the rank,
      // decides whether there is a line.
      if (gangFlag(i, j) <= 0) continue;
      AddKongLines({i, KongTitle(gangRec(i, 2 * j - 1), gangRec(i, 2 * j), QStringLiteral("杠：")),
                    kOpenKong},
                   sit);
    }
  }
  for (long i = 0; i <= 3; ++i) {
    for (long j = 0; j <= 3; ++j) {
      // Columns 19 to 26. A kong of the wild tile changes both title and factor, 8 instead of 2.
      const std::int16_t rank = gangRec(i, 19 + 2 * j);
      if (rank <= 0) continue;
      const std::int16_t suitBit = gangRec(i, 20 + 2 * j);
      const bool gold = IsWildTile(rank, suitBit);
      AddKongLines(
          {i, KongTitle(rank, suitBit, gold ? QStringLiteral("金杠：") : QStringLiteral("暗杠：")),
           gold ? kGoldKong : kConcealedKong},
          sit);
    }
  }
}

}  // namespace

bool IsDrawnHand() {
  for (const SeatInfo& seat : custom)
    if (seat.HandCoin != 0) return false;
  return true;
}

void ShowSettlement() { ShowScoreInfo(); }

void ShowScoreInfo() {
  for (QStringList& lines : scoreSheet.State) lines.clear();
  for (long i = 0; i <= 3; ++i) AddHeader(i);
  // A drawn hand does not end here: pull lines and kong payments still follow.
  if (IsDrawnHand()) {
    for (long i = 0; i <= 3; ++i) Lines(i) << QStringLiteral("黄庄") << QStringLiteral(" ");
  }
  const long d = DealerPlace();
  for (long i = 0; i <= 3; ++i)
    if (IsDealer(i)) Lines(i) << QStringLiteral("         庄家   ");
  for (long i = 0; i <= 3; ++i) AddPullLines(i);
  // Taken only after AddPullLines, which may have just set the dealer's zuoZhuang.
  const double sit = SitFactor(d);
  if (isChan != 0) AddChanLines(d, sit);
  AddWinLines();
  AddAllKongLines(sit);
  // Also puts up the sheet's names, avatars and colours, which this function does not fill, so
  // they must already be in scoreSheet.
  ShowScoreSheet(scoreSheet);
}

}  // namespace morvast
