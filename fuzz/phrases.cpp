// chat.txt into the quick-phrase rows. The input is the file. For each input the test kit's
// session is set up, the file written, and the quick-phrase window loaded by the receive path's
// first read of a row; List1 then holds the rows of the file: each the value single reads give
// its key, as many as a plain "num" names (never more than 32,767), the built-in phrases in List2,
// and the file unchanged. The window is unloaded again, so every input loads it afresh.
#include <QString>
#include <cstdint>
#include <vector>

#include "extras/chat/chat_phrases.h"
#include "extras/chat/quick_phrase_form.h"
#include "extras/chat/quick_phrase_rows.h"
#include "fuzz/support/check.h"
#include "fuzz/support/file_session.h"
#include "ground/ini_file.h"
#include "platform/text/gbk.h"

namespace {

constexpr int kMostRows = 32767;
constexpr std::size_t kCrossReadRows = 32;
const QString kChatFile = QStringLiteral("chat.txt");

void CheckRows(const std::vector<QString>& rows) {
  morvast::classIniFile file;
  file.INIFileName(morvast::ChatPhraseFile());
  const QString chat = QStringLiteral("chat");
  MORVAST_FUZZ_CHECK(rows.size() <= static_cast<std::size_t>(kMostRows));
  bool plain = false;
  const int num = file.GetIniKey(chat, QStringLiteral("num")).toInt(&plain);
  if (plain && num >= 0 && num <= kMostRows) MORVAST_FUZZ_CHECK(rows.size() == std::size_t(num));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QString& row = rows[i];
    MORVAST_FUZZ_CHECK(!row.contains(QChar(u'\0')) && !row.startsWith(u' ') && !row.endsWith(u' '));
    MORVAST_FUZZ_CHECK(text::ToGbk(row).size() <= 1023);
    // A single read reads the whole file: the first rows and the last.
    if (i < kCrossReadRows || i + 1 == rows.size())
      MORVAST_FUZZ_CHECK(row == file.GetIniKey(chat, QString::number(i + 1)));
  }
}

void CheckList1(const std::vector<QString>& rows) {
  const int count = static_cast<int>(rows.size());
  for (int row : {-1, count}) MORVAST_FUZZ_CHECK(morvast::QuickPhraseRow(row).isEmpty());
  const ui::ListBox& list = morvast::huifu->List1;
  MORVAST_FUZZ_CHECK(list.ListCount() == count);
  for (int row = 0; row < count; ++row) {
    MORVAST_FUZZ_CHECK(list.List(row) == rows[static_cast<std::size_t>(row)]);
    if (static_cast<std::size_t>(row) < kCrossReadRows || row + 1 == count)
      MORVAST_FUZZ_CHECK(morvast::QuickPhraseRow(row) == list.List(row));
  }
  const ui::ListBox& builtIn = morvast::huifu->List2;
  MORVAST_FUZZ_CHECK(builtIn.ListCount() == static_cast<int>(morvast::kBuiltInPhrases.size()));
  for (int row = 0; row < builtIn.ListCount(); ++row)
    MORVAST_FUZZ_CHECK(builtIn.ItemData(row) == morvast::kBuiltInPhrases[std::size_t(row)].code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  morvast::fuzz::CheckAtFreshSession(kChatFile, bytes, [] {
    morvast::QuickPhraseRow(0);  // the receive path's first read loads the window
    MORVAST_FUZZ_CHECK(morvast::huifu.IsLoaded());
    const std::vector<QString> rows = morvast::ReadChatPhrases(morvast::ChatPhraseFile());
    CheckRows(rows);
    CheckList1(rows);
    morvast::huifu.Unload();
  });
  return 0;
}
