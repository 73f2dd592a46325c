// Reading $MORVAST_TIME_SCALE: the same number under every C locale the application may have set.
#include "platform/vbtime/time_scale.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>
#include <clocale>
#include <cstdlib>
#include <string>

namespace {

struct Case {
  const char* text;
  double scale;
};

// Texts that a comma-decimal locale would read otherwise are among them.
constexpr Case kCases[] = {{"20", 20}, {"0.5", 0.5}, {"2.5", 2.5}, {"1e1", 10},
                           {" 4 ", 4}, {"+3", 3},    {"2,5", 1},   {"0", 1},
                           {"-3", 1},  {"fast", 1},  {"20x", 1},   {"", 1},
                           {"nan", 1}, {"inf", 1},   {"+", 1},     {"1e", 1}};

void ExpectEveryCase() {
  for (const Case& c : kCases) EXPECT_EQ(timescale::Parse(c.text), c.scale) << c.text;
  EXPECT_EQ(timescale::Parse(nullptr), 1);
}

TEST(TimeScale, ReadsPositiveNumbersWithADecimalPointElseOne) { ExpectEveryCase(); }

TEST(TimeScale, ReadsTheEnvironmentsValue) {
  qputenv("MORVAST_TIME_SCALE", "0.25");
  EXPECT_EQ(timescale::FromEnvironment(), 0.25);
  qunsetenv("MORVAST_TIME_SCALE");
  EXPECT_EQ(timescale::FromEnvironment(), 1);
}

// A locale whose decimal point is a comma, compiled into `dir` from a source of its numeric
// category alone, so that no installed locale is needed; false when localedef is missing.
bool MakeCommaLocale(const QTemporaryDir& dir) {
  const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
  if (localedef.isEmpty()) return false;
  const QString source = dir.filePath(QStringLiteral("comma.src"));
  QFile file(source);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(
      "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
  file.close();
  QProcess run;
  // -c: the other categories are missing on purpose.
  run.start(localedef, {QStringLiteral("-c"), QStringLiteral("-i"), source,
                        dir.filePath(QStringLiteral("comma"))});
  return run.waitForFinished(30000);
}

// The numeric category of the C library set to a comma locale for the test's span.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_TRUE(dir_.isValid());
    if (!MakeCommaLocale(dir_)) GTEST_SKIP() << "localedef is not installed";
    qputenv("LOCPATH", dir_.path().toLocal8Bit());
    if (std::setlocale(LC_NUMERIC, "comma") == nullptr)
      GTEST_SKIP() << "the C library took no locale from LOCPATH";
  }
  void TearDown() override {
    std::setlocale(LC_NUMERIC, saved_.c_str());
    qunsetenv("LOCPATH");
  }

  QTemporaryDir dir_;
  std::string saved_;
};

TEST_F(CommaLocale, ReadsTheSameNumbers) {
  ASSERT_EQ(std::strtod("2,5", nullptr), 2.5) << "the locale's decimal point is not in force";
  ExpectEveryCase();
}

}  // namespace
