// Two people at the people's table, one of whom has gone (its client ended; the seat stays its,
// played by the robot, and no ready mark comes for it), so that, as at a table of friends, no
// "three others ready" prepares the other person's client for a hand: only its own Ready and the
// hand start do. Its first hand begins as in real play (the call to continue answered by Ready).
// The table cuts the person's link at one point of its first hand (mid-hand, right after the
// settlement's first or third coin frame, right after the call to continue); the client
// reconnects by itself, the table goes on, and in the next hand the client holds what the table
// holds: the seat's concealed tiles and every seat's melds while the hand is played, every seat's
// coins as the table booked them once it is settled, and in info.vn one record per hand it saw
// settled, each with the four seats' coins the table printed for it.
#include <QFile>
#include <QJsonArray>
#include <QList>
#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/gbk.h"
#include "testkit/server/commands.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/people/people_run.h"

namespace e2e {
namespace {

constexpr std::uint8_t kCallToContinue = 0;  // byte 15 of command 16

// Where the table cuts the link: right after the `nth` frame of `command` (of kind `kind` when it
// is set) sent to the person once the first hand has started.
struct LinkCut {
  const char* name;
  std::uint16_t command;
  std::optional<std::uint8_t> kind;
  int nth;
  bool cutHandSettles;  // the client sees the first hand's settlement
};

const LinkCut kCuts[] = {
    {"MidHand", testkit::kDrawCommand, std::nullopt, 10, true},
    {"AfterTheFirstCoinFrame", testkit::kSettleCommand, std::nullopt, 1, false},
    {"AfterTheThirdCoinFrame", testkit::kSettleCommand, std::nullopt, 3, false},
    {"AfterTheCallToContinue", testkit::kContinueCommand, kCallToContinue, 1, true},
};

void PrintTo(const LinkCut& cut, std::ostream* out) { *out << cut.name; }

bool Cuts(const LinkCut& cut, const testkit::ServerFrame& frame) {
  const QByteArray bytes = frame.Encode();
  const auto command = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes.at(2)) << 8 |
                                                  static_cast<std::uint8_t>(bytes.at(3)));
  return command == cut.command &&
         (!cut.kind || static_cast<std::uint8_t>(bytes.at(15)) == *cut.kind);
}

bool IsSeatCode(int seat) { return seat == 1 || seat == 2 || seat == 4 || seat == 8; }

template <typename List>
std::string Listed(const List& list) {
  std::ostringstream text;
  text << '[';
  for (const auto& entry : list) text << ' ' << ::testing::PrintToString(entry);
  text << " ]";
  return text.str();
}

// What the dump lacks of the hand the table holds: the seat's concealed tiles and every seat's
// melds; empty when it holds them.
std::string HandMismatch(const QJsonObject& dump, const testkit::Table& table, std::uint8_t seat) {
  const std::vector<int> held(table.Hand(seat).concealed.begin(), table.Hand(seat).concealed.end());
  if (OwnHand(dump) != Sorted(held))
    return "own hand: HandNum " + std::to_string(SeatAt(dump, 0).value("HandNum").toInt()) +
           ", tiles " + Listed(OwnHand(dump)) + "; the table's " + Listed(Sorted(held));
  for (int pos = 0; pos < 4; ++pos) {
    const int code = SeatAt(dump, pos).value("Seat").toInt();
    if (!IsSeatCode(code))
      return "place " + std::to_string(pos) + ": seat code " + std::to_string(code);
    const std::vector<MeldSlot> melds = SlotsOf(table.Hand(static_cast<std::uint8_t>(code)).melds);
    if (DumpedSlots(dump, pos) != melds)
      return "melds of seat " + std::to_string(code) + ": " + Listed(DumpedSlots(dump, pos)) +
             "; the table's " + Listed(melds);
  }
  return {};
}

