// Filling the table as the whole program does it against the fakes, with the fake plug-in in the
// program folder: the own record, three newcomers, a name batch, the line-up's records and the
// ready marks; records without a place; the plug-in's start, registrations and stops; leaving and
// coming back.
#include <QJsonArray>

#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/commands.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

using testkit::PlayerRecord;
// Each answer line ends in a newline, so a test can append one more, as the refusing plug-in's
// test does. With Initdll answered true the plug-in starts; LogIn takes this script by default.
const QString kRunningPlugin = QStringLiteral("answer Initdll true\nanswer GetBaoInfo false\n");

// Sets the fields in which the players differ. The rest keep the defaults of PlayerRecord, and a
// test sets ready, wealth or noProps on its own copy.
PlayerRecord Record(std::uint8_t seat, const char* nickname, const char* face, std::uint8_t sex,
                    std::uint64_t cash, const char* account) {
  PlayerRecord r;
  r.seat = seat;
  r.nickname = nickname;
  r.face = face;
  r.sex = sex;
  r.cash = cash;
  r.account = account;
  return r;
}

// The client's own record (its account is the command line's) and three newcomers, not yet seated.
PlayerRecord Own() {  // 张三 of 东, level 新手
  // The texts are GBK bytes, as the client gets them: D5 C5 C8 FD is 张三. The dump gives them back
  // as Unicode, so the checks compare with QStringLiteral.
  PlayerRecord r = Record(testkit::kOwnRecordSeat, "\xD5\xC5\xC8\xFD", "m2", 1, 1000, "player01");
  r.credit = 5;
  r.level = "\xD0\xC2\xCA\xD6";
  r.area = "\xB6\xAB";
  r.dialect = "55";
  r.voiceSet = "66";
  return r;
}
PlayerRecord Ann() {
  PlayerRecord r = Record(0, "ann", "w3", 0, 500, "ann01");
  r.area = "\xB1\xB1";  // 北
  return r;
}
PlayerRecord Bob() { return Record(0, "bob", "m10", 1, 0, "bob02"); }
// Sex 2 is neither of the two values the others have. With it the dialect 55 and the voice set 77
// outlast the line-up, where the own 55 and 66 are replaced.
PlayerRecord Cy() {
  PlayerRecord r = Record(0, "cy", "w10", 2, 300, "cy03");
  r.dialect = "55";
  r.voiceSet = "77";
  return r;
}
// Takes the record by value: the test's own copy stays as it was and can be sent again under
// another code.
PlayerRecord WithSeat(PlayerRecord r, std::uint8_t seat) {
  r.seat = seat;
  return r;
}

// Drives the table by player records and name frames and checks two outputs against each other:
// the client's state dump and the call log of the fake plug-in.
class SeatingRun : public SessionRun {
 protected:
  // Logs in with the props switch `props` and the fake plug-in answering by `script`.
  void LogIn(const QString& script = kRunningPlugin, const QString& props = QStringLiteral("1")) {
    // A failed ASSERT leaves this function but not the test that called it. Each test therefore
    // asks HasFatalFailure right after LogIn before it sends anything.
    ASSERT_TRUE(plugin_.Valid());
    ASSERT_TRUE(plugin_.WriteScript(script));
    StartWithPlugin(plugin_.AppPath(), props);
    if (HasFatalFailure()) return;
    // The token has to roll before the login reply goes out: Send recognises its frame by the
    // token the dump shows, and with a standing token an older dump would match as well.
    server_.UseRollingToken(0x0100);
    Send(LoginReply(1));
  }
  using SessionRun::Send;
  // This overload would hide the base's Send for plain frames; the using declaration above keeps
  // both callable.
  QJsonObject Send(const PlayerRecord& record) { return Send(testkit::PlayerRecordFrame(record)); }

  // The plug-in's member calls without its polling.
  QStringList PluginCalls() const {
    QStringList calls = plugin_.Calls();
    // How often these three are called depends on how long the test runs, so they would make an
    // exact comparison of the call list impossible.
    calls.removeIf([](const QString& call) {
      return call.startsWith("CheckSendBuff") || call.startsWith("GetBaoInfo") ||
             call.startsWith("Rec_MSG");
    });
    // The arguments of Initdll are cut off, so that the expected lists need not spell them out.
    for (QString& call : calls)
      if (call.startsWith("Initdll")) call = QStringLiteral("Initdll");
    return calls;
  }
  int Polls() const { return static_cast<int>(plugin_.Calls().filter("CheckSendBuff").size()); }
  // Counts from an index into the lobby's messages. The caller takes LobbyCount before the frame
  // under test, so that earlier minimises stay out.
  int Minimises(std::size_t from) const {
    int count = 0;
    const auto messages = lobby_->Messages();
    for (std::size_t i = from; i < messages.size(); ++i)
      if (messages[i].msg == testkit::WM_SYSCOMMAND && messages[i].wParam == testkit::SC_MINIMIZE)
        ++count;
    return count;
  }

