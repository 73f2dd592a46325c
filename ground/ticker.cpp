/*
 * Puts each new entry into one of two list boxes, so that the last two stay visible.
 */
#include "ground/ticker.h"

#include "ground/main_form.h"

namespace morvast {

namespace {

constexpr qsizetype kTickerCharacters = 45;

QString TickerText(const QString& line) {
  QString text = line.left(kTickerCharacters);
  // A high surrogate at the end is dropped only when the cut parted it from what followed.
  if (!text.isEmpty() && text.back().isHighSurrogate() && line.size() > text.size()) text.chop(1);
  return text;
}

void ReplaceLine(ui::ListBox& list, const QString& text) {
  list.Clear();
  list.AddItem(text);
}

}  // namespace

void AddTickerLine(const QString& line) { AddTickerEntry(TickerText(line)); }

void AddTickerEntry(const QString& text) {
  MainFormWindow& form = MainForm.Get();
  ui::ListBox& upper = form.Sysmsg(0);
  ui::ListBox& lower = form.Sysmsg(1);
  if (lower.ListCount() > 0) {
    // The upper line is filled first, while the lower one still holds its text.
    ReplaceLine(upper, lower.List(0));
    ReplaceLine(lower, text);
  } else if (upper.ListCount() > 0) {
    ReplaceLine(lower, text);
  } else {
    ReplaceLine(upper, text);
  }
}

}  // namespace morvast
