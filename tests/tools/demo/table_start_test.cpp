// run.sh's table start (scripts/run_table.sh): the table server listens before anything else of
// the run starts, or the run ends at once with exit 1 and one line that names the address, the
// reason and the way to another port. The port is held by a listener that accepts and stays
// silent, as another program's table would.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {

constexpr int kEndMs = 60000;  // the script ends as soon as the server has; generous under load
const QString kGoesOn = QStringLiteral("run.sh: the lobby would start now");

// start_table as run.sh calls it, with the test build's table server; then the line run.sh's
// next step would print.
QStringList StartTableScript(const QTemporaryDir& work, const QStringList& serverArgs) {
  return QStringList{QStringLiteral("-c"),
                     QStringLiteral("set -euo pipefail; work=\"$1\"; pids=(); trap 'kill "
                                    "\"${pids[@]}\" 2>/dev/null || true' EXIT; source "
                                    "\"$2/scripts/run_table.sh\"; start_table \"${@:3}\"; echo "
                                    "\"%1\"")
                         .arg(kGoesOn),
                     QStringLiteral("run_table"),
                     work.path(),
                     QStringLiteral(MORVAST_SOURCE_DIR),
                     QStringLiteral(MORVAST_DEMO_SERVER)} +
         serverArgs;
}

struct Started {
  int code = -1;
  QString out, err;
};

Started RunStartTable(const QStringList& serverArgs) {
  QTemporaryDir work;
  QProcess script;
  script.start(QStringLiteral("bash"), StartTableScript(work, serverArgs));
  if (!script.waitForFinished(kEndMs)) {
    script.kill();
    script.waitForFinished();
    return {};
  }
  return {script.exitCode(), QString::fromUtf8(script.readAllStandardOutput()),
          QString::fromUtf8(script.readAllStandardError())};
}

struct FailureCase {
  const char* name;
  bool people;
  const char* address;  // the address to listen on; nullptr: the held port's
  const char* reason;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

const FailureCase kFailures[] = {
    {"DemoPortInUse", false, nullptr, "the port is in use"},
    {"PeoplePortInUse", true, nullptr, "the port is in use"},
    // TEST-NET-1 (RFC 5737): no machine has it.
    {"AddressNotHere", true, "192.0.2.1", "not an address of this machine"},
};

class TableStart : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TableStart, AFailedListenEndsTheRunWithOneLine) {
  const FailureCase& c = GetParam();
  QTcpServer holder;
  ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
  const QString port = QString::number(holder.serverPort());
  const QString address = c.address ? QString::fromLatin1(c.address) : QStringLiteral("127.0.0.1");
  QStringList args;
  if (c.people) args << QStringLiteral("--people") << QStringLiteral("--listen") << address;
  args << port;

  const Started run = RunStartTable(args);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, QStringLiteral("run.sh: the table server cannot listen on %1:%2: %3; choose "
                                    "another port with MORVAST_DEMO_PORT, e.g. "
                                    "MORVAST_DEMO_PORT=%4 bash scripts/run.sh\n")
                         .arg(address, port, QString::fromLatin1(c.reason))
                         .arg(holder.serverPort() + 1));
  EXPECT_FALSE(run.out.contains(kGoesOn)) << "nothing after the table is started";
}

INSTANTIATE_TEST_SUITE_P(Failures, TableStart, ::testing::ValuesIn(kFailures),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TableStartListening, TheRunGoesOnOnceTheTableListens) {
  const Started run = RunStartTable({QStringLiteral("--people"), QStringLiteral("0")});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, kGoesOn + '\n');
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

}  // namespace
