#include "platform/ini/profile.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <optional>

#include "platform/text/gbk.h"

namespace ini {
namespace {

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

// Blanks, "=", CR and LF are ASCII bytes that never occur inside a GBK pair, so lines, keys and
// values can be cut at the byte level; "]" can be a trail byte, so section names are read from the
// text.
QByteArray TrimBlanks(const QByteArray& bytes) {
  qsizetype first = 0;
  qsizetype last = bytes.size();
  while (first < last && IsBlankByte(bytes[first])) ++first;
  while (last > first && IsBlankByte(bytes[last - 1])) --last;
  return bytes.mid(first, last - first);
}

QString TrimBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && (text[first] == u' ' || text[first] == u'\t')) ++first;
  while (last > first && (text[last - 1] == u' ' || text[last - 1] == u'\t')) --last;
  return text.mid(first, last - first);
}

// One pair of matching quotes ("..." or '...') around a value is dropped; a lone or unmatched quote
// stays. Quotes are ASCII bytes below any GBK trail byte.
QByteArray Unquote(const QByteArray& value) {
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return quoted ? value.mid(1, value.size() - 2) : value;
}

char16_t FoldAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool SameName(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i].unicode()) != FoldAscii(b[i].unicode())) return false;
  }
  return true;
}

// The lines of a file without their CR LF or LF ends.
QList<QByteArray> SplitLines(const QByteArray& content) {
  QList<QByteArray> lines = content.split('\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();  // the end of the last line
  for (QByteArray& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  return lines;
}

// The section name of a "[name]" line.
std::optional<QString> SectionName(const QByteArray& line) {
  const QByteArray trimmed = TrimBlanks(line);
  if (!trimmed.startsWith('[')) return std::nullopt;
  const QString text = text::FromGbkField(trimmed.mid(1));
  const qsizetype close = text.indexOf(u']');
  return TrimBlanks(close < 0 ? text : text.left(close));
}

bool IsKeyLine(const QByteArray& line, const QString& key) {
  const qsizetype equals = line.indexOf('=');
  return equals >= 0 && SameName(TrimBlanks(text::FromGbkField(line.left(equals))), key);
}

// The lines of one section: from its header to the line before the next header.
struct SectionRange {
  qsizetype header = -1;
  qsizetype end = 0;  // one past its last line
};

SectionRange FindSection(const QList<QByteArray>& lines, const QString& section) {
  SectionRange range;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const std::optional<QString> name = SectionName(lines[i]);
    if (!name) continue;
    if (range.header >= 0) {
      range.end = i;
      return range;
    }
    if (SameName(*name, section)) range.header = i;
  }
  range.end = lines.size();
  return range;
}

qsizetype FindKey(const QList<QByteArray>& lines, const SectionRange& range, const QString& key) {
  for (qsizetype i = range.header + 1; i < range.end; ++i) {
    if (IsKeyLine(lines[i], key)) return i;
  }
  return -1;
}

std::optional<QList<QByteArray>> ReadLines(const QString& path) {
  QFile file(path);
  if (!file.exists()) return QList<QByteArray>{};
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return SplitLines(content);
}

QByteArray SafeGbk(QString text) {
  text.replace(u'\r', u' ').replace(u'\n', u' ');
  return text::ToGbk(text);
}

bool WriteLines(const QList<QByteArray>& lines, const QString& path) {
  QSaveFile file(path);  // a file beside the target, synced and renamed over it on commit
  if (!file.open(QIODevice::WriteOnly)) return false;
  for (const QByteArray& line : lines) {
    if (file.write(line) != line.size() || file.write("\r\n", 2) != 2) {
      file.cancelWriting();
      return false;
    }
  }
  return file.commit();
}

}  // namespace

QString GetPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& path) {
  const std::optional<QList<QByteArray>> lines = ReadLines(path);
  if (!lines) return defaultValue;
  const SectionRange range = FindSection(*lines, TrimBlanks(section));
  if (range.header < 0) return defaultValue;
  const qsizetype keyLine = FindKey(*lines, range, TrimBlanks(key));
  if (keyLine < 0) return defaultValue;
  const QByteArray& line = (*lines)[keyLine];
  const QByteArray value = Unquote(TrimBlanks(line.mid(line.indexOf('=') + 1)));
  return text::FromGbkField(
      value.left(static_cast<qsizetype>(text::GbkCutLength(value, kMaxValueBytes))));
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path) {
  std::optional<QList<QByteArray>> read = ReadLines(path);
  if (!read) return false;  // never replace a file that could not be read
  QList<QByteArray>& lines = *read;
  const QByteArray keyBytes = SafeGbk(key);
  const QString keyName = TrimBlanks(text::FromGbkField(keyBytes));
  const QByteArray valueBytes = SafeGbk(value);
  const SectionRange range = FindSection(lines, TrimBlanks(text::FromGbkField(SafeGbk(section))));

  if (range.header < 0) {
    lines.append('[' + SafeGbk(section) + ']');
    lines.append(keyBytes + '=' + valueBytes);
  } else if (const qsizetype keyLine = FindKey(lines, range, keyName); keyLine >= 0) {
    QByteArray& line = lines[keyLine];
    line = line.left(line.indexOf('=') + 1) + valueBytes;  // the key keeps its own spelling
  } else {
    qsizetype insertAt = range.end;
    while (insertAt > range.header + 1 && TrimBlanks(lines[insertAt - 1]).isEmpty()) --insertAt;
    lines.insert(insertAt, keyBytes + '=' + valueBytes);
  }
  return WriteLines(lines, path);
}

}  // namespace ini
