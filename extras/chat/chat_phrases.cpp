// The phrase file and the built-in phrases.
#include "extras/chat/chat_phrases.h"

#include <QFileInfo>
#include <cmath>

#include "ground/ini_file.h"
#include "platform/ui/app.h"
#include "platform/vb/numbers.h"
#include "platform/vb/runtime_error.h"

namespace morvast {
namespace {

constexpr double kMaxPhrases = 32767;

// The row count of a "num" value: no rows for a value below 1, none at all, or one Val cannot
// read (a hexadecimal or octal number past 32 bits overflows).
int PhraseCount(const QString& num) {
  double count = 0;
  try {
    count = vb::Val(num);
  } catch (const vb::RuntimeError&) {
    return 0;
  }
  if (!(count > 0)) return 0;
  return vb::ToInteger(std::min(count, kMaxPhrases));
}

}  // namespace

const std::array<BuiltInPhrase, 11> kBuiltInPhrases{{
    {1, u"想跑了是吧,全国都解放了!"},
    {2, u"愣嘛神,相面了?"},
    {3, u"嘛钱不钱的，乐呵乐呵得了!"},
    {4, u"打大不打小，打小胡不了!"},
    {5, u"水上后门 -都是对儿!"},
    {6, u"满把十三不靠!"},
    {7, u"全是字儿了!"},
    {8, u"混都浆了!"},
    {9, u"会玩吗?净放生张!"},
    {10, u"吊了?"},
    {11, u"还玩吗?别过话!"},
}};

QString ChatPhraseFile() { return ui::App.Path() + QStringLiteral("/chat.txt"); }

std::vector<QString> ReadChatPhrases(const QString& path) {
  if (!QFileInfo(path).isFile()) return {};
  classIniFile file;
  file.INIFileName(path);
  const IniSection chat = file.GetIniSection(QStringLiteral("chat"));
  const int count = PhraseCount(chat.GetIniKey(QStringLiteral("num")));
  std::vector<QString> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) rows.push_back(chat.GetIniKey(QString::number(i)));
  return rows;
}

}  // namespace morvast