// The value of `key` in section [juNum:<n>] of the info.vn bytes, decoded ("(none)": no such key).
QString RecordValue(const QByteArray& file, int n, const QByteArray& key) {
  const QByteArray header = "[juNum:" + QByteArray::number(n) + "]";
  bool inside = false;
  for (const QByteArray& line : file.split('\n')) {
    const QByteArray entry = line.endsWith('\r') ? line.chopped(1) : line;
    if (entry.startsWith('[')) inside = entry == header;
    if (inside && entry.startsWith(key + "=")) return text::FromGbkField(entry.mid(key.size() + 1));
  }
  return QStringLiteral("(none)");
}

// What hand record `n` lacks of the coins by place (lists 4 to 7, one line each); empty when it
// holds them.
std::string RecordMismatch(const QByteArray& file, int n, const std::array<int, 4>& coins) {
  for (int pos = 0; pos < 4; ++pos) {
    const QByteArray list = QByteArray::number(pos + 4);
    const QString count = RecordValue(file, n, "count( " + list + " )");
    const QString line = RecordValue(file, n, "count( " + list + " )( 0 )");
    const QString expected = QStringLiteral("最终分：%1金币").arg(coins.at(pos));
    if (count != "1" || line != expected)
      return "place " + std::to_string(pos) + ": " + count.toStdString() + " line(s), " +
             line.toStdString() + "; the table's " + expected.toStdString();
  }
  return {};
}

// The hand numbers of Hero's rows.
QList<int> HeroHands(const QJsonObject& dump) {
  QList<int> hands;
  for (const QString& row : Lines(dump, "Hero", "Num")) hands.append(row.trimmed().toInt());
  return hands;
}

class LostLinkRealPlayRun : public PeopleRun, public ::testing::WithParamInterface<LinkCut> {
 protected:
  // Waits, while hand `hand` is in play, for the player's dump to hold the table's hand for the
  // seat; what the last dump lacked when the hand ended first.
  std::string NextHandMismatch(int player, std::uint8_t seat, int hand) {
    std::string mismatch = "no dump while the hand was in play";
    WaitForDump(
        player,
        [&](const QJsonObject& dump) {
          const testkit::Table* table = table_->CurrentHand();
          if (table_->HandsStarted() < hand) return false;
          if (table_->HandsStarted() > hand || !table) return true;
          mismatch = HandMismatch(dump, *table, seat);
          return mismatch.empty();
        },
        kPeopleHandMs);
    return mismatch;
  }

  // Waits for the player's dump to show the settlement of the `hands`-th hand it saw, every
  // place's coins as the table booked them for its seat; what the last dump read (`last`) lacked
  // when none came within the time.
  std::string WaitForSettled(int player, int hands, QJsonObject& last) {
    std::string mismatch = "no dump";
    WaitForDump(player, [&](const QJsonObject& dump) {
      last = dump;
      mismatch = Settled(dump, hands)
                     ? CoinsMismatch(dump)
                     : "the sheet of hand " + std::to_string(hands) + " is not shown; Hero rows " +
                           Listed(Lines(dump, "Hero", "Num"));
      return mismatch.empty();
    });
    return mismatch;
  }

  // Hero's rows and the player's info.vn: one record for each of the table's hands `seen`, numbered
  // from the client's first hand `firstHand`, each with the coins the table printed for the hand.
  void ExpectRecords(int player, const QJsonObject& dump, const QList<int>& seen, int firstHand) {
    QFile recordFile(players_.at(static_cast<std::size_t>(player)).app + "/info.vn");
    ASSERT_TRUE(recordFile.open(QIODevice::ReadOnly));
    const QByteArray records = recordFile.readAll();
    QList<int> numbers;
    for (const int hand : seen) numbers.append(hand - firstHand + 1);
    EXPECT_EQ(HeroHands(dump), numbers);
    for (qsizetype k = 0; k < seen.size(); ++k) {
      const std::optional<std::map<int, int>> printed = PrintedCoins(Printed(), seen.at(k));
      ASSERT_TRUE(printed);
      std::array<int, 4> coins{};
      for (int pos = 0; pos < 4; ++pos) {
        const int code = SeatAt(dump, pos).value("Seat").toInt();
        ASSERT_TRUE(IsSeatCode(code)) << "place " << pos;
        coins.at(static_cast<std::size_t>(pos)) = printed->at(code);
      }
      EXPECT_EQ(RecordMismatch(records, numbers.at(k), coins), "")
          << "record " << numbers.at(k) << ", hand " << seen.at(k);
    }
    EXPECT_EQ(records.count("[juNum:"), seen.size()) << "one record per hand settled";
  }

