// The INI profile reader and writer. The input: two bytes giving the header's length, the header
// (GBK texts split by NUL: a section, then keys and values in turns), the rest the file. For every
// name in the file (and the written ones), the section read at once agrees with the single reads;
// a write of each key changes only that key, which then reads back its value; the batch of writes
// leaves the bytes the single writes leave; a read never changes the file.
#include "platform/ini/profile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "fuzz/files/program_folder.h"
#include "fuzz/support/check.h"
#include "ground/ini_file.h"
#include "platform/text/gbk.h"
#include "platform/vb/strings.h"

namespace {

using Name = std::pair<QString, QString>;  // section, key

// The default a read returns for a missing key: no file holds it.
const QString kMissing = QStringLiteral("\x01missing");
constexpr std::size_t kMostWrites = 8;

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString Folded(const QString& name) {
  QString folded;
  for (QChar c : name) folded += c.unicode() < 0x80 ? c.toLower() : c;
  qsizetype first = 0, last = folded.size();
  while (first < last && IsBlank(folded[first])) ++first;
  while (last > first && IsBlank(folded[last - 1])) --last;
  return folded.mid(first, last - first);
}

// A text the file keeps as it is: GBK through and through, no NUL, CR or LF.
bool Plain(const QString& text) {
  return !text.contains(QChar(u'\0')) && !text.contains(u'\r') && !text.contains(u'\n') &&
         text::FromGbkField(text::ToGbk(text)) == text;
}

// A section name no line break and no "]" can cut, a key name that neither holds "=" nor starts a
// section line.
bool PlainSection(const QString& section) { return Plain(section) && !section.contains(u']'); }
bool PlainKey(const QString& key) {
  return Plain(key) && !key.contains(u'=') && !Folded(key).startsWith(u'[');
}

// A value that reads back as written: no outer blanks, no pair of quotes around it, and short.
bool ReadsBackWhole(const QString& value) {
  if (!Plain(value) || value.isEmpty()) return Plain(value);
  const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                      value.back() == value.front();
  return !IsBlank(value.front()) && !IsBlank(value.back()) && !quoted &&
         static_cast<std::size_t>(text::ToGbk(value).size()) <= ini::kMaxValueBytes;
}

// The names the lines seem to hold, each key under its section, then the written keys and the
// file's keys under the written section; at most kMostNames, as every read reads the whole file.
constexpr std::size_t kMostNames = 64;

std::set<Name> NamesIn(const QByteArray& file, const std::vector<Name>& written) {
  std::set<Name> names(written.begin(), written.end());
  std::set<QString> keys;
  QString section;
  for (const QByteArray& line : file.split('\n')) {
    if (names.size() >= kMostNames) break;
    const QString text = text::FromGbkField(line.trimmed());
    const qsizetype close = text.indexOf(u']');
    if (text.startsWith(u'[')) {
      section = close < 0 ? text.mid(1) : text.mid(1, close - 1);
    } else if (const qsizetype equals = text.indexOf(u'='); equals >= 0) {
      names.emplace(section, text.left(equals));
      keys.insert(text.left(equals));
    }
  }
  for (const QString& key : keys) {
    if (names.size() >= kMostNames) break;
    for (const Name& w : written) names.emplace(w.first, key);
  }
  return names;
}

// Each name's value by single reads, each a read of the whole file.
std::vector<QString> SingleReads(const std::set<Name>& names, const QString& path) {
  std::vector<QString> values;
  for (const auto& [section, key] : names)
    values.push_back(ini::GetPrivateProfileString(section, key, kMissing, path));
  return values;
}

// Each name's value from its section read at once, one read of the file per section.
std::vector<QString> SectionReads(const std::set<Name>& names, const QString& path) {
  std::map<QString, ini::ProfileSection> sections;
  std::vector<QString> values;
  for (const auto& [section, key] : names) {
    auto read = sections.find(section);
    if (read == sections.end())
      read = sections.emplace(section, ini::ReadPrivateProfileSection(section, path)).first;
    values.push_back(read->second.Value(key, kMissing));
  }
  return values;
}

// Reads the file both ways; they agree.
std::vector<QString> ReadAll(const std::set<Name>& names, const QString& path) {
  const std::vector<QString> values = SectionReads(names, path);
  MORVAST_FUZZ_CHECK(SingleReads(names, path) == values);
  return values;
}

struct Input {
  QString section;
  ini::KeyValues keys;
  QByteArray file;
};

Input Parse(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype headerSize =
      bytes.size() < 2 ? 0 : (static_cast<std::uint8_t>(bytes[0]) | bytes[1] << 8) % bytes.size();
  const QList<QByteArray> texts = bytes.mid(2, headerSize).split('\0');
  Input input;
  input.section = text::FromGbkField(texts.value(0));
  for (qsizetype i = 1; i < texts.size() && input.keys.size() < kMostWrites; i += 2)
    input.keys.emplace_back(text::FromGbkField(texts[i]), text::FromGbkField(texts.value(i + 1)));
  input.file = bytes.mid(2 + headerSize);
  return input;
}

bool SameName(const Name& a, const Name& b) {
  return Folded(a.first) == Folded(b.first) && Folded(a.second) == Folded(b.second);
}

// One write: every other name reads as before, the written key its value when it reads back
// whole, and once more the same value when written again.
void CheckOneWrite(const QString& section, const QString& key, const QString& value,
                   const std::set<Name>& names, const QString& path) {
  const std::vector<QString> before = SectionReads(names, path);
  MORVAST_FUZZ_CHECK(ini::WritePrivateProfileString(section, key, value, path));
  const std::vector<QString> after = SectionReads(names, path);
  const bool plainNames = PlainSection(section) && PlainKey(key);
  std::size_t i = 0;
  for (const Name& name : names) {
    if (plainNames && !SameName(name, {section, key})) MORVAST_FUZZ_CHECK(after[i] == before[i]);
    ++i;
  }
  if (!plainNames) return;
  const QString readBack = ini::GetPrivateProfileString(section, key, kMissing, path);
  if (ReadsBackWhole(value)) MORVAST_FUZZ_CHECK(readBack == value);
  morvast::classIniFile file;
  file.INIFileName(path);
  MORVAST_FUZZ_CHECK(file.GetIniKey(section, key) == vb::Trim(readBack).remove(QChar(u'\0')));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input input = Parse(data, size);
  std::vector<Name> written;
  for (const auto& [key, value] : input.keys) written.emplace_back(input.section, key);
  const std::set<Name> names = NamesIn(input.file, written);

  const QString single = morvast::fuzz::ProgramFile(QStringLiteral("single.ini"));
  morvast::fuzz::WriteProgramFile(QStringLiteral("single.ini"), input.file);
  ReadAll(names, single);
  MORVAST_FUZZ_CHECK(morvast::fuzz::ReadProgramFile(QStringLiteral("single.ini")) == input.file);

  for (const auto& [key, value] : input.keys)
    CheckOneWrite(input.section, key, value, names, single);
  ReadAll(names, single);

  if (input.keys.empty()) return 0;
  const QString batch = morvast::fuzz::ProgramFile(QStringLiteral("batch.ini"));
  morvast::fuzz::WriteProgramFile(QStringLiteral("batch.ini"), input.file);
  MORVAST_FUZZ_CHECK(ini::WritePrivateProfileKeys(input.section, input.keys, batch));
  MORVAST_FUZZ_CHECK(morvast::fuzz::ReadProgramFile(QStringLiteral("batch.ini")) ==
                     morvast::fuzz::ReadProgramFile(QStringLiteral("single.ini")));
  return 0;
}