  testkit::FakeCarveshFolder plugin_;
};

// The index is the place at the table, 0 being the own one, and not the seat code of a record. A
// place the dump lacks gives an empty object, whose texts read as empty and numbers as 0.
QJsonObject Player(const QJsonObject& dump, int pos) {
  return At(dump, {"players"}).toArray().at(pos).toObject();
}
QJsonValue Seating(const QJsonObject& dump, const QString& name) {
  return At(dump, {"seating", name});
}
QString Caption(const QJsonObject& dump, const char* control, int index) {
  return ControlEntry(dump, "MainForm", control, index).value("caption").toString();
}
int Picture(const QJsonObject& dump, const char* control, int index) {
  return ControlEntry(dump, "MainForm", control, index).value("picture").toInt();
}
bool Shown(const QJsonObject& dump, const char* control, int index) {
  return ControlEntry(dump, "MainForm", control, index).value("visible").toBool();
}
// Seat code and account of each place.
QStringList Seats(const QJsonObject& dump) {
  // One text per place, code first: "4 player01" once the names are in, "0 player01" while the
  // account is known but not yet seated.
  QStringList seats;
  for (int pos = 0; pos < 4; ++pos)
    seats << QString::number(Seat(dump, pos).value("Seat").toInt()) + ' ' +
                 Seat(dump, pos).value("Name").toString();
  return seats;
}

