// The two-line ticker as lines join it.
#include "ground/ticker.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "ground/main_form.h"

namespace morvast {
namespace {

// Returns the first entry of both lists, upper line first. A list without entries gives "-", so it
// can be told from a list that holds an empty string.
QStringList Ticker() {
  QStringList lines;
  for (long line = 0; line <= 1; ++line) {
    const ui::ListBox& list = MainForm->Sysmsg(line);
    lines.append(list.ListCount() > 0 ? list.List(0) : QStringLiteral("-"));
  }
  return lines;
}

TEST(AddTickerLine, FillsTheUpperLineThenTheLowerThenMovesUp) {
  // MainForm outlives a single test, so lines left by another one are cleared first.
  MainForm->Sysmsg(0).Clear();
  MainForm->Sysmsg(1).Clear();
  const struct {
    const char* line;
    QStringList ticker;  // "-" for an empty line
  } steps[] = {{"one", {"one", "-"}},
               {"two", {"one", "two"}},
               {"three", {"two", "three"}},
               {"", {"three", ""}},
               {"four", {"", "four"}}};
  // The steps build on each other. The fourth shows that an empty text still takes a line and
  // pushes "two" out.
  for (const auto& step : steps) {
    AddTickerLine(QString::fromUtf8(step.line));
    EXPECT_EQ(Ticker(), step.ticker) << step.line;
  }
}

TEST(AddTickerLine, KeepsTheFirst45CharactersAndNeverSplitsAPair) {
  MainForm->Sysmsg(0).Clear();
  MainForm->Sysmsg(1).Clear();
  AddTickerLine(QString(60, u'中'));
  EXPECT_EQ(MainForm->Sysmsg(0).List(0), QString(45, u'中'));
  const QString pair = QString::fromUtf8("😀");  // two UTF-16 units
  // The text is 44 + 2 + 1 = 47 units. A cut after 45 would fall inside the pair, so the whole
  // pair goes and 44 remain; with 43 letters in front the pair ends exactly at 45 and stays.
  AddTickerLine(QString(44, u'a') + pair + QStringLiteral("b"));
  EXPECT_EQ(MainForm->Sysmsg(1).List(0), QString(44, u'a'));
  AddTickerLine(QString(43, u'a') + pair + QStringLiteral("b"));
  EXPECT_EQ(MainForm->Sysmsg(1).List(0), QString(43, u'a') + pair);
}

}  // namespace
}  // namespace morvast
