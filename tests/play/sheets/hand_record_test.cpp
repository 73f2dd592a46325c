// The hand-record file: a saved sheet loads back onto Score, saving again replaces it key by key,
// and a damaged or hand-edited file loads what it can without failing.
#include "play/sheets/hand_record.h"

#include <QRandomGenerator>
#include <functional>

#include "ground/main_form.h"
#include "ground/pictures.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"
#include "tests/play/sheets/sheet_fixture.h"

namespace morvast::testing {
namespace {

// ResHead's value for an avatar as an int, so that it can be compared directly with what PictureId
// reads off a picture control.
int HeadId(long avatar) { return ResHead(avatar).toInt(); }

using HandRecordTest = SheetTest;

TEST_F(HandRecordTest, ASavedSheetLoadsBackOntoScoreWithoutItsOuterBlanks) {
  scoreSheet = ScoreSheet();
  scoreSheet.State(0) = {QStringLiteral("   初始：1000 金币"), "   ", "",
                         QStringLiteral("最终分:300金币")};
  scoreSheet.State(4) = {QStringLiteral("最终分：300金币")};
  Assign(scoreSheet.name, {QStringLiteral("张三"), "bob", "", QStringLiteral("李四")});
  Assign(scoreSheet.PicIndex, {"7", "0", "19", ""});
  Assign(scoreSheet.IDColor, {kWinnerNameColor, kLoserNameColor, kLoserNameColor, kLoserNameColor});
  Assign(scoreSheet.ForeColor, {0, 12345678, 0, 0});
  SaveHandRecord(3);
  // A copy is needed because the next line refills scoreSheet. Score is then drawn from that other
  // sheet, so names and colours that match the copy further down can have come only from the file.
  const ScoreSheet saved = scoreSheet;
  FillSheet(2, "now");
  ShowScoreSheet(scoreSheet);

  LoadHandRecord(3);
  // Loading strips the blanks in front of a line, and a line that was empty or held only blanks
  // comes back as one space, so the list keeps its four rows.
  EXPECT_EQ(Lines(Score->State(0)), (QStringList{QStringLiteral("初始：1000 金币"), " ", " ",
                                                 QStringLiteral("最终分:300金币")}));
  EXPECT_EQ(Lines(Score->State(4)), QStringList{QStringLiteral("最终分：300金币")});
  for (long k : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(Score->State(k).ListCount(), 0) << k;
  for (long pos = 0; pos <= 3; ++pos) {
    EXPECT_EQ(Score->ID(pos).Caption(), saved.name(pos)) << pos;
    EXPECT_EQ(Score->ID(pos).ForeColor(), saved.IDColor(pos)) << pos;
    EXPECT_EQ(Score->State(pos).ForeColor(), saved.ForeColor(pos)) << pos;
  }
  EXPECT_EQ(PictureId(Score->Tou(0)), HeadId(7));
  EXPECT_EQ(PictureId(Score->Tou(1)), HeadId(0));
  EXPECT_EQ(PictureId(Score->Tou(2)), HeadId(19));
  // FillSheet gave seat 3 avatar 4 and ShowScoreSheet drew it, so that picture is still there when
  // the record names none.
  EXPECT_EQ(PictureId(Score->Tou(3)), HeadId(4)) << "an empty avatar number leaves the picture";
  EXPECT_EQ(scoreSheet.State(0).front(), "now0.0") << "a loaded record never becomes the sheet";
  EXPECT_FALSE(Score->Visible);
}

// The section is written twice under one number, so the second save must win whether it has more
// lines than the first or fewer.
TEST_F(HandRecordTest, ALongerOrShorterSheetSavedUnderTheSameNumberReadsBackWithItsOwnCount) {
  const struct {
    const char* name;
    int first, second;
  } cases[] = {{"25 then 30", 25, 30}, {"30 then 25", 30, 25}};
  for (const auto& c : cases) {
    // Without this the second case would start from the section the first one left behind, not
    // from an empty place.
    QFile::remove(HandRecordFile());
    FillSheet(c.first, "a");
    SaveHandRecord(2);
    FillSheet(c.second, "b");
    SaveHandRecord(2);
    // With "old" in every list, a load that does nothing cannot pass by leaving matching lines on
    // Score.
    FillScoreWithOldContents();
    LoadHandRecord(2);
    for (long k = 0; k <= 7; ++k) EXPECT_EQ(Lines(Score->State(k)), scoreSheet.State(k)) << c.name;
    EXPECT_EQ(FileBytes().count("[juNum:2]"), 1) << c.name;
  }
  // The last case saved 30 lines tagged a and then 25 tagged b. Rows 25 to 29 keep their a values
  // in the file, and the count of 25 is what stops a load before it reaches them.
  EXPECT_TRUE(FileBytes().contains("count( 7 )( 29 )=a7.29\r\n")) << "stale keys stay, unread";
}

TEST_F(HandRecordTest, HandZeroLoadsNothing) {
  // The save comes first so that the load is tried after the program was asked to store a hand
  // under this same number.
  FillSheet(2, "zero");
  SaveHandRecord(0);
  FillScoreWithOldContents();
  LoadHandRecord(0);
  EXPECT_EQ(Score->ID(0).Caption(), "before");
  EXPECT_EQ(Lines(Score->State(0)), QStringList{"old"});
}

TEST_F(HandRecordTest, AMissingFileOrSectionBlanksTheNamesAndKeepsTheRest) {
  // The first pass has no file at all. The second has a file that holds hand 1 only, while hand 2
  // is asked for. Both must end the same way.
  for (bool fileExists : {false, true}) {
    if (fileExists) {
      FillSheet(2, "one");
      SaveHandRecord(1);
    }
    FillScoreWithOldContents();
    LoadHandRecord(2);
    for (long pos = 0; pos <= 3; ++pos) {
      EXPECT_EQ(Score->ID(pos).Caption(), "") << fileExists;
      EXPECT_EQ(Score->ID(pos).ForeColor(), kNameColor) << fileExists;
      EXPECT_EQ(PictureId(Score->Tou(pos)), HeadId(10 + pos)) << fileExists;
    }
    for (long k = 0; k <= 7; ++k) EXPECT_EQ(Lines(Score->State(k)), QStringList{"old"});
  }
}

// The file of a saved sheet (two lines a list) with one value replaced.
class DamagedRecordTest : public SheetTest {
 protected:
  // The order matters: the sheet is saved, then Score alone is overwritten. scoreSheet keeps the
  // saved lines and serves as the expected value for whatever a load brings back.
  DamagedRecordTest() {
    FillSheet(2, "s");
    SaveHandRecord(1);
    FillScoreWithOldContents();
  }
  void Replace(const QByteArray& line, const QByteArray& damaged) const {
    QByteArray bytes = FileBytes();
    // The line is matched together with its CRLF, so "count( 0 )=2" cannot match the start of
    // "count( 0 )=25". The assertion catches a case whose line is not in the file, which would
    // otherwise test an undamaged record. It leaves only this helper, so the calling test still
    // runs on.
    ASSERT_TRUE(bytes.contains(line + "\r\n")) << line.constData();
    WriteFileBytes(bytes.replace(line + "\r\n", damaged + "\r\n"));
  }
  // Lists before `firstKept` show the sheet, the others still "old".
  void ExpectListsLoadedUpTo(long firstKept, const char* name) const {
    // A firstKept of 0 expects "old" in all eight lists, and 8 expects all of them loaded.
    for (long k = 0; k <= 7; ++k) {
      EXPECT_EQ(Lines(Score->State(k)), k < firstKept ? scoreSheet.State(k) : QStringList{"old"})
          << name << ", list " << k;
    }
  }
};

// A load takes the names first, then the lists from 0 to 7, then the colours, and a bad count ends
// it on the spot. With "-3" as the count of list 3, lists 0 to 2 show the sheet, lists 3 to 7 stay
// "old" and the colours keep their earlier values.
TEST_F(DamagedRecordTest, ACountThatIsNoWholeNumberUpTo1000StopsTheLoadThere) {
  const struct {
    const char* name;
    long list;
    QByteArray count;
  } cases[] = {
      {"letters", 0, "abc"},     {"negative", 3, "-3"},  {"exponent", 5, "1e9"},
      {"above 1000", 7, "1001"}, {"fraction", 2, "2.5"}, {"empty", 4, ""},
  };
  for (const auto& c : cases) {
    // Saving again also puts back the count that the case before damaged; Replace relies on
    // finding "=2" there.
    FillSheet(2, "s");
    SaveHandRecord(1);
    FillScoreWithOldContents();
    Replace("count( " + QByteArray::number(c.list) + " )=2",
            "count( " + QByteArray::number(c.list) + " )=" + c.count);
    LoadHandRecord(1);
    EXPECT_EQ(Score->ID(2).Caption(), "s2") << c.name;
    ExpectListsLoadedUpTo(c.list, c.name);
    // Seat 0 was saved with the winner's colour, so still seeing kNameColor shows that the load
    // ended before the colours.
    EXPECT_EQ(Score->ID(0).ForeColor(), kNameColor) << c.name << ": the colours are not read";
  }
}

// One value is damaged at a time, and the control it belongs to must keep what
// FillScoreWithOldContents gave it: kNameColor for a name, 0 for a list, avatar 10 plus the seat.
// The highest colour accepted is 16777215, so 16777216 is the first one refused. A fraction is
// still a colour: 254.5 lies midway between 254 and 255 and goes to the even one.
TEST_F(DamagedRecordTest, ABadColourOrAvatarLeavesOnlyItsControl) {
  const struct {
    const char* name;
    QByteArray line, damaged;
    std::function<void()> expect;
  } cases[] = {
      {"name colour x", "count( 1 ) IDColor=65280", "count( 1 ) IDColor=x",
       [] { EXPECT_EQ(Score->ID(1).ForeColor(), kNameColor); }},
      {"list colour above 24 bits", "count( 2 ) ForeColor=102", "count( 2 ) ForeColor=16777216",
       [] { EXPECT_EQ(Score->State(2).ForeColor(), 0); }},
      {"negative colour", "count( 3 ) ForeColor=103", "count( 3 ) ForeColor=-1",
       [] { EXPECT_EQ(Score->State(3).ForeColor(), 0); }},
      {"colour rounded, half to even", "count( 0 ) IDColor=255", "count( 0 ) IDColor=254.5",
       [] { EXPECT_EQ(Score->ID(0).ForeColor(), 254); }},
      {"avatar 25", "PicIndex( 2 )=3", "PicIndex( 2 )=25",
       [] { EXPECT_EQ(PictureId(Score->Tou(2)), HeadId(12)); }},
      {"avatar text", "PicIndex( 1 )=2", "PicIndex( 1 )=abc",
       [] { EXPECT_EQ(PictureId(Score->Tou(1)), HeadId(11)); }},
  };
  for (const auto& c : cases) {
    FillSheet(2, "s");
    SaveHandRecord(1);
    FillScoreWithOldContents();
    Replace(c.line, c.damaged);
    LoadHandRecord(1);
    // The checks inside the lambdas cannot see the case's name; the trace adds it to their failure
    // messages.
    SCOPED_TRACE(c.name);
    c.expect();
    ExpectListsLoadedUpTo(8, c.name);
    // List 1's colour (100 + 1) and seat 3's avatar are damaged in none of the cases, so they must
    // load in each.
    EXPECT_EQ(Score->State(1).ForeColor(), 101) << c.name << ": the other colours load";
    EXPECT_EQ(PictureId(Score->Tou(3)), HeadId(4)) << c.name << ": the other avatars load";
  }
}

TEST_F(DamagedRecordTest, AFileCutMidLineLoadsUpToTheCut) {
  const QByteArray bytes = FileBytes();
  WriteFileBytes(bytes.left(bytes.indexOf("count( 3 )( 1 )=") + 10));
  LoadHandRecord(1);
  for (long k = 0; k <= 2; ++k) EXPECT_EQ(Lines(Score->State(k)), scoreSheet.State(k));
  // The count still asks for two rows, so the line that cannot be found is added as a single
  // space.
  EXPECT_EQ(Lines(Score->State(3)), (QStringList{"s3.0", " "})) << "its count came before the cut";
  for (long k = 4; k <= 7; ++k) EXPECT_EQ(Lines(Score->State(k)), QStringList{"old"});

  scoreSheet.name(0) = QStringLiteral("张三");
  SaveHandRecord(1);
  const QByteArray named = FileBytes();
  // In GBK the character takes two bytes, C8 FD, and the cut keeps only the first. A lone first
  // byte reads as a question mark. Everything after seat 0's name is gone too, so seat 1 gets an
  // empty name and the missing count of list 0 stops the lists.
  WriteFileBytes(named.left(named.indexOf("\xC8\xFD") + 1));  // inside the second character
  FillScoreWithOldContents();
  LoadHandRecord(1);
  EXPECT_EQ(Score->ID(0).Caption(), QStringLiteral("张?"));
  EXPECT_EQ(Score->ID(1).Caption(), "");
  ExpectListsLoadedUpTo(0, "cut in a name");
}

TEST_F(DamagedRecordTest, ABinaryFileFailsNothing) {
  // The constant seed makes the noise the same in every run, so a failure can be repeated.
  QRandomGenerator random(18);
  for (int round = 0; round < 20; ++round) {
    QByteArray noise(4096, '\0');
    for (char& byte : noise) byte = static_cast<char>(random.bounded(256));
    // The section header stays readable so that the load finds its hand and goes on into the
    // noise, where it could otherwise stop at a missing section. The noise may by chance form a
    // count, hence the check against 1000, the highest one accepted.
    WriteFileBytes("[juNum:1]\r\n" + noise);
    LoadHandRecord(1);
    for (long k = 0; k <= 7; ++k) EXPECT_LE(Score->State(k).ListCount(), 1000);
  }
}

TEST_F(HandRecordTest, ALineBreakInANameOrALineStaysInsideItsValue) {
  FillSheet(1, "x");
  // Written as it stands, the break would put "name( 1 )=evil" on a line of its own, where it
  // reads as seat 1's name. CR and LF each become a space, so two spaces appear in the saved name,
  // and one in the list line below, which has only an LF.
  scoreSheet.name(0) = "a\r\nname( 1 )=evil";
  scoreSheet.State(0) = {"b\ncount( 0 )=900"};
  SaveHandRecord(1);
  EXPECT_TRUE(FileBytes().contains("\r\nname( 0 )=a  name( 1 )=evil\r\nPicIndex( 0 )=1\r\n"));
  LoadHandRecord(1);
  EXPECT_EQ(Score->ID(0).Caption(), "a  name( 1 )=evil");
  EXPECT_EQ(Score->ID(1).Caption(), "x1");
  EXPECT_EQ(Lines(Score->State(0)), QStringList{"b count( 0 )=900"});
}

TEST_F(HandRecordTest, OneSavedSectionIsGbkWithCrlfLinesInTheWritersOrder) {
  scoreSheet = ScoreSheet();
  Assign(scoreSheet.name, {QStringLiteral("张三"), "b", "c", "d"});
  Assign(scoreSheet.PicIndex, {"3", "0", "11", "19"});
  // The blanks in front of the line do reach the file, as the expected bytes show; it is the load
  // that drops them.
  scoreSheet.State(1) = {QStringLiteral("   初始：0 金币"), " "};
  scoreSheet.State(5) = {QStringLiteral("最终分：300金币")};
  scoreSheet.IDColor(2) = kWinnerNameColor;
  scoreSheet.ForeColor(3) = 12345678;
  SaveHandRecord(1);
  // The order is name and avatar seat by seat, then each list's count followed by its lines, then
  // the four name colours and the four list colours. The literals are broken after \xBA because a
  // hex escape takes in every hex digit that follows it: \xBA0 would be one escape, too large for
  // a char.
  EXPECT_EQ(FileBytes(),
            "[juNum:1]\r\n"
            "name( 0 )=\xD5\xC5\xC8\xFD\r\nPicIndex( 0 )=3\r\n"
            "name( 1 )=b\r\nPicIndex( 1 )=0\r\n"
            "name( 2 )=c\r\nPicIndex( 2 )=11\r\n"
            "name( 3 )=d\r\nPicIndex( 3 )=19\r\n"
            "count( 0 )=0\r\n"
            "count( 1 )=2\r\ncount( 1 )( 0 )=   \xB3\xF5\xCA\xBC\xA3\xBA"
            "0 \xBD\xF0\xB1\xD2\r\n"
            "count( 1 )( 1 )= \r\n"
            "count( 2 )=0\r\ncount( 3 )=0\r\ncount( 4 )=0\r\n"
            "count( 5 )=1\r\ncount( 5 )( 0 )=\xD7\xEE\xD6\xD5\xB7\xD6\xA3\xBA"
            "300\xBD\xF0\xB1\xD2\r\n"
            "count( 6 )=0\r\ncount( 7 )=0\r\n"
            "count( 0 ) IDColor=8454143\r\ncount( 1 ) IDColor=8454143\r\n"
            "count( 2 ) IDColor=255\r\ncount( 3 ) IDColor=8454143\r\n"
            "count( 0 ) ForeColor=0\r\ncount( 1 ) ForeColor=0\r\n"
            "count( 2 ) ForeColor=0\r\ncount( 3 ) ForeColor=12345678\r\n");
}

}  // namespace
}  // namespace morvast::testing