// Follows one table from the first record to the ready marks. The order matters: newcomers first
// sit in the order they came, the fourth name gives everybody a code and a new place, and the
// records sent afterwards are matched by that code.
TEST_F(SeatingRun, ALineUpFillsTheTable) {
  LogIn();
  if (HasFatalFailure()) return;
  Send(Own());
  Send(Ann());
  Send(Bob());
  // Taken just before the third newcomer, whose record is the one that brings the window up and
  // minimises.
  const std::size_t lobbyFrom = LobbyCount();
  QJsonObject dump = Send(Cy());

  // The third newcomer.
  EXPECT_EQ(At(dump, {"MainForm", "windowState"}).toInt(), 0);
  EXPECT_EQ(Minimises(lobbyFrom), 2) << "the window's resize and the record's own";
  EXPECT_EQ(TickerLines(dump).at(0), QStringLiteral("游戏将在15秒内开始"));
  EXPECT_EQ(At(dump, {"session", "tableCleared"}).toInt(), -1);
  EXPECT_EQ(Seating(dump, "playerCount").toInt(), 3);
  // The face gives both pictures. For m the avatar is 190 + n and PicIndex n - 1: m2 gives 192 and
  // 1, m10 gives 200 and 9. For w they are 400 + n and n + 9: w3 gives 403 and 12, w10 gives 410
  // and 19.
  const struct {
    const char* nid;
    const char* cash;
    const char* level;
    int avatar;
    const char* picIndex;
  } seen[] = {{"[东] 张三", "1000金币", "新手", 192, "1"},
              {"[北] ann", "500金币", "", 403, "12"},
              {"[] bob", "0金币", "", 200, "9"},
              {"[] cy", "300金币", "", 410, "19"}};
  for (int pos = 0; pos < 4; ++pos) {
    SCOPED_TRACE(pos);
    EXPECT_EQ(Caption(dump, "Nid", pos), QString::fromUtf8(seen[pos].nid));
    EXPECT_EQ(Caption(dump, "Cash", pos), QString::fromUtf8(seen[pos].cash));
    EXPECT_EQ(Caption(dump, "Level", pos), QString::fromUtf8(seen[pos].level));
    EXPECT_EQ(Picture(dump, "Tou", pos), seen[pos].avatar);
    EXPECT_EQ(At(dump, {"scoreUser"}).toArray().at(pos)["PicIndex"].toString(), seen[pos].picIndex);
    EXPECT_FALSE(Shown(dump, "OK", pos));
  }
  EXPECT_EQ(ControlEntry(dump, "Hero", "ID", 1).value("caption").toString(), "ann");
  EXPECT_EQ(ControlEntry(dump, "Hero", "Tou", 3).value("picture").toInt(), 410);

  // The name batch.
  dump = SendNames(0, 0);
  SendUntilAllSent();  // a keep-alive queued before the name is out
  // The baseline for the check at the end of the test. It is read after the queue has drained,
  // since a keep-alive already queued would otherwise arrive later and look like a new one.
  const std::size_t keepAlives = FramesOf(testkit::kKeepAliveCommand).size();
  // Three of four names change no seat: the codes stay 0 and ID_num counts up to 3. The places are
  // given out together with the fourth.
  dump = SendNames(1, 2);
  EXPECT_EQ(Seats(dump), (QStringList{"0 player01", "0 ann01", "0 bob02", "0 cy03"}));
  EXPECT_EQ(Seating(dump, "ID_num").toInt(), 3);
  dump = SendNames(3, 3);
  // From place to place the code halves, and 1 wraps round to 8. With the own code 4 that gives 4,
  // 2, 1, 8, so bob and ann change places compared with their order of arrival.
  EXPECT_EQ(Seats(dump), (QStringList{"4 player01", "2 bob02", "1 ann01", "8 cy03"}));
  EXPECT_EQ(Picture(dump, "AnNiu", 2), 107);
  EXPECT_EQ(Seating(dump, "ID_num").toInt(), 0);
  EXPECT_EQ(Seating(dump, "seatDrawPending").toInt(), -1);

  // The line-up's records.
  Send(WithSeat(Own(), 4));
  // The mark travels inside the record here, without a ready frame of its own, and is checked
  // further down after the fifth record.
  PlayerRecord readyBob = WithSeat(Bob(), 2);
  readyBob.ready = true;
  Send(readyBob);
  Send(WithSeat(Ann(), 1));
  // The fourth record completes the line-up and sets off the seat draw; the dump returned here
  // already shows its end.
  dump = Send(WithSeat(Cy(), 8));
  EXPECT_EQ(Picture(dump, "ZhiNan", 0), 128);
  EXPECT_TRUE(Shown(dump, "ZhiNan", 0));
  // Which of the four tiles is turned up is not fixed, so the pictures are counted: one 348 and
  // three 208, in whatever order.
  int north = 0, backs = 0;
  // The tiles stand edge to edge: each left is the one before plus the width, 440 + 36 = 476.
  const double lefts[] = {440, 476, 512, 548};
  for (int i = 0; i < 4; ++i) {
    const QJsonObject tile = ControlEntry(dump, "MainForm", "MJ_Image", i);
    EXPECT_FALSE(tile["visible"].toBool());
    EXPECT_EQ(tile["left"].toDouble(), lefts[i]);
    EXPECT_EQ(tile["top"].toDouble(), 334);
    EXPECT_EQ(tile["width"].toDouble(), 36);
    EXPECT_EQ(tile["height"].toDouble(), 50);
    north += tile["picture"].toInt() == 348;
    backs += tile["picture"].toInt() == 208;
  }
  EXPECT_EQ(north, 1);
  EXPECT_EQ(backs, 3);
  // The counter stands at 5 once the draw has run. The fifth record below leaves it there, which
  // shows that it started no second draw.
  EXPECT_EQ(Seating(dump, "ID_num").toInt(), 5);
  EXPECT_EQ(Seating(dump, "seatDrawPending").toInt(), 0);
  // By place now: 0 own (male), 1 bob (male), 2 ann (female), 3 cy (Sex 2).
  for (int pos : {0, 1, 2}) EXPECT_EQ(Player(dump, pos)["Dialect"].toString(), "27") << pos;
  // Both are male and share dialect 27, so the draw has to give them different voice sets.
  EXPECT_NE(Player(dump, 0)["VoiceSet"].toString(), Player(dump, 1)["VoiceSet"].toString());
  EXPECT_EQ(Player(dump, 2)["VoiceDigit"].toInt(), 2);
  EXPECT_EQ(Player(dump, 3)["Dialect"].toString(), "55");
  EXPECT_EQ(Player(dump, 3)["VoiceSet"].toString(), "77");
  EXPECT_EQ(Player(dump, 3)["VoiceDigit"].toInt(), 3);

  // A fifth record.
  PlayerRecord again = WithSeat(Bob(), 2);
  // After the draw a record's own dialect and voice set are taken as sent: 33 and 44 replace what
  // bob had drawn.
  again.dialect = "33";
  again.voiceSet = "44";
  dump = Send(again);
  EXPECT_EQ(Player(dump, 1)["Dialect"].toString(), "33");
  EXPECT_EQ(Player(dump, 1)["VoiceSet"].toString(), "44");
  EXPECT_EQ(Player(dump, 1)["VoiceDigit"].toInt(), 3);
  EXPECT_EQ(Seating(dump, "ID_num").toInt(), 5) << "no second draw";

  // Ready marks and coins.
  EXPECT_TRUE(Shown(dump, "OK", 1)) << "bob's record carried his mark";
  for (int pos : {0, 2, 3}) EXPECT_FALSE(Shown(dump, "OK", pos)) << pos;
  dump = Send(testkit::ReadyMarkFrame("ann01"));
  EXPECT_TRUE(Shown(dump, "OK", 2));
  dump = Send(testkit::ReadyMarkFrame("player01"));
  EXPECT_TRUE(Shown(dump, "OK", 0));
  // An account that sits nowhere. The frame must be passed over without harm to the ones that
  // follow.
  Send(testkit::ReadyMarkFrame("nobody"));
  // The same frame with 0 in place of the default value: cy's mark must stay hidden.
  dump = Send(testkit::ReadyMarkFrame("cy03", 0));
  EXPECT_FALSE(Shown(dump, "OK", 3));
  testkit::ServerFrame coins(testkit::kUserCoinsCommand);
  // The amount is added to what the place holds and not put in its stead: 500 + 100 gives 600.
  coins.Uint64LE(17, 100).Bytes(25, "ann01");
  dump = Send(coins);
  EXPECT_EQ(Caption(dump, "Cash", 2), QStringLiteral("600金币"));

  // Leaves time for a keep-alive that was still due to go out and be counted.
  testkit::RunEventsFor(1000);
  EXPECT_EQ(FramesOf(testkit::kKeepAliveCommand).size(), keepAlives)
      << "the first name stopped the keep-alive";
  // SetUserinfo carries the seat code and then the place. Before the line-up the code is 1 shifted
  // by the place, as in 8 3 for cy; afterwards it is the real one, so ann goes from 2 1 to 1 2.
  // The other places are cleared between the two rounds. Bob, whose cash is 0, is registered in
  // neither.
  EXPECT_EQ(
      PluginCalls(),
      (QStringList{"Initdll", "SetUserinfo \"张三\" \"player01\" 1 0 true 1 \"东\" \"m2\"",
                   "rec_state 2 true 0", "SetUserinfo \"ann\" \"ann01\" 2 1 false 0 \"北\" \"w3\"",
                   "rec_state 2 true 1",
                   "FixBuffPos",  // the table window comes up at the third newcomer
                   "SetUserinfo \"cy\" \"cy03\" 8 3 false 2 \"\" \"w10\"", "rec_state 2 true 3",
                   "ClearUser 1", "ClearUser 2", "ClearUser 3",
                   "SetUserinfo \"张三\" \"player01\" 4 0 true 1 \"东\" \"m2\"",
                   "SetUserinfo \"ann\" \"ann01\" 1 2 false 0 \"北\" \"w3\"", "rec_state 2 true 2",
                   "SetUserinfo \"cy\" \"cy03\" 8 3 false 2 \"\" \"w10\"", "rec_state 2 true 3"}));
  EXPECT_TRUE(client_.Running());
}

