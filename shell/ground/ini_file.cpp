#include "shell/ground/ini_file.h"

#include "platform/ini/profile.h"

namespace morvast {
namespace {

QString TrimSpaces(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  return text.mid(first, last - first);
}

}  // namespace

bool classIniFile::WriteIniKey(const QString& Section, const QString& Key,
                               const QString& Value) const {
  return ini::WritePrivateProfileString(Section, Key, Value, iniFileName_);
}

QString classIniFile::GetIniKey(const QString& Section, const QString& Key) const {
  QString value = TrimSpaces(ini::GetPrivateProfileString(Section, Key, QString(), iniFileName_));
  return value.remove(QChar(u'\0'));
}

}  // namespace morvast
