/*
 * Turns the score sheet into the keys of one ini section and such a section back into Score's
 * controls. Saving builds the whole key list in memory and hands it over in one call; loading
 * fetches the section once and then works from that copy, names and avatars first, lists next,
 * colours last. Both directions take their key texts from the same small functions, so a change to
 * one of those texts makes the records already in the file unreadable.
 */
#include "play/sheets/hand_record.h"

#include <QStringList>
#include <cmath>
#include <optional>

#include "ground/ini_file.h"
#include "ground/pictures.h"
#include "platform/ui/app.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"

namespace morvast {
namespace {

constexpr int kMostLines = 1000;  // more than any sheet holds
constexpr double kMostColor = 16777215;

QString Section(std::int16_t n) { return QStringLiteral("juNum:") + QString::number(n); }

QString NameKey(long pos) { return QStringLiteral("name( %1 )").arg(pos); }
QString PicIndexKey(long pos) { return QStringLiteral("PicIndex( %1 )").arg(pos); }
QString CountKey(long list) { return QStringLiteral("count( %1 )").arg(list); }
// Both numbers count from 0: the third line of list 1 is stored under "count( 1 )( 2 )".
QString LineKey(long list, qsizetype line) {
  return QStringLiteral("count( %1 )( %2 )").arg(list).arg(line);
}
QString IDColorKey(long pos) { return QStringLiteral("count( %1 ) IDColor").arg(pos); }
QString ForeColorKey(long pos) { return QStringLiteral("count( %1 ) ForeColor").arg(pos); }

classIniFile HandRecordIni() {
  classIniFile ini;
  ini.INIFileName(HandRecordFile());
  return ini;
}

// The count goes in ahead of its lines. When a shorter sheet replaces a longer one under the same
// number, the surplus line keys stay in the file, and the count is what keeps the loader from
// reading them.
ini::KeyValues SheetKeys(const ScoreSheet& sheet) {
  ini::KeyValues keys;
  for (long pos = 0; pos <= 3; ++pos) {
    keys.emplace_back(NameKey(pos), sheet.name(pos));
    keys.emplace_back(PicIndexKey(pos), sheet.PicIndex(pos));
  }
  for (long list = 0; list <= 7; ++list) {
    const QStringList& lines = sheet.State(list);
    keys.emplace_back(CountKey(list), QString::number(lines.size()));
    for (qsizetype line = 0; line < lines.size(); ++line)
      keys.emplace_back(LineKey(list, line), lines[line]);
  }
  for (long pos = 0; pos <= 3; ++pos)
    keys.emplace_back(IDColorKey(pos), QString::number(sheet.IDColor(pos)));
  for (long pos = 0; pos <= 3; ++pos)
    keys.emplace_back(ForeColorKey(pos), QString::number(sheet.ForeColor(pos)));
  return keys;
}

// An empty text fails toInt and is refused, while "0" is a valid count and empties the list. The
// upper bound limits how many rows a damaged file can make LoadList add.
std::optional<int> LineCount(const QString& count) {
  bool number = false;
  const int lines = count.toInt(&number);
  if (!number || lines < 0 || lines > kMostLines) return std::nullopt;
  return lines;
}

std::optional<ui::Color> ColorNumber(const QString& text) {
  bool number = false;
  const double color = std::nearbyint(text.toDouble(&number));
  if (!number || !(color >= 0 && color <= kMostColor)) return std::nullopt;
  return static_cast<ui::Color>(color);
}

void LoadNames(const IniSection& record, ScoreForm& score) {
  for (long pos = 0; pos <= 3; ++pos) {
    score.ID(pos).Caption = record.GetIniKey(NameKey(pos));
    if (const std::optional<long> avatar = AvatarNumber(record.GetIniKey(PicIndexKey(pos))))
      LoadGifRes(ResHead(*avatar), QStringLiteral("GIF"), score.Tou(pos));
  }
}

// The list brought to the stored count and its lines; false when the count is missing or bad.
bool LoadList(const IniSection& record, long k, ui::ListBox& list) {
  // Checked before the list is touched, so a bad count leaves this list as it was. Otherwise rows
  // are added or dropped at the end: 12 rows with a count of 9 lose their last three.
  const std::optional<int> count = LineCount(record.GetIniKey(CountKey(k)));
  if (!count) return false;
  while (list.ListCount() < *count) list.AddItem(QStringLiteral(" "));
  while (list.ListCount() > *count) list.RemoveItem(list.ListCount() - 1);
  for (int line = 0; line < *count; ++line) {
    // An empty line, such as the fourth header row of the settlement text, comes back as one
    // blank.
    const QString text = record.GetIniKey(LineKey(k, line));
    list.SetList(line, text.isEmpty() ? QStringLiteral(" ") : text);
  }
  return true;
}

void LoadColors(const IniSection& record, ScoreForm& score) {
  for (long pos = 0; pos <= 3; ++pos) {
    if (const std::optional<ui::Color> color = ColorNumber(record.GetIniKey(IDColorKey(pos))))
      score.ID(pos).ForeColor = *color;
  }
  for (long pos = 0; pos <= 3; ++pos) {
    if (const std::optional<ui::Color> color = ColorNumber(record.GetIniKey(ForeColorKey(pos))))
      score.State(pos).ForeColor = *color;
  }
}

}  // namespace

QString HandRecordFile() { return ui::App.Path() + QStringLiteral("/info.vn"); }

void SaveHandRecord(std::int16_t n) {
  // The sheet does not know its own hand number, so the call must come while scoreSheet still
  // holds hand n; ShowScoreInfo clears its lists for the next settlement.
  HandRecordIni().WriteIniKeys(Section(n), SheetKeys(scoreSheet));
}

void LoadHandRecord(std::int16_t n) {
  // HeroForm::OpenRow passes 0 when no known row is selected; the controls then keep what they
  // show.
  if (n == 0) return;
  const IniSection record = HandRecordIni().GetIniSection(Section(n));
  ScoreForm& score = Score.Get();
  LoadNames(record, score);
  for (long k = 0; k <= 7; ++k) {
    if (!LoadList(record, k, score.State(k))) return;
  }
  LoadColors(record, score);
}

}  // namespace morvast
