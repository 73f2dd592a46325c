// The phrase file chat.txt as the quick-phrase window reads it, and the window's buttons.
#include "extras/chat/chat_phrases.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

// Checks what ReadChatPhrases makes of a phrase file and what the two phrase buttons do to the
// window huifu. The PhraseFile fixture writes bytes to a path in a temporary folder, and the
// reader turns that path into a vector of rows; the table varies the file, and a separate test
// pushes the count past its ceiling. The PhraseButtons tests call the click handlers directly and
// read the result off huifu's two lists. Those clicks share one window, so their order matters.
struct PhraseFileCase {
  const char* name;
  std::optional<QByteArray> file;  // none: no chat.txt
  // Expected rows in key order. An empty string is a row whose key is missing, while an empty
  // vector means no rows at all.
  std::vector<QString> rows;
};

// googletest finds this by argument lookup and prints the short name instead of the bytes of the
// whole struct.
void PrintTo(const PhraseFileCase& c, std::ostream* out) { *out << c.name; }

// The count decides the rows, not the keys present. A half goes to the even neighbour: 2.5 gives
// 2, so key 3 is left out, and 3.5 gives 4, so rows 3 and 4 come out empty. The count is read as
// far as it makes a number: " 1x" gives 1, "abc" gives 0 rows, and "&H2" gives 2. A negative or
// overflowing count gives no rows. Text is decoded from GBK and trimmed on both sides.
const PhraseFileCase kPhraseFiles[] = {
    {"NoFile", std::nullopt, {}},
    {"NoCount", QByteArray("[chat]\r\n1=one\r\n"), {}},
    {"MissingKeyGivesAnEmptyRow",
     QByteArray("[chat]\r\nnum=3\r\n1=one\r\n3=three\r\n"),
     {"one", "", "three"}},
    {"HalfRoundsDownToEven", QByteArray("[chat]\r\nnum=2.5\r\n1=a\r\n2=b\r\n3=c\r\n"), {"a", "b"}},
    {"HalfRoundsUpToEvenInNamesOfAnyCase",
     QByteArray("[CHAT]\r\nNUM=3.5\r\n1=a\r\n2=b\r\n"),
     {"a", "b", "", ""}},
    {"NotANumber", QByteArray("[chat]\r\nnum=abc\r\n1=a\r\n"), {}},
    {"AHexadecimalCount", QByteArray("[chat]\r\nnum=&H2\r\n1=a\r\n2=b\r\n3=c\r\n"), {"a", "b"}},
    {"AHexadecimalCountPast32BitsOverflowsVal",
     QByteArray("[chat]\r\nnum=&H1AAAAAAAAAAAA0\r\n1=a\r\n"),
     {}},
    {"Negative", QByteArray("[chat]\r\nnum=-2\r\n1=a\r\n"), {}},
    {"GbkTextTrimmed", QByteArray("[chat]\r\nnum= 1x\r\n1=  \xC4\xE3\xBA\xC3 \r\n"), {"你好"}},
};

class PhraseFile : public ::testing::TestWithParam<PhraseFileCase> {
 protected:
  // Returns the path so that a call can be nested in ReadChatPhrases. The QFile closes as it goes
  // out of scope, which flushes the bytes before the reader opens the file.
  QString Write(const QByteArray& bytes) {
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path_;
  }
  QTemporaryDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in the order of
  // declaration.
  QString path_ = dir_.filePath(QStringLiteral("chat.txt"));
};

TEST_P(PhraseFile, RowsAreTheKeysUpToTheCount) {
  const PhraseFileCase& c = GetParam();
  // Without the write, path_ names a file that does not exist, which is the NoFile case.
  if (c.file) Write(*c.file);
  EXPECT_EQ(ReadChatPhrases(path_), c.rows);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(ChatTxt, PhraseFile, ::testing::ValuesIn(kPhraseFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// Uses the parameterised fixture as a plain one, so GetParam must not be called here.
TEST_F(PhraseFile, ACountAboveTheRowCounterIsClamped) {
  QByteArray keyed = "[chat]\r\nnum=40000\r\n";
  // All 40000 keys exist, so a shorter result can come from the limit on the count alone and not
  // from missing keys.
  for (int i = 1; i <= 40000; ++i)
    keyed += QByteArray::number(i) + "=v" + QByteArray::number(i) + "\r\n";
  const std::vector<QString> rows = ReadChatPhrases(Write(keyed));
  // 32767 is the largest signed 16-bit number. The assertion stops the test before front and back
  // are taken from a vector of the wrong size.
  ASSERT_EQ(rows.size(), 32767u);
  EXPECT_EQ(rows.front(), QStringLiteral("v1"));
  EXPECT_EQ(rows.back(), QStringLiteral("v32767"));
}

class PhraseButtons : public ::testing::Test {
 protected:
  // Which list the window shows, "" while it is hidden.
  static QString Shown() {
    // Asked first, because the lists keep visibility flags of their own that mean nothing while
    // the window is hidden.
    if (!huifu->Visible) return {};
    if (huifu->List1.Visible && !huifu->List2.Visible) return QStringLiteral("List1");
    if (huifu->List2.Visible && !huifu->List1.Visible) return QStringLiteral("List2");
    return QStringLiteral("both or none");
  }
  Session session;
};

TEST_F(PhraseButtons, EachButtonOpensItsListClosesItOrSwitchesToIt) {
  // Each step starts from the state the one before it left. A button whose list is showing closes
  // the window; with the other list showing it switches, as steps 4 and 5 do without a hidden
  // state in between.
  const struct {
    void (*click)();
    const char* shown;
  } steps[] = {
      {imgword1_Click, "List1"}, {imgword1_Click, ""},      {imgword1_Click, "List1"},
      {imgword2_Click, "List2"}, {imgword1_Click, "List1"}, {imgword1_Click, ""},
      {imgword2_Click, "List2"}, {imgword2_Click, ""},
  };
  // Shown beforehand so that the first click has a chat log to hide.
  Talk->Show();
  int step = 0;
  for (const auto& s : steps) {
    s.click();
    EXPECT_EQ(Shown(), QString::fromLatin1(s.shown)) << "step " << step++;
    EXPECT_FALSE(Talk->Visible) << "the chat log is hidden";
  }
  EXPECT_EQ(huifu->List2.ListCount(), 11);
  // The item data counts from 1 while the rows count from 0, so row 9 carries 10.
  for (int row = 0; row < 11; ++row) EXPECT_EQ(huifu->List2.ItemData(row), row + 1);
  EXPECT_EQ(huifu->List2.List(9), QStringLiteral("吊了?"));
}

}  // namespace
}  // namespace morvast::testing
