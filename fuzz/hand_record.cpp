// info.vn into the hand-record load, straight and through a double click on a row of Hero. The
// input: the hand to load (two bytes), Hero's row count (0..8), the list double-clicked (Num or a
// Grade), the row clicked (a row past the last clicks at the bottom of the list, below the rows),
// each row's hand number (two bytes each), the rest the file. For each input the test kit's session
// is set up, the file written, Score filled with known old contents, and the load checked against
// the file's keys: the names, the avatars of 0..19, the lists up to the first count that is missing
// or not a whole number 0..1,000 (the later lists and all colours keep what they showed), the
// colours of 0..16777215. Hand 0 loads nothing. The file and the sheet are never changed. Score and
// Hero are unloaded again, so every input loads them afresh.
#include "play/sheets/hand_record.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "fuzz/support/check.h"
#include "fuzz/support/file_session.h"
#include "ground/ini_file.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "platform/ui/input_injection.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"

namespace {

using morvast::Score;

constexpr int kMostRows = 8;
constexpr double kBottomMargin = 4;  // pixels
constexpr int kMostLines = 1000;
constexpr double kMostColor = 16777215;
constexpr ui::Color kOldListColor = 7;
const QString kRecordFile = QStringLiteral("info.vn");

// What Score shows of a hand.
struct ScoreView {
  QString names[4];
  ui::Color nameColors[4] = {};
  int avatars[4] = {};
  QStringList lists[8];
  ui::Color listColors[4] = {};
  bool operator==(const ScoreView&) const = default;
};

ScoreView Shown() {
  ScoreView view;
  morvast::ScoreForm& score = Score.Get();
  for (long pos = 0; pos <= 3; ++pos) {
    view.names[pos] = score.ID(pos).Caption;
    view.nameColors[pos] = score.ID(pos).ForeColor;
    view.avatars[pos] = score.Tou(pos).Picture().Id();
    view.listColors[pos] = score.State(pos).ForeColor;
  }
  for (long k = 0; k <= 7; ++k) {
    for (int row = 0; row < score.State(k).ListCount(); ++row)
      view.lists[k] << score.State(k).List(row);
  }
  return view;
}

// Every list one line "old", the names "before" in light yellow, the avatars 10..13, the upper
// lists' colour 7.
void FillWithOldContents() {
  morvast::ScoreForm& score = Score.Get();
  for (long k = 0; k <= 7; ++k) {
    score.State(k).Clear();
    score.State(k).AddItem(QStringLiteral("old"));
    if (k <= 3) score.State(k).ForeColor = kOldListColor;
  }
  for (long pos = 0; pos <= 3; ++pos) {
    score.ID(pos).Caption = QStringLiteral("before");
    score.ID(pos).ForeColor = morvast::kNameColor;
    morvast::LoadGifRes(morvast::ResHead(10 + pos), QStringLiteral("GIF"), score.Tou(pos));
  }
}

std::optional<int> WholeCount(const QString& text) {
  bool number = false;
  const int count = text.toInt(&number);
  if (!number || count < 0 || count > kMostLines) return std::nullopt;
  return count;
}

std::optional<ui::Color> Color(const QString& text) {
  bool number = false;
  const double color = std::nearbyint(text.toDouble(&number));
  if (!number || !(color >= 0 && color <= kMostColor)) return std::nullopt;
  return static_cast<ui::Color>(color);
}

// The view after hand n's load over `old`, from the file's section read at once.
ScoreView Expected(ScoreView view, std::int16_t n) {
  if (n == 0) return view;
  morvast::classIniFile file;
  file.INIFileName(morvast::HandRecordFile());
  const morvast::IniSection record = file.GetIniSection(QStringLiteral("juNum:%1").arg(n));
  const auto key = [&](const QString& name) { return record.GetIniKey(name); };
  for (long pos = 0; pos <= 3; ++pos) {
    view.names[pos] = key(QStringLiteral("name( %1 )").arg(pos));
    if (const auto avatar = morvast::AvatarNumber(key(QStringLiteral("PicIndex( %1 )").arg(pos))))
      view.avatars[pos] = morvast::ResHead(*avatar).toInt();
  }
  for (long k = 0; k <= 7; ++k) {
    const std::optional<int> count = WholeCount(key(QStringLiteral("count( %1 )").arg(k)));
    if (!count) return view;
    view.lists[k].clear();
    for (int line = 0; line < *count; ++line) {
      const QString text = key(QStringLiteral("count( %1 )( %2 )").arg(k).arg(line));
      view.lists[k] << (text.isEmpty() ? QStringLiteral(" ") : text);
    }
  }
  for (long pos = 0; pos <= 3; ++pos) {
    if (const auto color = Color(key(QStringLiteral("count( %1 ) IDColor").arg(pos))))
      view.nameColors[pos] = *color;
    if (const auto color = Color(key(QStringLiteral("count( %1 ) ForeColor").arg(pos))))
      view.listColors[pos] = *color;
  }
  return view;
}

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::int16_t Number() { return static_cast<std::int16_t>(Byte() | Byte() << 8); }
  QByteArray Rest() const {
    return at_ < size_ ? QByteArray(reinterpret_cast<const char*>(data_ + at_),
                                    static_cast<qsizetype>(size_ - at_))
                       : QByteArray();
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct Input {
  std::int16_t hand = 0;
  std::vector<std::int16_t> rows;
  int list = 0;  // 0 Num, 1..4 Grade(0..3)
  int row = 0;
  QByteArray file;
};

Input Read(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  Input input;
  input.hand = in.Number();
  const int rows = in.Byte() % (kMostRows + 1);
  input.list = in.Byte() % 5;
  input.row = in.Byte() % (kMostRows + 1);
  for (int r = 0; r < rows; ++r) input.rows.push_back(in.Number());
  input.file = in.Rest();
  return input;
}

void CheckLoad(std::int16_t hand) {
  FillWithOldContents();
  const ScoreView old = Shown();
  morvast::LoadHandRecord(hand);
  MORVAST_FUZZ_CHECK(Shown() == Expected(old, hand));
  MORVAST_FUZZ_CHECK(!Score->Visible);
}

// A point of the list below its last possible row: the bottom of the list (310 pixels high; no
// font makes eight rows that tall).
ui::WidgetPoint BelowTheRows(const ui::ListBox& list) {
  ui::WidgetPoint point = ui::CentreOf(list);
  point.pixel.ry() += list.Height() / 2 - kBottomMargin;
  return point;
}

// Hero with the rows, one of its lists double-clicked at the row (below the rows when there is no
// such row): Score shows that row's hand, or what it showed.
void CheckDoubleClick(const Input& input) {
  morvast::HeroForm& hero = morvast::Hero.Get();
  for (std::int16_t hand : input.rows) {
    hero.Num.AddItem(QString::number(hand));
    for (long pos = 0; pos <= 3; ++pos) hero.Grade(pos).AddItem(QString::number(hand));
    hero.rowHand.push_back(hand);
  }
  hero.Show();
  FillWithOldContents();
  const ScoreView old = Shown();
  ui::ListBox& list = input.list == 0 ? hero.Num : hero.Grade(input.list - 1);
  const bool onRow = input.row < static_cast<int>(input.rows.size());
  ui::DoubleClickAt(onRow ? ui::RowCentreOf(list, input.row) : BelowTheRows(list));
  const std::int16_t opened = onRow ? input.rows[static_cast<std::size_t>(input.row)] : 0;
  MORVAST_FUZZ_CHECK(Shown() == Expected(old, opened));
  MORVAST_FUZZ_CHECK(Score->Visible && hero.Visible);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input input = Read(data, size);
  morvast::fuzz::CheckAtFreshSession(kRecordFile, input.file, [&input] {
    const morvast::ScoreSheet sheet = morvast::scoreSheet;
    CheckLoad(input.hand);
    CheckDoubleClick(input);
    MORVAST_FUZZ_CHECK(morvast::scoreSheet.State == sheet.State &&
                       morvast::scoreSheet.name == sheet.name);
    Score.Unload();
    morvast::Hero.Unload();
  });
  return 0;
}
