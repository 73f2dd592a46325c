/*
 * Passes the stored path to the profile functions on every read and write, so a changed path takes
 * effect with the next call.
 */
#include "shell/ground/ini_file.h"

#include "platform/ini/profile.h"
#include "platform/vb/strings.h"

namespace morvast {

bool classIniFile::WriteIniKey(const QString& Section, const QString& Key,
                               const QString& Value) const {
  return ini::WritePrivateProfileString(Section, Key, Value, iniFileName_);
}

QString classIniFile::GetIniKey(const QString& Section, const QString& Key) const {
  QString value = vb::Trim(ini::GetPrivateProfileString(Section, Key, QString(), iniFileName_));
  // NUL characters go wherever they stand.
  return value.remove(QChar(u'\0'));
}

}  // namespace morvast
