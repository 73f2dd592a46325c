// Whole-program runs of the morvast binary: a temporary program folder, bus directory, message-box
// log and state dump per test, the fake game server, the fake lobby and the command line.
#pragma once

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "testkit/client/client_process.h"
#include "testkit/lobby/fake_lobby.h"
#include "testkit/server/fake_server.h"

namespace e2e {

// Generous bounds: the runs share a loaded machine under the sanitizers.
inline constexpr int kStartTimeoutMs = 60000;
inline constexpr int kExitTimeoutMs = 60000;
inline constexpr std::uint32_t kSysCommand = 0x0112;
inline constexpr std::int32_t kRestore = 0xF120;
inline const QString kDefaultLobby = QStringLiteral("Vantro山庄");

// The lobby's fifteen fields; Text() ends each with "$".
struct StartLine {
  std::array<QString, 15> fields;
  QString& Field(int number) { return fields.at(static_cast<std::size_t>(number - 1)); }
  QString Text() const;
};

// A line that starts a direct connection to the fake server on `port`.
StartLine GoodLine(std::uint16_t port);

// The client under test: MORVAST_CLIENT_BINARY from the environment when it is set (CI runs these
// tests against the optimised build's client too), else the client of the tests' own build.
QString ClientBinary();

class ClientRun : public ::testing::Test {
 protected:
  void SetUp() override;

  testkit::ClientSeams Seams(const QString& screen = QStringLiteral("1024x768")) const;
  // A fake lobby under `caption` in this test's bus directory, listening.
  std::unique_ptr<testkit::FakeLobby> StartLobby(const QString& caption = kDefaultLobby) const;
  // Starts the client with the line as its one argument.
  void Start(testkit::ClientProcess& client, const QString& line,
             const testkit::ClientSeams& seams);

  // The state dump once start-up has written it.
  std::optional<QJsonObject> WaitForStateDump(const QString& path,
                                              int timeoutMs = kStartTimeoutMs) const;
  // The message boxes shown so far, one "title<TAB>text" per box.
  QStringList MessageBoxes() const;
  static int RestoresOf(const testkit::FakeLobby& lobby);

  QTemporaryDir dir_;
  QString busDir_, appPath_, msgBoxLog_, stateDump_;
  testkit::FakeServer server_;
};

// The newest state dump at `path` that satisfies `holds`, waiting for it; each new dump is read
// once (the client writes each as a new file renamed into place).
std::optional<QJsonObject> WaitForDumpAt(const QString& path,
                                         const std::function<bool(const QJsonObject&)>& holds,
                                         int timeoutMs);

// The value at a path of member names in a JSON object (null when a member is missing).
QJsonValue At(const QJsonObject& object, const QStringList& path);
// The entry of control `name(index)` of a loaded form in a dump (empty when there is none).
QJsonObject ControlEntry(const QJsonObject& dump, const QString& form, const QString& name,
                         int index = 0);
// The lines of list control `list(index)` of a loaded form in a dump.
QStringList Lines(const QJsonObject& dump, const char* form, const char* list, int index = 0);

}  // namespace e2e
