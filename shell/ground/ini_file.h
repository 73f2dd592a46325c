// classIniFile: single keys of one INI-format file (the hand-record file, the quick-phrase file).
#pragma once

#include <QString>

namespace morvast {

class classIniFile {
 public:
  // The full path every member works on; empty until set (then reads give "" and writes fail).
  void INIFileName(const QString& path) { iniFileName_ = path; }

  // Writes the key, creating the file and the section as needed. Returns whether the file was
  // written; the callers do not use it.
  bool WriteIniKey(const QString& Section, const QString& Key, const QString& Value) const;

  // The key's value (at most 1023 GBK bytes, trimmed of spaces), or "" when the file, the section
  // or the key is missing.
  QString GetIniKey(const QString& Section, const QString& Key) const;

 private:
  QString iniFileName_;
};

}  // namespace morvast
