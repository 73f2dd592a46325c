// Three people and a robot at the people's table: a typed line and a quick phrase from one client
// reach the others' chat logs; a whisper to one seat reaches that seat's log and no other.
#include <QJsonArray>
#include <QJsonDocument>

#include "testkit/server/wait_until.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/people/people_run.h"

namespace e2e {
namespace {

constexpr int kEnter = 13;
const QString kPhrase = QStringLiteral("吊了?");  // the built-in list's tenth row

bool LogHas(const QJsonObject& dump, const QString& text) {
  return Lines(dump, "Talk", "Text1").join(QString()).contains(text);
}

// Every name of `names` on the dump's table.
bool Seated(const QJsonObject& dump, const QStringList& names) {
  QStringList shown;
  for (int pos = 0; pos < 4; ++pos) shown << SeatAt(dump, pos).value("Name").toString();
  return std::all_of(names.begin(), names.end(),
                     [&](const QString& name) { return shown.contains(name); });
}

class TableChatRun : public PeopleRun {
 protected:
  // Once the client may send a typed line again: the text typed and sent with Enter.
  void SendLine(int player, const QString& text) {
    ASSERT_TRUE(WaitForDump(player, [](const QJsonObject& d) {
      return d.value("chat").toObject().value("chatReady").toInt() == -1;
    }));
    ASSERT_TRUE(Input(player, QStringLiteral("type Chat ") + text));
    ASSERT_TRUE(Input(player, QStringLiteral("key %1 0 Chat").arg(kEnter)));
  }
};

TEST_F(TableChatRun, LinesAndPhrasesReachEveryClientAndAWhisperOnlyItsSeat) {
  StartTable();
  if (HasFatalFailure()) return;
  const QStringList names{"ann", "bob", "cyd"};
  for (const QString& name : names) StartPlayer(name);
  ASSERT_TRUE(testkit::WaitUntil(
      [&] { return table_->Plays(1) && table_->Plays(2) && table_->Plays(4); }, 2 * kPeopleHandMs))
      << Printed().join('\n').toStdString();
  std::optional<QJsonObject> annView;
  for (int player = 0; player < 3; ++player) {
    const auto dump = WaitForDump(
        player, [&](const QJsonObject& d) { return Seated(d, names); }, kPeopleHandMs);
    ASSERT_TRUE(dump) << names.at(player).toStdString() << " sees everybody";
    if (player == 0) annView = dump;
  }

  SendLine(0, QStringLiteral("hello table"));
  for (const int player : {1, 2})
    EXPECT_TRUE(WaitForDump(player, [](const QJsonObject& d) { return LogHas(d, "hello table"); }))
        << names.at(player).toStdString();

  ASSERT_TRUE(Input(0, QStringLiteral("press imgword2 0 1")));
  ASSERT_TRUE(Input(0, QStringLiteral("dblclick huifu.List2 9")));
  for (const int player : {1, 2})
    EXPECT_TRUE(WaitForDump(player, [](const QJsonObject& d) { return LogHas(d, kPhrase); }))
        << names.at(player).toStdString();

  // Bob's place on ann's table, once its seat code is known there.
  const int bobSeat = SeatOf("bob");
  int bobPos = -1;
  const auto bobKnown = WaitForDump(0, [&](const QJsonObject& d) {
    for (int pos = 1; pos < 4; ++pos) {
      if (SeatAt(d, pos).value("Name").toString() == "bob" &&
          SeatAt(d, pos).value("Seat").toInt() == bobSeat)
        bobPos = pos;
    }
    return bobPos != -1;
  });
  ASSERT_TRUE(bobKnown) << Printed().join('\n').toStdString() << "\n"
                        << QJsonDocument(annView->value("custom").toArray())
                               .toJson(QJsonDocument::Compact)
                               .toStdString();
  ASSERT_TRUE(Input(0, QStringLiteral("press Tou %1 1").arg(bobPos)));
  SendLine(0, QStringLiteral("a secret"));
  EXPECT_TRUE(WaitForDump(1, [](const QJsonObject& d) { return LogHas(d, "a secret"); }));
  // A later line to everybody comes after the whisper would have.
  SendLine(0, QStringLiteral("after the whisper"));
  const auto cyd =
      WaitForDump(2, [](const QJsonObject& d) { return LogHas(d, "after the whisper"); });
  ASSERT_TRUE(cyd);
  EXPECT_FALSE(LogHas(*cyd, "a secret")) << Lines(*cyd, "Talk", "Text1").join('|').toStdString();
  for (TablePlayer& player : players_) EXPECT_TRUE(player.client->Running());
}

}  // namespace
}  // namespace e2e
