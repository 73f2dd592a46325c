/*
 * Forwards single-key and whole-section access to the profile functions with the stored path, and
 * passes what is read through Cleaned, so callers get trimmed text or an empty string.
 */
#include "ground/ini_file.h"

#include "platform/vb/strings.h"

namespace morvast {
namespace {

// The value as the class returns it: trimmed of spaces, without NUL characters.
QString Cleaned(const QString& value) { return vb::Trim(value).remove(QChar(u'\0')); }

}  // namespace

QString IniSection::GetIniKey(const QString& Key) const {
  return Cleaned(section_.Value(Key, QString()));
}

bool classIniFile::WriteIniKey(const QString& Section, const QString& Key,
                               const QString& Value) const {
  return ini::WritePrivateProfileString(Section, Key, Value, iniFileName_);
}

bool classIniFile::WriteIniKeys(const QString& Section, const ini::KeyValues& keys) const {
  return ini::WritePrivateProfileKeys(Section, keys, iniFileName_);
}

QString classIniFile::GetIniKey(const QString& Section, const QString& Key) const {
  return Cleaned(ini::GetPrivateProfileString(Section, Key, QString(), iniFileName_));
}

// The result is a snapshot: keys written to the file afterwards do not show in it, unlike
// GetIniKey above, which asks again on each call.
IniSection classIniFile::GetIniSection(const QString& Section) const {
  return IniSection(ini::ReadPrivateProfileSection(Section, iniFileName_));
}

}  // namespace morvast
