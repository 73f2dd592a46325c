/*
 * Checks reading and writing of keyed text through classIniFile on a file in a temporary folder.
 * The fixture names the file but does not create it, so a test either writes the raw bytes itself
 * or lets WriteIniKey make the file. GetIniKey then has to find the value by section and key, and
 * gives an empty string where there is none.
 */
#include "ground/ini_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using morvast::classIniFile;

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ini_.INIFileName(dir_.filePath(QStringLiteral("chat.txt")));
  }
  QTemporaryDir dir_;
  classIniFile ini_;
};

TEST_F(IniFileTest, ReadsAWindowsMadePhraseFile) {
  QFile file(dir_.filePath(QStringLiteral("chat.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The value of key 1 is GBK text, two bytes for each of its three characters, so reading must
  // decode it rather than take it as UTF-8.
  file.write("[chat]\r\nnum=2\r\n1=\xC4\xE3\xBA\xC3\xA3\xA1\r\n2=   hurry up\r\n");
  file.close();

  EXPECT_EQ(ini_.GetIniKey("chat", "num"), "2");
  EXPECT_EQ(ini_.GetIniKey("chat", "1"), QStringLiteral("你好！"));
  EXPECT_EQ(ini_.GetIniKey("chat", "2"), "hurry up");
  EXPECT_EQ(ini_.GetIniKey("chat", "3"), "");
  EXPECT_EQ(ini_.GetIniKey("other", "1"), "");
}

TEST_F(IniFileTest, WrittenKeysReadBack) {
  // The outer blanks are lost on the round trip. Section and key are also found in another letter
  // case.
  ini_.WriteIniKey("juNum:1", "name( 0 )", QStringLiteral("  李四 "));
  ini_.WriteIniKey("juNum:1", "count( 0 ) IDColor", "255");
  EXPECT_EQ(ini_.GetIniKey("juNum:1", "name( 0 )"), QStringLiteral("李四"));
  EXPECT_EQ(ini_.GetIniKey("JUNUM:1", "count( 0 ) idcolor"), "255");
}

TEST_F(IniFileTest, LongValueComesBackCutTo1023Bytes) {
  ini_.WriteIniKey("s", "k", QString(1100, u'7'));
  EXPECT_EQ(ini_.GetIniKey("s", "k"), QString(1023, u'7'));
}

TEST(IniFileWithoutName, ReadsEmptyAndDoesNotWrite) {
  classIniFile ini;
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
  EXPECT_FALSE(ini.WriteIniKey("s", "k", "v"));
}

}  // namespace