  // Every place's coins in the dump against those the table booked for its seat.
  std::string CoinsMismatch(const QJsonObject& dump) const {
    for (int pos = 0; pos < 4; ++pos) {
      const int code = SeatAt(dump, pos).value("Seat").toInt();
      const auto coins = static_cast<qint64>(
          dump.value("players").toArray().at(pos).toObject().value("Cash").toDouble(-1));
      const std::optional<std::uint64_t> booked =
          IsSeatCode(code) ? table_->Coins(static_cast<std::uint8_t>(code)) : std::nullopt;
      if (!booked || coins != static_cast<qint64>(*booked))
        return "coins of seat " + std::to_string(code) + ": " + std::to_string(coins) +
               "; the table booked " + (booked ? std::to_string(*booked) : "none");
    }
    return {};
  }
};

TEST_P(LostLinkRealPlayRun, TheNextHandIsTheTablesAndEachSettledHandIsRecordedOnce) {
  const LinkCut& cut = GetParam();
  StartTable();
  if (HasFatalFailure()) return;
  const int ann = StartPlayer(QStringLiteral("ann"));
  const int bob = StartPlayer(QStringLiteral("bob"));
  // Bob goes: his seat stays his, played by its robot, and no ready mark comes for it.
  ASSERT_TRUE(WaitForPrinted(QStringLiteral("bob logs in"))) << Printed().join('\n').toStdString();
  players_.at(static_cast<std::size_t>(bob)).client->Kill();
  ASSERT_TRUE(WaitForPrinted(QStringLiteral("bob is away"))) << Printed().join('\n').toStdString();
  // The cut comes in ann's first hand.
  const std::optional<int> cutHand = LastHandWith({"ann"}, 1);
  ASSERT_TRUE(cutHand);
  const int nextHand = *cutHand + 1;
  const std::uint8_t seat = SeatOf("ann");
  ASSERT_NE(seat, 0);
  const QString away = QStringLiteral("ann is away (the table cut its link)");
  table_->CutLinkAfter(
      seat, [&cut](const testkit::ServerFrame& frame) { return Cuts(cut, frame); }, cut.nth);

  ASSERT_TRUE(WaitForPrinted(away, kPeopleHandMs)) << Printed().join('\n').toStdString();
  const qsizetype cutHandSettled = PrintedAt(QStringLiteral("hand %1 settled").arg(*cutHand));
  EXPECT_TRUE(cutHandSettled < 0 || cutHandSettled > PrintedAt(away))
      << "the cut is in hand " << *cutHand << ":\n"
      << Printed().join('\n').toStdString();
  ASSERT_TRUE(WaitForPrinted(QStringLiteral("ann is back"))) << Printed().join('\n').toStdString();

  EXPECT_EQ(NextHandMismatch(ann, seat, nextHand), "") << "hand " << nextHand;
  ASSERT_TRUE(WaitForPrinted(QStringLiteral("hand %1 settled").arg(nextHand), kPeopleHandMs))
      << Printed().join('\n').toStdString();

  QList<int> seen{nextHand};
  if (cut.cutHandSettles) seen.prepend(*cutHand);
  QJsonObject dump;
  EXPECT_EQ(WaitForSettled(ann, static_cast<int>(seen.size()), dump), "");
  ASSERT_FALSE(dump.isEmpty());
  ExpectRecords(ann, dump, seen, *cutHand);
  EXPECT_TRUE(players_.at(static_cast<std::size_t>(ann)).client->Running());
}

INSTANTIATE_TEST_SUITE_P(Cuts, LostLinkRealPlayRun, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<LinkCut>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e
