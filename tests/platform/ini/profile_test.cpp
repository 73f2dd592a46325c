/*
 * Tests reading and writing of sectioned key=value files, mostly by comparing exact bytes, because
 * blanks, line ends and untouched lines are part of the contract. A typical test puts raw bytes
 * into one file in a temporary folder, calls the single-key functions through Get and Set, and
 * then checks the returned text or the whole file. The last two tests take those single-key
 * functions as the reference: a batch write has to leave the same bytes, and a section read at
 * once has to give the same values.
 */
#include "platform/ini/profile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/text/gbk.h"

namespace {

using ini::GetPrivateProfileString;
using ini::ReadPrivateProfileSection;
using ini::WritePrivateProfileKeys;
using ini::WritePrivateProfileString;

class ProfileTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs without a usable folder.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Path() const { return dir_.filePath(QStringLiteral("info.vn")); }

  // Opening with WriteOnly alone truncates, so a test can call this again to start over from known
  // bytes. The file is flushed and closed when it leaves scope, before the code under test opens
  // it.
  void WriteFile(const QByteArray& bytes) const {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Reads without text translation, so the "\r\n" pairs stay visible to the byte comparisons. A
  // missing file and an empty one both give an empty array.
  QByteArray ReadFile() const {
    QFile file(Path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The default is a text that no test stores, so a missing key can be told from a key with an
  // empty value.
  QString Get(const QString& section, const QString& key) const {
    return GetPrivateProfileString(section, key, QStringLiteral("<default>"), Path());
  }
  bool Set(const QString& section, const QString& key, const QString& value) const {
    return WritePrivateProfileString(section, key, value, Path());
  }

  // gtest builds a new fixture for each test, so no file is carried over, and the folder is
  // removed with its contents on destruction.
  QTemporaryDir dir_;
};

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(Get("chat", "num"), "<default>");
  WriteFile("[chat]\r\nnum=2\r\n[other]\r\nkey=1\r\n");
  EXPECT_EQ(Get("none", "num"), "<default>");
  // "key" exists only under [other], so the search has to stop at the next section header.
  EXPECT_EQ(Get("chat", "key"), "<default>") << "a key of the next section was taken";
  EXPECT_EQ(Get("chat", "num"), "2");
}

TEST_F(ProfileTest, NamesMatchWithoutAsciiCaseAndValuesAreTrimmed) {
  WriteFile("[Chat]\r\n  Num =  3 \t\r\n");
  EXPECT_EQ(Get("chat", "NUM"), "3");
  // The section name asked for is trimmed too, not only the names in the file.
  EXPECT_EQ(Get(" CHAT ", "num"), "3");
}

// Blanks around the value go first, then one pair of equal quotes: `  " x "  ` becomes `" x "` and
// then ` x `. A lone quote character is both first and last character of its value, so dropping a
// pair needs a length of at least two.
TEST_F(ProfileTest, OnePairOfMatchingSurroundingQuotesIsDropped) {
  const struct {
    const char* name;
    QByteArray stored;  // the text after "k="
    QString read;
  } cases[] = {
      {"double quotes keep the blank inside", R"("a b")", "a b"},
      {"single quotes", "'x'", "x"},
      {"blanks outside the quotes", R"(  " x "  )", " x "},
      {"only one pair", R"(""x"")", R"("x")"},
      {"empty quotes", R"("")", ""},
      {"lone opening quote", R"("x)", R"("x)"},
      {"lone closing quote", "x'", "x'"},
      {"a single quote character", R"(")", R"(")"},
      {"unmatched pair", R"("x')", R"("x')"},
      {"quotes inside", R"(a "b" c)", R"(a "b" c)"},
      {"Chinese inside quotes", "\"\xD5\xC5\xC8\xFD\"", QStringLiteral("张三")},
  };
  for (const auto& c : cases) {
    WriteFile("[s]\r\nk=" + c.stored + "\r\n");
    EXPECT_EQ(Get("s", "k"), c.read) << c.name;
  }
}

TEST_F(ProfileTest, ReadsLfOnlyFilesAndTheFirstOfTwoEqualSections) {
  // [A] equals [a] without case. The second section is hidden, not merged: j exists only there and
  // still gives the default.
  WriteFile("[a]\nk=1\n[A]\nk=2\nj=3\n");
  EXPECT_EQ(Get("a", "k"), "1");
  EXPECT_EQ(Get("a", "j"), "<default>");
}

TEST_F(ProfileTest, WritingCreatesTheFileWithCrlfLines) {
  ASSERT_TRUE(Set("juNum:3", "name( 0 )", "alice"));
  ASSERT_TRUE(Set("juNum:3", "count( 1 )( 5 )", "12"));
  EXPECT_EQ(ReadFile(), "[juNum:3]\r\nname( 0 )=alice\r\ncount( 1 )( 5 )=12\r\n");
  EXPECT_EQ(Get("junum:3", "count( 1 )( 5 )"), "12");
  // Listing the folder shows that a write leaves just the target file behind.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"info.vn"})
      << "the temporary file was left behind";
}

TEST_F(ProfileTest, ChineseValueIsStoredAsGbkAndReadBack) {
  ASSERT_TRUE(Set("juNum:1", "name( 0 )", QStringLiteral("张三")));
  // Two GBK characters take four bytes on disk; checking the raw bytes catches a wrong encoding
  // that a plain round trip would hide.
  EXPECT_TRUE(ReadFile().contains(QByteArray("\xD5\xC5\xC8\xFD")));
  EXPECT_EQ(Get("juNum:1", "name( 0 )"), QStringLiteral("张三"));
}

TEST_F(ProfileTest, SectionNameWithBracketTrailByteIsFound) {
  const QString section = QStringLiteral("乚");  // GBK 81 5D: the trail byte is "]"
  ASSERT_TRUE(Set(section, "k", "v"));
  // The second write must find the section made by the first. A byte search for the first "]"
  // would end the name after 81, miss the section and append another header.
  ASSERT_TRUE(Set(section, "k", "w"));
  EXPECT_EQ(Get(section, "k"), "w");
  EXPECT_EQ(ReadFile().count("[\x81\x5D]"), 1);
}

TEST_F(ProfileTest, ReplacingAKeyKeepsItsPlaceAndTheOtherLines) {
  WriteFile("; made by hand\r\n[s]\r\na=1\r\nB = 2\r\nc=3\r\n");
  ASSERT_TRUE(Set("s", "b", "9"));
  // The key keeps its spelling and the blank before "=", while everything after "=" is replaced,
  // so "B = 2" becomes "B =9".
  EXPECT_EQ(ReadFile(), "; made by hand\r\n[s]\r\na=1\r\nB =9\r\nc=3\r\n");
}

TEST_F(ProfileTest, NewKeyGoesToTheEndOfItsSectionAndNewSectionToTheEndOfTheFile) {
  WriteFile("[s]\r\na=1\r\n\r\n[t]\r\nx=1\r\n");
  ASSERT_TRUE(Set("s", "b", "2"));
  ASSERT_TRUE(Set("u", "y", "3"));
  // The new key goes before the blank line that separates the sections, and the new section is
  // appended without a blank line of its own.
  EXPECT_EQ(ReadFile(), "[s]\r\na=1\r\nb=2\r\n\r\n[t]\r\nx=1\r\n[u]\r\ny=3\r\n");
}

// Each CR and each LF is turned into one blank, so "a\r\nx=1" is stored as "a  x=1" with two
// blanks and stays on a single line. Names get the same treatment, which is why the odd section is
// found again as "s  [evil".
TEST_F(ProfileTest, LineBreaksInNamesOrValuesCreateNoKeyOrSection) {
  ASSERT_TRUE(Set("s", "k", "a\r\nx=1"));
  ASSERT_TRUE(Set("s\r\n[evil", "k2", "v"));
  ASSERT_TRUE(Set("s", "k3\r\ny", "2"));
  EXPECT_EQ(Get("s", "x"), "<default>");
  EXPECT_EQ(Get("s", "k"), "a  x=1");
  EXPECT_EQ(Get("evil", "k2"), "<default>");
  EXPECT_EQ(Get("s  [evil", "k2"), "v");
  EXPECT_EQ(Get("s", "y"), "<default>");
  // Equal counts mean that no bare LF got into the file.
  EXPECT_EQ(ReadFile().count('\n'), ReadFile().count("\r\n"));
}

// The limit counts GBK bytes, not characters. For 550 two-byte characters, 511 fit in 1022 bytes
// and one more would need 1024. With a one-byte character in front, 1 + 511 * 2 fills the 1023
// exactly.
TEST_F(ProfileTest, LongValuesAreCutToWholeCharactersWithin1023Bytes) {
  const struct {
    const char* name;
    QString value;
    int bytes;
  } cases[] = {
      {"ascii", QString(1100, u'x'), 1023},
      {"all two-byte", QString(550, u'中'), 1022},
      {"odd start", u'x' + QString(550, u'中'), 1023},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Set("s", "k", c.value)) << c.name;
    const QString got = Get("s", "k");
    EXPECT_EQ(text::ToGbk(got).size(), c.bytes) << c.name;
    // The result has to be a true prefix; a character cut in half would decode to something else
    // at the end.
    EXPECT_TRUE(c.value.startsWith(got)) << c.name;
  }
}

TEST_F(ProfileTest, FailedWriteReturnsFalse) {
  const QString missingFolder = dir_.filePath(QStringLiteral("no/such/info.vn"));
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", missingFolder));
  EXPECT_FALSE(WritePrivateProfileKeys("s", {{"k", "v"}}, missingFolder));
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", dir_.path())) << "a folder";
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", QString()));
  EXPECT_EQ(GetPrivateProfileString("s", "k", "d", dir_.path()), "d");
}

// A hand-made file with the cases a write meets: the section exists (keys in other spellings, blank
// lines at its end), another section follows, the same section name comes twice, a key line that
// looks like a section header.
const QByteArray kMixedFile =
    "; notes\r\n[s]\r\nA=1\r\n  b = 2\r\n\r\n\r\n[t]\r\nx=1\r\n[S]\r\nc=3\n";

// Each case runs twice from the same starting bytes, once with a write per key and once in
// batches. A single write sees the file as the previous write left it, so the batch has to
// reproduce effects such as a line "[u]=v" already standing there when "later" is added.
TEST_F(ProfileTest, ABatchOfKeysLeavesTheBytesOfOneWritePerKey) {
  struct Write {
    QString section, key, value;
  };
  const struct {
    const char* name;
    std::vector<Write> writes;  // consecutive writes to one section go in one batch
  } cases[] = {
      {"keys replaced in place and added before the blank lines",
       {{"s", "a", "9"},
        {"s", "new", QStringLiteral("张三")},
        {"s", "B", "line\r\nx=1"},
        {"t", "c", "4"},
        {"s", "after", "w"}}},
      {"a key that reads as a section header", {{"s", "[u]", "v"}, {"s", "later", "w"}}},
      {"a new section, a key written twice",
       {{"juNum:2", "k1", "1"}, {"juNum:2", "k2", "2"}, {"juNum:2", "K1", "3"}}},
  };
  for (const auto& c : cases) {
    WriteFile(kMixedFile);
    for (const Write& write : c.writes) ASSERT_TRUE(Set(write.section, write.key, write.value));
    const QByteArray oneByOne = ReadFile();

    WriteFile(kMixedFile);
    // Groups neighbouring writes to the same section and keeps their order. The first case gives
    // batches of 3, 1 and 1, because the last write to "s" comes after one to "t". The inner loop
    // takes at least the write at first, so the outer loop moves on.
    for (std::size_t first = 0; first < c.writes.size();) {
      ini::KeyValues batch;
      std::size_t next = first;
      for (; next < c.writes.size() && c.writes[next].section == c.writes[first].section; ++next)
        batch.emplace_back(c.writes[next].key, c.writes[next].value);
      ASSERT_TRUE(WritePrivateProfileKeys(c.writes[first].section, batch, Path()));
      first = next;
    }
    EXPECT_EQ(ReadFile(), oneByOne) << c.name;
  }
}

TEST_F(ProfileTest, ASectionReadAtOnceGivesWhatEachKeyReadGives) {
  WriteFile(kMixedFile + "[q]\r\nquoted=\"  x \"\r\nlong=" + QByteArray(1100, 'y') + "\r\n" +
            "dup=1\r\nDUP=2\r\nchinese=\xD5\xC5\xC8\xFD\r\n");
  // Covers names in other case or with blanks, a key held only by the second [S], a key of another
  // section, a value over the length limit, a key stored twice and an absent section.
  const struct {
    const char* section;
    const char* key;
  } reads[] = {
      {"s", "a"},    {"S", " B "}, {"s", "c"},    {"s", "x"},       {"t", "X"},    {"q", "quoted"},
      {"q", "long"}, {"q", "Dup"}, {"q", "none"}, {"q", "chinese"}, {"none", "a"},
  };
  for (const auto& read : reads) {
    // Both reads get the same default, so keys that neither finds have to agree as well.
    EXPECT_EQ(ReadPrivateProfileSection(read.section, Path()).Value(read.key, "<default>"),
              Get(read.section, read.key))
        << read.section << " " << read.key;
  }
  // A file that does not exist gives a section that answers with the caller's default.
  EXPECT_EQ(ReadPrivateProfileSection("s", dir_.filePath("missing")).Value("a", "d"), "d");
}

}  // namespace
