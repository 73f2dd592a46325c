// Whole-program runs at the people's table: the table in this process on loopback, and up to
// four client processes, each with its own fake lobby, bus directory, program folder and state
// dump, every one unattended (its own countdowns answer for it).
#pragma once

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "testkit/client/client_process.h"
#include "testkit/lobby/fake_lobby.h"
#include "tools/people_table/people_table.h"

namespace e2e {

// A hand of four people on a loaded machine.
inline constexpr int kPeopleHandMs = 240000;
inline constexpr int kPeopleWaitMs = 60000;
// The clients' and the table's pace.
inline constexpr int kPeopleTimeScale = 10;

struct TablePlayer {
  QString name;
  QString dump;
  QString input;  // the client's input seam
  QString app;    // the client's program folder
  std::unique_ptr<testkit::FakeLobby> lobby;
  std::unique_ptr<testkit::ClientProcess> client;
};

class PeopleRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The table with the demo's pace at kPeopleTimeScale, its options changed by `adjust`.
  void StartTable(const std::function<void(testkit::PeopleTableOptions&)>& adjust = {});
  // A client logging in as `name`; its index among the players.
  int StartPlayer(const QString& name);

  // The player's newest dump that satisfies `holds`, waiting for it.
  std::optional<QJsonObject> WaitForDump(int player,
                                         const std::function<bool(const QJsonObject&)>& holds,
                                         int timeoutMs = kPeopleWaitMs) const;
  // Once the player's client shows the settlement of its last hand.
  bool ShowsASettlement(int player) const;
  // Runs the input line at the player's client; false when it was not taken.
  bool Input(int player, const QString& line) const;
  // The number of the first hand that started with every one of `names` seated, once one did.
  std::optional<int> HandWith(const QStringList& names) const;
  // Waits for that hand, after which the table deals `more` hands and no more; its number.
  std::optional<int> LastHandWith(const QStringList& names, int more = 0);
  // The seat code the table gives the account (0: none).
  std::uint8_t SeatOf(const QByteArray& account) const;
  // The table's printout so far, one line an entry.
  const QStringList& Printed() const { return printed_; }
  bool WaitForPrinted(const QString& text, int timeoutMs = kPeopleWaitMs) const;
  // The index of the first line printed that holds `text` (-1: none).
  qsizetype PrintedAt(const QString& text) const;

  QTemporaryDir dir_;
  std::unique_ptr<testkit::PeopleTable> table_;
  std::vector<TablePlayer> players_;
  QStringList printed_;
  // Told of each line the table prints, as it prints it.
  std::function<void(const QString&)> onPrint_;
};

// The dump's seat record at RelPos `pos`, and the seat code and name there.
QJsonObject SeatAt(const QJsonObject& dump, int pos);
// The RelPos of seat code `seat` in the dump (-1 when no place has it).
int PosOfSeat(const QJsonObject& dump, int seat);
// The slot records of the melds of the dump's seat record at RelPos `pos`, in slot order: the own
// seat's from slot 1, the others' from slot 2, up to MeldEnd - 2 (a kong's fourth takes none).
std::vector<QJsonObject> MeldSlots(const QJsonObject& dump, int pos);
// A meld slot as the client records it: the tile and whether it belongs to a peng or a kong.
using MeldSlot = std::pair<int, bool>;
// The slots the melds take, sorted: the first three tiles of each (a kong's fourth takes none).
std::vector<MeldSlot> SlotsOf(const std::vector<testkit::Meld>& melds);
// The dump's meld slots at RelPos `pos`, sorted.
std::vector<MeldSlot> DumpedSlots(const QJsonObject& dump, int pos);
// The own seat's concealed tiles in the dump (HandNum of them from HandStart), sorted.
std::vector<int> OwnHand(const QJsonObject& dump);
std::vector<int> Sorted(std::vector<int> tiles);
// The coins of the hand by seat code, as the table printed them.
std::optional<std::map<int, int>> PrintedCoins(const QStringList& printed, int hand);
// The hand `count`'s settlement shown: the score sheet's row and the coins of the four places.
bool Settled(const QJsonObject& dump, int count);

}  // namespace e2e
