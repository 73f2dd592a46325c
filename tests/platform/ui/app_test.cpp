// The application object, the screen size and message boxes.
#include "platform/ui/app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Runs the probe as a separate process and returns its standard output. The child inherits this
// process's environment, so a MORVAST_BUS_DIR set by the test applies to both.
QString RunProbe(const QStringList& arguments) {
  QProcess probe;
  probe.start(QStringLiteral(MORVAST_INSTANCE_PROBE), arguments);
  EXPECT_TRUE(probe.waitForFinished(30000));
  return QString::fromUtf8(probe.readAllStandardOutput());
}

TEST(Application, PrevInstanceIsFalseInTheFirstProcessAndTrueInASecond) {
  // A fresh bus folder keeps a copy of the program running elsewhere on the machine from changing
  // the answers.
  QTemporaryDir bus;
  ASSERT_TRUE(bus.isValid());
  qputenv("MORVAST_BUS_DIR", QFile::encodeName(bus.path() + "/bus"));
  EXPECT_TRUE(RunProbe({}).startsWith("prev=0\n")) << "no copy running yet";
  // This first call takes the lock for the test process. The probe before it has already exited
  // and left no lock behind; the probe after it finds the lock held.
  EXPECT_FALSE(ui::App.PrevInstance());
  EXPECT_FALSE(ui::App.PrevInstance()) << "the lock is held, not taken again";
  EXPECT_TRUE(RunProbe({}).startsWith("prev=1\n"));
}

TEST(Application, CommandJoinsTheArgumentsBySingleSpaces) {
  QTemporaryDir bus;
  qputenv("MORVAST_BUS_DIR", QFile::encodeName(bus.path() + "/bus"));
  // The second argument contains a space of its own and is joined without quotes, so the result
  // does not show where one argument ended.
  EXPECT_TRUE(RunProbe({"acc$", "cred$ x$"}).endsWith("command=acc$ cred$ x$\n"));
  EXPECT_TRUE(RunProbe({}).endsWith("command=\n"));
}

TEST(Application, PathComesFromTheSeamElseTheProgramsFolder) {
  qputenv("MORVAST_APP_PATH", "/opt/morvast");
  EXPECT_EQ(ui::App.Path(), QString("/opt/morvast"));
  // The variable is read at each call, so removing it changes the answer at once.
  qunsetenv("MORVAST_APP_PATH");
  EXPECT_EQ(ui::App.Path(), QCoreApplication::applicationDirPath());
}

TEST(Screen, SizeTextsAreParsedStrictly) {
  // Exactly digits, a lower-case x and digits are accepted: no sign, no trailing blank or newline,
  // no zero size, and no number as large as 99999999.
  const struct {
    const char* text;
    int width, height;  // 0: malformed
  } cases[] = {{"1024x768", 1024, 768},
               {"800x600", 800, 600},
               {"1280x1024", 1280, 1024},
               {"1024X768", 0, 0},
               {"1024x", 0, 0},
               {"x768", 0, 0},
               {"0x768", 0, 0},
               {"-1024x768", 0, 0},
               {"1024x768 ", 0, 0},
               {"1024x768\n", 0, 0},
               {"", 0, 0},
               {"1024*768", 0, 0},
               {"99999999x1", 0, 0}};
  for (const auto& c : cases) {
    const auto size = ui::ParseScreenSize(c.text);
    if (c.width == 0)
      EXPECT_FALSE(size.has_value()) << c.text;
    else
      EXPECT_EQ(size, QSize(c.width, c.height)) << c.text;
  }
}

TEST(Screen, SeamSetsTheSizeAndAMalformedValueIsIgnored) {
  qputenv("MORVAST_SCREEN", "1280x1024");
  // Width and Height are in twips, 15 to the pixel: 1280 * 15 = 19200 and 1024 * 15 = 15360.
  // WidthPixels below is in pixels.
  EXPECT_EQ(ui::Screen.Width(), 19200.0);
  EXPECT_EQ(ui::Screen.Height(), 15360.0);
  qputenv("MORVAST_SCREEN", "big");
  EXPECT_EQ(ui::Screen.WidthPixels(), QGuiApplication::primaryScreen()->size().width());
  qunsetenv("MORVAST_SCREEN");
}

TEST(MsgBox, LogSeamWritesOneLinePerBoxAndAnswersOk) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/boxes.log";
  qputenv("MORVAST_MSGBOX_LOG", QFile::encodeName(path));
  EXPECT_EQ(ui::MsgBox(" Morvast麻将游戏已经运行！", ui::vbOKOnly, "警告"), ui::vbOK);
  // The log answers vbOK even for a box that offers only Yes and No, so code run under it must
  // expect that answer.
  EXPECT_EQ(ui::MsgBox("line one\nline two", ui::vbYesNo, "a\tb"), ui::vbOK);
  qunsetenv("MORVAST_MSGBOX_LOG");
  QFile log(path);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // A line is title, tab, text. Tabs and newlines inside either are written as \t and \n, which
  // keeps one box on one line; the leading space of the first text is kept.
  EXPECT_EQ(QString::fromUtf8(log.readAll()),
            QString("警告\t Morvast麻将游戏已经运行！\na\\tb\tline one\\nline two\n"));
}

}  // namespace
