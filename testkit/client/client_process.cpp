/*
 * Runs the client under a QProcess whose environment is this process's own, changed by the seams
 * and by fixed headless settings. Start must come first; WaitForExit then polls the process state,
 * and Kill, which the destructor also calls, ends a client that still runs.
 */
#include "testkit/client/client_process.h"

#include <QProcessEnvironment>
#include <utility>

#include "testkit/server/wait_until.h"

namespace testkit {

namespace {

// Removing matters because the environment begins as a copy of this process's: a variable set in
// the shell that runs the tests would otherwise reach the client.
void SetOrUnset(QProcessEnvironment& environment, const QString& name, const QString& value) {
  if (value.isEmpty()) {
    environment.remove(name);
  } else {
    environment.insert(name, value);
  }
}

}  // namespace

ClientProcess::ClientProcess(QString program) : program_(std::move(program)) {}

ClientProcess::~ClientProcess() { Kill(); }

bool ClientProcess::Start(const QStringList& arguments, const ClientSeams& seams) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  SetOrUnset(environment, "MORVAST_BUS_DIR", seams.busDir);
  SetOrUnset(environment, "MORVAST_APP_PATH", seams.appPath);
  SetOrUnset(environment, "MORVAST_SCREEN", seams.screen);
  SetOrUnset(environment, "MORVAST_MSGBOX_LOG", seams.msgBoxLog);
  SetOrUnset(environment, "MORVAST_TIME_SCALE", seams.timeScale);
  SetOrUnset(environment, "MORVAST_STATE_DUMP", seams.stateDump);
  SetOrUnset(environment, "MORVAST_SEED", seams.seed);
  SetOrUnset(environment, "MORVAST_INPUT", seams.input);
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("SDL_AUDIODRIVER", "dummy");
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(program_, arguments);
  return process_.waitForStarted();
}

std::optional<int> ClientProcess::WaitForExit(int timeoutMs) {
  if (!WaitUntil([&] { return !Running(); }, timeoutMs)) return std::nullopt;
  // After a crash the exit code means nothing, so none is given.
  if (process_.exitStatus() != QProcess::NormalExit) return std::nullopt;
  return process_.exitCode();
}

void ClientProcess::Kill() {
  if (!Running()) return;
  process_.kill();
  // Waits for the end, so that Running() is normally false once Kill returns.
  process_.waitForFinished();
}

QByteArray ClientProcess::ErrorOutput() { return process_.readAllStandardError(); }

}  // namespace testkit
