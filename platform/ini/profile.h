// INI files with the rules of the Windows profile routines: [section] and key=value lines, section
// and key names compared without regard to ASCII case, values trimmed of blanks and read without
// their surrounding quotes, GBK bytes, CRLF lines.
#pragma once

#include <QString>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace ini {

// The longest value a read returns, in GBK bytes; a longer one is cut on a character boundary.
constexpr std::size_t kMaxValueBytes = 1023;

// The value of the key in the first section of that name, trimmed, then without one pair of
// matching surrounding quotes ("..." or '...'); `defaultValue` when the file, the section or the
// key is missing or the file cannot be read.
QString GetPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& path);

// Sets the key: replaces its line in place, or adds it at the end of its section, or adds the
// section at the end of the file, creating the file when it is missing. A CR or LF in a name or the
// value is written as a space. The file is replaced whole (written beside it, synced, renamed over
// it), so a failed write leaves the old file as it was; returns false then.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path);

// Keys and their values, in the order they are written.
using KeyValues = std::vector<std::pair<QString, QString>>;

// Sets each key of one section in order, as that many WritePrivateProfileString calls would, with
// one read and one replace of the file: the bytes are those the calls would leave. Returns false,
// and the file is as it was, when it could not be read or replaced.
bool WritePrivateProfileKeys(const QString& section, const KeyValues& keys, const QString& path);

// The keys of one section read at once: each value as GetPrivateProfileString reads it.
class ProfileSection {
 public:
  // The value of the key's first line in the section; `defaultValue` when there is none (also when
  // the file or the section is missing or the file cannot be read).
  QString Value(const QString& key, const QString& defaultValue) const;

 private:
  friend ProfileSection ReadPrivateProfileSection(const QString& section, const QString& path);
  std::map<QString, QString> values_;  // by the trimmed name with ASCII capitals folded
};

// Reads the file once and keeps the first section of that name.
ProfileSection ReadPrivateProfileSection(const QString& section, const QString& path);

}  // namespace ini