// Covers records that must leave the seats alone, first on an empty table, then on a full one, and
// ends with values at or beyond the bounds of their fields.
TEST_F(SeatingRun, RecordsWithoutAPlaceAndTheOwnSeatCodeChangeNoSeat) {
  LogIn();
  if (HasFatalFailure()) return;
  PlayerRecord stray = Ann();
  stray.nickname = "stray";
  stray.account = "stray9";
  stray.wealth = 70;
  QJsonObject dump = Send(WithSeat(stray, 1));  // the own seat is still 0: it would be place 0
  // Seat codes are 1, 2, 4 and 8, so 3 and 9 belong to no place.
  dump = Send(WithSeat(stray, 3));
  dump = Send(WithSeat(stray, 9));
  for (int pos = 0; pos < 4; ++pos) {
    EXPECT_EQ(Player(dump, pos)["NickName"].toString(), "") << pos;
    EXPECT_EQ(Caption(dump, "Nid", pos), "") << pos;
  }
  EXPECT_EQ(Seats(dump), (QStringList{"0 player01", "0 ", "0 ", "0 "}));
  EXPECT_EQ(Seating(dump, "playerCount").toInt(), 0);
  // The stray's wealth of 70 must not get through either, although this value belongs to the table
  // and not to a place.
  EXPECT_EQ(Seating(dump, "isWealthMutiple").toInt(), 0);

  Send(Own());
  Send(Ann());
  Send(Bob());
  Send(Cy());
  dump = Send(WithSeat(stray, 0));  // a newcomer at a full table
  EXPECT_EQ(Seating(dump, "playerCount").toInt(), 3);
  for (int pos = 1; pos < 4; ++pos) EXPECT_NE(Player(dump, pos)["NickName"].toString(), "stray");
  // Gives out the codes, so that the records below with 4, 2 and 1 reach places 0, 1 and 2.
  SendNames();

  // The own seat code again, with other values: only the registration and the badge change.
  PlayerRecord changed = WithSeat(Own(), 4);
  changed.nickname = "other";
  changed.face = "w5";
  changed.cash = 7;
  changed.ready = true;
  changed.wealth = 250;
  dump = Send(changed);
  EXPECT_EQ(Player(dump, 0)["NickName"].toString(), QStringLiteral("张三"));
  EXPECT_EQ(Player(dump, 0)["Cash"].toDouble(), 1000);
  EXPECT_EQ(Caption(dump, "Nid", 0), QStringLiteral("[东] 张三"));
  EXPECT_EQ(Picture(dump, "Tou", 0), 192);
  EXPECT_FALSE(Shown(dump, "OK", 0));
  EXPECT_EQ(Seat(dump, 0)["Name"].toString(), "player01");
  EXPECT_EQ(Seating(dump, "wealth").toArray().at(0).toInt(), 250);
  EXPECT_EQ(Caption(dump, "lbwealth", 0), "250");
  EXPECT_TRUE(Shown(dump, "lbwealth", 0));
  // The registration is repeated with the values the client holds, 张三 and m2, and not with the
  // record's other and w5.
  EXPECT_EQ(PluginCalls().last(), "SetUserinfo \"张三\" \"player01\" 4 0 true 1 \"东\" \"m2\"");

  // Values the reader bounds: saturated counters and wealth, odd faces, a lead byte at 47.
  PlayerRecord odd = WithSeat(Bob(), 2);
  // Both numbers are above 2147483647, the largest a signed 32-bit value holds. They must stop
  // there and not turn negative.
  odd.logins = 0xFFFFFFFF;
  odd.wealth = 0x80000005;
  odd.face = "m0";
  // 31 letters and one lead byte fill the 32 bytes of the name. The second half of the character
  // would lie beyond the field, so a question mark stands for it.
  odd.nickname = QByteArray(31, 'n') + "\xD6";
  dump = Send(odd);
  EXPECT_EQ(Player(dump, 1)["Logins"].toInt(), 2147483647);
  EXPECT_EQ(Seating(dump, "isWealthMutiple").toInt(), 2147483647);
  // The badge of place 0 keeps 250 although bob's record has just raised the table's value.
  EXPECT_EQ(Caption(dump, "lbwealth", 0), "250");
  EXPECT_EQ(Player(dump, 1)["NickName"].toString(), QString(31, u'n') + u'?');
  EXPECT_EQ(Picture(dump, "Tou", 1), 191);
  // A face without a number or with one out of range falls back to the first picture of its kind:
  // mx to 191 as m0 did, w11 to 401.
  const std::pair<const char*, int> faces[] = {{"mx", 191}, {"w11", 401}};
  for (const auto& [face, picture] : faces) {
    PlayerRecord r = WithSeat(Ann(), 1);
    r.face = face;
    EXPECT_EQ(Picture(Send(r), "Tou", 2), picture) << face;
  }
  EXPECT_TRUE(client_.Running());
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

// One refused registration ends the plug-in: InitExit follows at once, and ann's refusal after it
// brings no second one. The avatars must stay visible throughout.
TEST_F(SeatingRun, APluginThatRefusesAPlayerStopsForTheRun) {
  LogIn(kRunningPlugin + "answer SetUserinfo false\n");
  if (HasFatalFailure()) return;
  QJsonObject dump = Send(Own());
  EXPECT_EQ(Seating(dump, "Prop_GameDllState").toInt(), -1);
  for (int pos = 0; pos < 4; ++pos) EXPECT_TRUE(Shown(dump, "Tou", pos)) << pos;
  Send(Ann());
  dump = Send(Bob());
  EXPECT_EQ(PluginCalls(),
            (QStringList{"Initdll", "SetUserinfo \"张三\" \"player01\" 1 0 true 1 \"东\" \"m2\"",
                         "InitExit 0", "SetUserinfo \"ann\" \"ann01\" 2 1 false 0 \"北\" \"w3\""}))
      << "the object is still asked to register players; no rec_state to the stopped plug-in";
  for (int pos = 0; pos < 4; ++pos) EXPECT_TRUE(Shown(dump, "Tou", pos)) << pos;
  EXPECT_TRUE(client_.Running());
}

TEST_F(SeatingRun, ATableWithoutPropsInItsFirstRecordNeverStartsThePlugin) {
  LogIn();
  if (HasFatalFailure()) return;
  PlayerRecord own = Own();
  own.noProps = true;
  QJsonObject dump = Send(own);
  EXPECT_EQ(Seating(dump, "Prop_GameDllState").toInt(), -1);
  // Ann's record allows props, yet the state stays -1: the first record has decided for the table.
  dump = Send(Ann());
  EXPECT_EQ(Seating(dump, "Prop_GameDllState").toInt(), -1);
  EXPECT_TRUE(plugin_.Calls().filter("Initdll").isEmpty());
  EXPECT_TRUE(PluginCalls().isEmpty()) << "no object: nobody is registered";
}

TEST_F(SeatingRun, ATableWithoutPropsStopsTheRunningPluginOnce) {
  LogIn();
  if (HasFatalFailure()) return;
  Send(Own());
  // Without a first poll the later check that polling has ended would hold even if it had never
  // begun.
  ASSERT_TRUE(testkit::WaitUntil([&] { return Polls() > 0; }, kWaitMs)) << "the tick polls";
  PlayerRecord ann = Ann();
  ann.noProps = true;
  QJsonObject dump = Send(ann);
  EXPECT_EQ(Seating(dump, "Prop_GameDllState").toInt(), -1);
  PlayerRecord bob = Bob();
  bob.noProps = true;
  // A second record without props reaches a plug-in that is already stopped; the single InitExit
  // below shows that it is not stopped again.
  Send(bob);
  const int polls = Polls();
  testkit::RunEventsFor(600);
  EXPECT_EQ(Polls(), polls) << "no more polling";
  EXPECT_EQ(PluginCalls().filter("InitExit"), QStringList{"InitExit 0"});
  EXPECT_EQ(PluginCalls().filter("Initdll").size(), 1);
  EXPECT_TRUE(client_.Running());
}

TEST_F(SeatingRun, LeavingEmptiesTheRecordsAndAnEmptyNameIsNoOwnSeat) {
  LogIn();
  if (HasFatalFailure()) return;
  Send(Own());
  Send(Ann());
  ASSERT_TRUE(lobby_->PostToClient(kClientCaption, testkit::LM_LEAVE));
  ASSERT_TRUE(server_.WaitForClientClose(kWaitMs));
  // Read after the close, so that the wait below finds the second login frame and not the first.
  const std::size_t framesFrom = server_.Frames().size();
  ASSERT_TRUE(lobby_->PostToClient(kClientCaption, testkit::LM_CONNECT));
  ASSERT_TRUE(server_.WaitForCommand(testkit::kLoginCommand, kWaitMs, framesFrom));
  QJsonObject dump = Send(LoginReply(1));
  // Leaving empties nickname, face, cash and caption, but the accounts and the area of the records
  // outlast it.
  const char* accounts[] = {"player01", "ann01", "", ""};
  for (int pos = 0; pos < 4; ++pos) {
    SCOPED_TRACE(pos);
    const QJsonObject player = Player(dump, pos);
    EXPECT_EQ(player["NickName"].toString(), "");
    EXPECT_EQ(player["Face"].toString(), "");
    EXPECT_EQ(player["Cash"].toDouble(), 0);
    EXPECT_EQ(player["Account"].toString(), accounts[pos]);
    EXPECT_EQ(Caption(dump, "Nid", pos), "");
  }
  EXPECT_EQ(Player(dump, 0)["Area"].toString(), QStringLiteral("东"));

  // The own account is empty until a record of seat 15 comes: the empty seat name is not it.
  Send(testkit::SeatNameFrame(1, "ann01"));
  Send(testkit::SeatNameFrame(2, "bob02"));
  Send(testkit::SeatNameFrame(4, "cy03"));
  // The own account is empty at this point, so an empty name would equal it. Taking that for a
  // match would seat the client at code 8; instead all four codes stay 0.
  dump = Send(testkit::SeatNameFrame(8, ""));
  EXPECT_EQ(Seats(dump), (QStringList{"0 ", "0 ", "0 ", "0 "}));
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
