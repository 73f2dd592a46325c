#include "platform/ini/profile.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <map>
#include <optional>
#include <vector>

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

// The name as SameName compares it.
QString FoldedName(QString name) {
  for (QChar& c : name) c = QChar(FoldAscii(c.unicode()));
  return name;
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

// The section name of a "[name]" line; every other line is passed over without a copy.
std::optional<QString> SectionName(const QByteArray& line) {
  qsizetype first = 0;
  while (first < line.size() && IsBlankByte(line[first])) ++first;
  if (first == line.size() || line[first] != '[') return std::nullopt;
  const QString text = text::FromGbkField(TrimBlanks(line.mid(first + 1)));
  const qsizetype close = text.indexOf(u']');
  return TrimBlanks(close < 0 ? text : text.left(close));
}

// The key name of a "name=value" line.
std::optional<QString> KeyName(const QByteArray& line) {
  const qsizetype equals = line.indexOf('=');
  if (equals < 0) return std::nullopt;
  return TrimBlanks(text::FromGbkField(line.left(equals)));
}

// The value of a key line as a read returns it.
QString ValueOf(const QByteArray& line) {
  const QByteArray value = Unquote(TrimBlanks(line.mid(line.indexOf('=') + 1)));
  return text::FromGbkField(
      value.left(static_cast<qsizetype>(text::GbkCutLength(value, kMaxValueBytes))));
}

// The lines of one section: from its header to the line before the next header.
struct SectionRange {
  qsizetype header = -1;
  qsizetype end = 0;  // one past its last line
};

QByteArray SafeGbk(QString text) {
  text.replace(u'\r', u' ').replace(u'\n', u' ');
  return text::ToGbk(text);
}

// A file's lines, each line's key name decoded the first time it is looked at (a batch of writes
// looks at the names of one section once per key).
class ProfileLines {
 public:
  explicit ProfileLines(QList<QByteArray> lines)
      : lines_(std::move(lines)), names_(static_cast<std::size_t>(lines_.size())) {}

  const QList<QByteArray>& Lines() const { return lines_; }

  SectionRange FindSection(const QString& section) const {
    SectionRange range;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
      const std::optional<QString> name = SectionName(lines_[i]);
      if (!name) continue;
      if (range.header >= 0) {
        range.end = i;
        return range;
      }
      if (SameName(*name, section)) range.header = i;
    }
    range.end = lines_.size();
    return range;
  }

  qsizetype FindKey(const SectionRange& range, const QString& key) {
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
      const std::optional<QString>& name = NameAt(i);
      if (name && SameName(*name, key)) return i;
    }
    return -1;
  }

  // The key set as one WritePrivateProfileString call sets it.
  void SetKey(const QString& section, const QString& key, const QString& value) {
    const QByteArray keyBytes = SafeGbk(key);
    const QByteArray valueBytes = SafeGbk(value);
    const SectionRange range = FindSection(TrimBlanks(text::FromGbkField(SafeGbk(section))));
    if (range.header < 0) {
      Insert(lines_.size(), '[' + SafeGbk(section) + ']');
      Insert(lines_.size(), keyBytes + '=' + valueBytes);
    } else if (const qsizetype keyLine = FindKey(range, TrimBlanks(text::FromGbkField(keyBytes)));
               keyLine >= 0) {
      QByteArray& line = lines_[keyLine];
      line = line.left(line.indexOf('=') + 1) + valueBytes;  // the key keeps its own spelling
    } else {
      qsizetype insertAt = range.end;
      while (insertAt > range.header + 1 && TrimBlanks(lines_[insertAt - 1]).isEmpty()) --insertAt;
      Insert(insertAt, keyBytes + '=' + valueBytes);
    }
  }

  // Every key of the section by its folded name, the first line of each.
  std::map<QString, QString> SectionValues(const QString& section) {
    std::map<QString, QString> values;
    const SectionRange range = FindSection(section);
    if (range.header < 0) return values;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
      if (const std::optional<QString>& name = NameAt(i))
        values.try_emplace(FoldedName(*name), ValueOf(lines_[i]));
    }
    return values;
  }

 private:
  struct Name {
    bool decoded = false;
    std::optional<QString> key;
  };

  const std::optional<QString>& NameAt(qsizetype i) {
    Name& name = names_[static_cast<std::size_t>(i)];
    if (!name.decoded) name = {true, KeyName(lines_[i])};
    return name.key;
  }

  void Insert(qsizetype at, const QByteArray& line) {
    lines_.insert(at, line);
    names_.insert(names_.begin() + at, Name{});
  }

  QList<QByteArray> lines_;
  std::vector<Name> names_;  // by line
};

std::optional<QList<QByteArray>> ReadLines(const QString& path) {
  QFile file(path);
  if (!file.exists()) return QList<QByteArray>{};
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return SplitLines(content);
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
  std::optional<QList<QByteArray>> read = ReadLines(path);
  if (!read) return defaultValue;
  ProfileLines lines(std::move(*read));
  const SectionRange range = lines.FindSection(TrimBlanks(section));
  if (range.header < 0) return defaultValue;
  const qsizetype keyLine = lines.FindKey(range, TrimBlanks(key));
  return keyLine < 0 ? defaultValue : ValueOf(lines.Lines()[keyLine]);
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path) {
  return WritePrivateProfileKeys(section, {{key, value}}, path);
}

bool WritePrivateProfileKeys(const QString& section, const KeyValues& keys, const QString& path) {
  std::optional<QList<QByteArray>> read = ReadLines(path);
  if (!read) return false;  // never replace a file that could not be read
  ProfileLines lines(std::move(*read));
  for (const auto& [key, value] : keys) lines.SetKey(section, key, value);
  return WriteLines(lines.Lines(), path);
}

QString ProfileSection::Value(const QString& key, const QString& defaultValue) const {
  const auto found = values_.find(FoldedName(TrimBlanks(key)));
  return found == values_.end() ? defaultValue : found->second;
}

ProfileSection ReadPrivateProfileSection(const QString& section, const QString& path) {
  ProfileSection read;
  if (std::optional<QList<QByteArray>> lines = ReadLines(path))
    read.values_ = ProfileLines(std::move(*lines)).SectionValues(TrimBlanks(section));
  return read;
}

}  // namespace ini
