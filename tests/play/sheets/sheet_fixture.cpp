/*
 * Gives each sheet test its own program folder and fills the sheet and the Score window with known
 * values. The constructor points MORVAST_APP_PATH at the temporary folder before the test body
 * runs, and the destructor clears it again. A test typically calls FillSheet, saves, then calls
 * FillScoreWithOldContents, so that what a load writes stands out from what it leaves alone.
 */
#include "tests/play/sheets/sheet_fixture.h"

#include <QFile>

#include "ground/pictures.h"
#include "play/sheets/hand_record.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"

namespace morvast::testing {

SheetTest::SheetTest() {
  EXPECT_TRUE(dir.isValid());
  qputenv("MORVAST_APP_PATH", dir.path().toUtf8());
}

SheetTest::~SheetTest() { qunsetenv("MORVAST_APP_PATH"); }

QByteArray SheetTest::FileBytes() const {
  QFile file(HandRecordFile());
  // A file that is not there reads as empty bytes.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SheetTest::WriteFileBytes(const QByteArray& bytes) const {
  QFile file(HandRecordFile());
  // WriteOnly empties an existing file first, so the bytes given become its whole content.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

void FillSheet(int lines, const QString& tag) {
  scoreSheet = ScoreSheet();
  for (long k = 0; k <= 7; ++k) {
    for (int j = 0; j < lines; ++j)
      scoreSheet.State(k).append(QStringLiteral("%1%2.%3").arg(tag).arg(k).arg(j));
  }
  for (long pos = 0; pos <= 3; ++pos) {
    scoreSheet.name(pos) = tag + QString::number(pos);
    scoreSheet.PicIndex(pos) = QString::number(pos + 1);
    scoreSheet.IDColor(pos) = pos == 0 ? kWinnerNameColor : kLoserNameColor;
    scoreSheet.ForeColor(pos) = static_cast<ui::Color>(100 + pos);
  }
}

void FillScoreWithOldContents() {
  for (long k = 0; k <= 7; ++k) {
    Score->State(k).Clear();
    Score->State(k).AddItem(QStringLiteral("old"));
    // Only the four upper lists have a stored colour.
    if (k <= 3) Score->State(k).ForeColor = 0;
  }
  for (long pos = 0; pos <= 3; ++pos) {
    Score->ID(pos).Caption = QStringLiteral("before");
    Score->ID(pos).ForeColor = kNameColor;
    LoadGifRes(ResHead(10 + pos), QStringLiteral("GIF"), Score->Tou(pos));
  }
}

QStringList Lines(const ui::ListBox& list) {
  QStringList lines;
  for (int row = 0; row < list.ListCount(); ++row) lines << list.List(row);
  return lines;
}

}  // namespace morvast::testing
