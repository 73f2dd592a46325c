// The table client as a child process: a command line, the test seams in its environment, and
// its exit code. The waits run this thread's event loop, so in-process fakes keep serving.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

namespace testkit {

// The environment seams of a client run; an empty value leaves the variable unset.
struct ClientSeams {
  QString busDir;                               // MORVAST_BUS_DIR
  QString appPath;                              // MORVAST_APP_PATH
  QString screen = QStringLiteral("1024x768");  // MORVAST_SCREEN
  QString msgBoxLog;                            // MORVAST_MSGBOX_LOG
  QString timeScale;                            // MORVAST_TIME_SCALE
  QString stateDump;                            // MORVAST_STATE_DUMP
  QString seed;                                 // MORVAST_SEED
  QString input;                                // MORVAST_INPUT
};

class ClientProcess {
 public:
  explicit ClientProcess(QString program);
  ~ClientProcess();  // kills a client that still runs
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  // Starts the program with `arguments` and the seams, on the offscreen platform with SDL's dummy
  // audio driver. False when it could not be started.
  bool Start(const QStringList& arguments, const ClientSeams& seams);
  bool Running() const { return process_.state() != QProcess::NotRunning; }
  qint64 ProcessId() const { return process_.processId(); }
  // The exit code, or empty when the client is still running after `timeoutMs` or crashed.
  std::optional<int> WaitForExit(int timeoutMs);
  void Kill();
  // What the client wrote to its standard error (diagnostics).
  QByteArray ErrorOutput();

 private:
  QString program_;
  QProcess process_;
};

}  // namespace testkit
