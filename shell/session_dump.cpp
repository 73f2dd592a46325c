/*
 * Turns what the table window shows into JSON for the state dump. AddSessionViewToDump registers a
 * callback that runs SessionViewState, which reads the ticker, coin labels and page address afresh
 * from the window and module data.
 */
#include "shell/session_dump.h"

#include <QJsonArray>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/state_dump.h"

namespace morvast {
namespace {

constexpr long kTickerLines = 2;
constexpr long kCoinLabels = 4;

// A ticker line holds at most one entry; an empty list reads as "".
QString TickerLine(const ui::ListBox& line) {
  return line.ListCount() > 0 ? line.List(0) : QString();
}

}  // namespace

QJsonObject SessionViewState() {
  QJsonObject state{{"tablePageUrl", tablePageUrl}};
  // Tested before Get, which could load the window just to describe it.
  if (!MainForm.IsLoaded()) return state;
  MainFormWindow& form = MainForm.Get();
  QJsonArray ticker;
  for (long line = 0; line < kTickerLines; ++line) ticker.append(TickerLine(form.Sysmsg(line)));
  QJsonArray coins;
  for (long pos = 0; pos < kCoinLabels; ++pos) coins.append(form.Cash(pos).Caption());
  state.insert("Sysmsg", ticker);
  state.insert("Cash", coins);
  return state;
}

void AddSessionViewToDump() {
  AddStateContributor(QStringLiteral("sessionView"), [] { return QJsonValue(SessionViewState()); });
}

}  // namespace morvast
