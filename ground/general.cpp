/*
 * Small helpers for bit masks, tile names, text layout and the lowest wealth. The text functions
 * work on whole characters: WrapText steps through a text with CharacterUnits and asks
 * IsSingleByte for each character's column width, and AddWrappedText puts the resulting lines into
 * a list box. Only MinWealth reads shared game state.
 */
#include "ground/general.h"

#include "ground/data.h"
#include "platform/text/gbk.h"
#include "platform/ui/list_box.h"
#include "platform/vb/numbers.h"
#include "platform/vb/runtime_error.h"

namespace morvast {
namespace {

// The length in UTF-16 units of the character that starts at `at`.
qsizetype CharacterUnits(const QString& text, qsizetype at) {
  // The bounds test comes before the look at the next unit, so a lone high surrogate at the end
  // counts as one unit.
  const bool pair =
      text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
  return pair ? 2 : 1;
}

char32_t CodePointAt(const QString& text, qsizetype at) {
  if (CharacterUnits(text, at) == 2) return QChar::surrogateToUcs4(text[at], text[at + 1]);
  return text[at].unicode();
}

}  // namespace

uint8_t BitIndex(uint8_t b) {
  uint8_t count = 0;
  while (b > 1) {
    b >>= 1;
    ++count;
  }
  return count;
}

uint8_t BitValue(uint8_t n) {
  if (n > 7) vb::Raise(vb::ErrorNumber::Overflow, "overflow");
  return static_cast<uint8_t>(1u << n);
}

QString TileName(int16_t rank, int16_t suitBit) {
  static const char16_t* const kHonours[] = {u"东风", u"南风", u"西风", u"北风",
                                             u"红中", u"发财", u"白板"};
  switch (suitBit) {
    case 1:
      return rank >= 1 && rank <= 7 ? QString::fromUtf16(kHonours[rank - 1]) : QString();
    case 2:
      return QString::number(rank) + QChar(u'条');
    case 4:
      return QString::number(rank) + QChar(u'万');
    case 8:
      return QString::number(rank) + QChar(u'筒');
    default:
      return QString();
  }
}

int16_t IsSingleByte(const QString& ch) {
  if (ch.isEmpty()) return vb::kFalse;
  return text::GbkWidth(CodePointAt(ch, 0)) == 1 ? vb::kTrue : vb::kFalse;
}

QStringList WrapText(const QString& text, int16_t width) {
  QStringList lines;
  const qsizetype end = text.contains(QChar(u'\0')) ? text.indexOf(QChar(u'\0')) : text.size();
  qsizetype lineStart = 0;
  int columns = 0;
  for (qsizetype at = 0; at < end;) {
    const qsizetype units = CharacterUnits(text, at);
    columns += IsSingleByte(text.mid(at, units)) != vb::kFalse ? 1 : 2;
    at += units;
    // Tested after the character is added, so each line holds at least one character and the loop
    // ends even for a width of 0 or less. With width 4, "ab中文" reaches 1, 2, then 4 columns and
    // gives " ab中" and " 文"; an empty text gives no lines.
    if (columns >= width || at >= end) {
      lines.append(u' ' + text.mid(lineStart, at - lineStart));
      lineStart = at;
      columns = 0;
    }
  }
  return lines;
}

void AddWrappedText(ui::ListBox& list, const QString& text, int16_t width) {
  for (const QString& line : WrapText(text, width)) list.AddItem(line);
}

QString PadLeft(const QString& text, int16_t width) {
  if (text.size() >= width) return text;
  return QString(width - text.size(), u' ') + text;
}

int32_t MinWealth() {
  int32_t smallest = 0;
  for (const int32_t value : wealth) {
    // Here 0 also means that nothing was found yet: 0, 500, 200, 0 leaves smallest at 0, 500, 200,
    // 200.
    if (value > 0 && (smallest == 0 || value < smallest)) smallest = value;
  }
  return smallest;
}

}  // namespace morvast
