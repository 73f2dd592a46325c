// classIniFile: single keys of one INI-format file (the hand-record file, the quick-phrase file).
#pragma once

#include <QString>

#include "platform/ini/profile.h"

namespace morvast {

// The keys of one section as read at once; each value as GetIniKey returns it.
class IniSection {
 public:
  explicit IniSection(ini::ProfileSection section) : section_(std::move(section)) {}
  QString GetIniKey(const QString& Key) const;

 private:
  ini::ProfileSection section_;
};

class classIniFile {
 public:
  // The full path every member works on; empty until set (then reads give "" and writes fail).
  void INIFileName(const QString& path) { iniFileName_ = path; }

  // Writes the key, creating the file and the section as needed. Returns whether the file was
  // written; the callers do not use it.
  bool WriteIniKey(const QString& Section, const QString& Key, const QString& Value) const;
  // Writes the keys in order with one replace of the file, leaving the bytes that one WriteIniKey
  // per key would leave.
  bool WriteIniKeys(const QString& Section, const ini::KeyValues& keys) const;

  // The key's value (at most 1023 GBK bytes, trimmed of spaces), or "" when the file, the section
  // or the key is missing.
  QString GetIniKey(const QString& Section, const QString& Key) const;
  // The section, the file read once.
  IniSection GetIniSection(const QString& Section) const;

 private:
  QString iniFileName_;
};

}  // namespace morvast
