/*
 * Drives a mahjong table and its client programs from one test, then compares what the two sides
 * report. StartTable must come first, because StartPlayer takes the table's port; each player then
 * gets a home folder below dir_ with its own lobby, bus, input and dump paths. The table's side is
 * read from printed_, which its print callback fills, and the clients' side from their JSON dumps.
 * The free functions turn dumps, melds and printed lines into sorted or keyed values that tests
 * can compare directly.
 */
#include "tests/e2e/people/people_run.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "testkit/client/input_client.h"
#include "testkit/server/operation_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/client_run.h"
#include "tools/demo/demo_people.h"
#include "tools/people_table/table_restore.h"

namespace e2e {
namespace {

constexpr int kPengState = 3;  // a slot of a peng or a kong
// In the order in which the table's settlement line names the seats, so that index k goes with
// capture group k + 1 in PrintedCoins.
constexpr std::array<int, 4> kSeatCodes{1, 2, 4, 8};

}  // namespace

// A fatal failure here makes gtest skip the test body, so no path is built on a folder that does
// not exist.
void PeopleRun::SetUp() { ASSERT_TRUE(dir_.isValid()); }

void PeopleRun::TearDown() {
  // The clients are stopped while their lobbies, the table and dir_ still exist, since the members
  // are destroyed only after TearDown.
  for (TablePlayer& player : players_) player.client->Kill();
}

void PeopleRun::StartTable(const std::function<void(testkit::PeopleTableOptions&)>& adjust) {
  testkit::PeopleTableOptions options =
      demo::PeopleOptions({.seed = 7, .timeScale = kPeopleTimeScale});
  if (adjust) adjust(options);
  // Set after `adjust` has run, so a print callback chosen there is replaced; tests listen through
  // onPrint_ instead. That is looked up at each line, so it may be set after the table has
  // started, and it finds the line already in printed_.
  options.print = [this](const std::string& line) {
    printed_ << QString::fromStdString(line);
    if (onPrint_) onPrint_(printed_.back());
  };
  table_ = std::make_unique<testkit::PeopleTable>(options);
  // Port 0 lets the system pick a free one, which Port() then gives. The assertion leaves only
  // this method, so callers check HasFatalFailure() before going on.
  ASSERT_TRUE(table_->Listen(QHostAddress::LocalHost, 0));
}

// Uses EXPECT throughout because gtest's ASSERT macros need a void function; a failed step is
// recorded and the index is still returned. Callers get an index and not a reference, since a
// later push_back may move the entries.
int PeopleRun::StartPlayer(const QString& name) {
  const QString home = dir_.filePath(name);
  TablePlayer player{.name = name,
                     .dump = home + "/state.json",
                     .input = home + "/input",
                     .app = home + "/app/morvast",
                     .lobby = {},
                     .client = {}};
  EXPECT_TRUE(QDir().mkpath(player.app));
  // The lobby is started before the client, on the same bus folder that the client is given below.
  player.lobby = std::make_unique<testkit::FakeLobby>(kDefaultLobby, home + "/bus");
  EXPECT_TRUE(player.lobby->Start());
  testkit::ClientSeams seams;
  seams.busDir = home + "/bus";
  seams.appPath = player.app;
  seams.msgBoxLog = home + "/msgbox.log";
  seams.timeScale = QString::number(kPeopleTimeScale);
  seams.stateDump = player.dump;
  seams.seed = QStringLiteral("1");
  seams.input = player.input;
  StartLine line = GoodLine(table_->Port());
  line.Field(1) = name;
  player.client = std::make_unique<testkit::ClientProcess>(ClientBinary());
  EXPECT_TRUE(player.client->Start({line.Text()}, seams));
  players_.push_back(std::move(player));
  return static_cast<int>(players_.size()) - 1;
}

std::optional<QJsonObject> PeopleRun::WaitForDump(
    int player, const std::function<bool(const QJsonObject&)>& holds, int timeoutMs) const {
  return WaitForDumpAt(players_.at(static_cast<std::size_t>(player)).dump, holds, timeoutMs);
}

bool PeopleRun::ShowsASettlement(int player) const {
  return WaitForDump(player,
                     [](const QJsonObject& d) {
                       // The sheet's own row count is passed as the expected one, so Settled's
                       // count check always holds here. What is really awaited is at least one row
                       // and coins at all four places.
                       const qsizetype rows = Lines(d, "Hero", "Num").size();
                       return rows >= 1 && Settled(d, static_cast<int>(rows));
                     })
      .has_value();
}

bool PeopleRun::Input(int player, const QString& line) const {
  const QByteArray answer =
      testkit::SendInput(players_.at(static_cast<std::size_t>(player)).input, line.toUtf8() + '\n');
  // Records a failure without ending the test; a caller that cannot go on wraps the call in
  // ASSERT_TRUE.
  EXPECT_EQ(answer, QByteArray("ok\n")) << line.toStdString();
  return answer == "ok\n";
}

std::optional<int> PeopleRun::HandWith(const QStringList& names) const {
  // Static, so the pattern is compiled once although LastHandWith polls this method.
  static const QRegularExpression start(QStringLiteral("^hand (\\d+), dealer seat \\d+:"));
  for (const QString& line : printed_) {
    const QRegularExpressionMatch match = start.match(line);
    if (!match.hasMatch()) continue;
    // A seat played by a robot in the person's place prints as " ann (robot)", which also contains
    // " ann", hence the second test. With no names, the first hand line matches.
    const bool all = std::all_of(names.begin(), names.end(), [&](const QString& name) {
      return line.contains(QStringLiteral(" %1").arg(name)) &&
             !line.contains(QStringLiteral(" %1 (robot)").arg(name));
    });
    if (all) return match.captured(1).toInt();
  }
  return std::nullopt;
}

std::optional<int> PeopleRun::LastHandWith(const QStringList& names, int more) {
  std::optional<int> hand;
  // The assignment inside the condition keeps the number found by the last poll.
  if (!testkit::WaitUntil([&] { return (hand = HandWith(names)).has_value(); },
                          2 * kPeopleHandMs)) {
    ADD_FAILURE() << "no hand with " << names.join(' ').toStdString() << ":\n"
                  << printed_.join('\n').toStdString();
    return std::nullopt;
  }
  // With hand 3 found and `more` 2, hand 5 is the last.
  table_->SetLastHand(*hand + more);
  return hand;
}

std::uint8_t PeopleRun::SeatOf(const QByteArray& account) const {
  for (const std::uint8_t seat : {1, 2, 4, 8})
    if (table_->Holder(seat) == account) return seat;
  return 0;
}

bool PeopleRun::WaitForPrinted(const QString& text, int timeoutMs) const {
  // Searches from the first line, so text printed before the call satisfies it at once.
  return testkit::WaitUntil([&] { return PrintedAt(text) >= 0; }, timeoutMs);
}

qsizetype PeopleRun::PrintedAt(const QString& text) const {
  for (qsizetype at = 0; at < printed_.size(); ++at)
    if (printed_.at(at).contains(text)) return at;
  return -1;
}

// A missing array or a position out of range gives an empty object, as Qt's JSON lookups return
// undefined values; callers then read zeros and empty strings.
QJsonObject SeatAt(const QJsonObject& dump, int pos) {
  return dump.value("custom").toArray().at(pos).toObject();
}

int PosOfSeat(const QJsonObject& dump, int seat) {
  // A place without a "Seat" value reads as 0, so `seat` should be a real code: 1, 2, 4 or 8.
  for (int pos = 0; pos < 4; ++pos)
    if (SeatAt(dump, pos).value("Seat").toInt() == seat) return pos;
  return -1;
}

std::vector<QJsonObject> MeldSlots(const QJsonObject& dump, int pos) {
  const QJsonObject seat = SeatAt(dump, pos);
  const QJsonArray slotList = seat.value("Slot").toArray();
  std::vector<QJsonObject> records;
  // The bound is exclusive: an own MeldEnd of 6 gives slots 1 to 3, one meld. A missing MeldEnd
  // reads as 0 and gives none.
  for (int slot = pos == 0 ? 1 : 2; slot < seat.value("MeldEnd").toInt() - 2; ++slot)
    records.push_back(slotList.at(slot).toObject());
  return records;
}

std::vector<MeldSlot> SlotsOf(const std::vector<testkit::Meld>& melds) {
  std::vector<MeldSlot> meldSlots;
  for (const testkit::Meld& meld : melds) {
    const std::vector<std::uint8_t> tiles = testkit::MeldTiles(meld);
    for (std::size_t i = 0; i < 3; ++i) meldSlots.emplace_back(tiles[i], meld.op != testkit::kChi);
  }
  // Sorted by tile and then by flag, as DumpedSlots does, so the two lists compare equal whatever
  // order the melds were made in.
  std::sort(meldSlots.begin(), meldSlots.end());
  return meldSlots;
}

std::vector<MeldSlot> DumpedSlots(const QJsonObject& dump, int pos) {
  std::vector<MeldSlot> meldSlots;
  for (const QJsonObject& slot : MeldSlots(dump, pos))
    meldSlots.emplace_back(slot.value("tile").toInt(), slot.value("state").toInt() == kPengState);
  std::sort(meldSlots.begin(), meldSlots.end());
  return meldSlots;
}

std::vector<int> OwnHand(const QJsonObject& dump) {
  const QJsonObject own = SeatAt(dump, 0);
  const QJsonArray slotList = own.value("Slot").toArray();
  const int start = own.value("HandStart").toInt();
  std::vector<int> tiles;
  // HandStart 10 with HandNum 2 reads slots 10 and 11.
  for (int slot = start; slot < start + own.value("HandNum").toInt(); ++slot)
    tiles.push_back(slotList.at(slot).toObject().value("tile").toInt());
  return Sorted(std::move(tiles));
}

std::vector<int> Sorted(std::vector<int> tiles) {
  std::sort(tiles.begin(), tiles.end());
  return tiles;
}

std::optional<std::map<int, int>> PrintedCoins(const QStringList& printed, int hand) {
  // The text around the number is fixed, so hand 1 does not match the line of hand 11. Seats at
  // +6, -2, -2, -2 come back as {1: 6, 2: -2, 4: -2, 8: -2}.
  const QRegularExpression line(
      QStringLiteral("^hand %1 settled, [^:]*: seat 1 ([-+]\\d+), seat 2 ([-+]\\d+), seat 4 "
                     "([-+]\\d+), seat 8 ([-+]\\d+)")
          .arg(hand));
  for (const QString& text : printed) {
    const QRegularExpressionMatch match = line.match(text);
    if (!match.hasMatch()) continue;
    std::map<int, int> coins;
    for (int k = 0; k < 4; ++k) coins[kSeatCodes.at(k)] = match.captured(k + 1).toInt();
    return coins;
  }
  return std::nullopt;
}

bool Settled(const QJsonObject& dump, int count) {
  if (Lines(dump, "Hero", "Num").size() != count) return false;
  // The places' coins are the Score control's elements 4 to 7, one for each position; a single
  // empty one means that the settlement is not fully shown yet.
  for (int pos = 0; pos < 4; ++pos)
    if (Lines(dump, "Score", "State", pos + 4).isEmpty()) return false;
  return true;
}

}  // namespace e2e
