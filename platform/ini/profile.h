// INI files with the rules of the Windows profile routines: [section] and key=value lines, section
// and key names compared without regard to ASCII case, values trimmed of blanks and read without
// their surrounding quotes, GBK bytes, CRLF lines.
#pragma once

#include <QString>
#include <cstddef>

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

}  // namespace ini
