// The people's table in process, its clients plain sockets: logins take the lowest free seats and
// each client is seated at its own; a hand gives each client its own deal and draws and every
// client the same discards; chat lines reach the table and whispers only their seat; a client that
// sends garbage or floods is closed and its robot plays on; a lost client's reconnect gets the
// reply and the restore of its hand, and it plays on; every record carries its seat's coins as
// the hands left them; a client logging in during a hand is told it sits from the next one; the
// stand-in for a silent client takes its win, unless the client passed it.
#include "tools/people_table/people_table.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTcpSocket>
#include <map>
#include <memory>
#include <vector>

#include "testkit/server/chat_frames.h"
#include "testkit/server/commands.h"
#include "testkit/server/frame.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/restore_frames.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"

namespace {

using testkit::ClientFrame;
using testkit::ServerFrame;

// Upper bound for one wait on the table or a socket, in milliseconds. The waits test a condition,
// so this bounds how long a failing one may take.
constexpr int kWaitMs = 20000;
// People and robots start with different coins, so a record shows whose balance a seat carries: a
// robot's seat taken over by a person must read 20000, not 15000 plus the robot's results.
constexpr std::uint64_t kPersonCoins = 20000;
constexpr std::uint64_t kRobotCoins = 15000;
// Offset of the eight cash bytes, 96 to 103, in a user info frame. RecordCoins reads them.
constexpr qsizetype kCashAt = 96;

// A client of the table: a socket that sends frames and keeps every frame it gets.
class SocketClient {
 public:
  // The connect is only begun here; Connected() waits for it to finish, so call that before
  // relying on the link.
  explicit SocketClient(quint16 port) { socket_.connectToHost(QHostAddress::LocalHost, port); }
  bool Connected() { return socket_.waitForConnected(kWaitMs); }
  // The frame is taken by value because the token is stamped into it. The token is that of the
  // newest frame decoded by Frames(), or two zeros before the first one.
  void Send(ServerFrame frame) {
    frame.Token(token_[0], token_[1]);
    socket_.write(frame.Encode());
    socket_.flush();
  }
  // Writes the bytes as they are, with no token and no framing, so a test can send garbage or many
  // frames at once.
  void SendBytes(const QByteArray& bytes) {
    socket_.write(bytes);
    socket_.flush();
  }
  void Login(const QByteArray& account) {
    Send(ServerFrame(testkit::kLoginCommand).Byte(14, 1).Bytes(16, account));
  }
  // Every frame received so far.
  const std::vector<ClientFrame>& Frames() {
    // TCP keeps no frame borders, so one read may bring part of a frame or several. Two and a half
    // frames give two decoded ones here, and the half stays in pending_ until the rest arrives.
    pending_.append(socket_.readAll());
    while (pending_.size() >= testkit::kFrameSize) {
      frames_.push_back(*testkit::DecodeClientFrame(pending_.left(testkit::kFrameSize)));
      pending_.remove(0, testkit::kFrameSize);
      // The next Send carries this token, so reading also changes what is sent.
      token_ = frames_.back().token;
    }
    return frames_;
  }
  // Returns copies in order of arrival, so the result stays valid when later reads make frames_
  // grow. Each call drains the socket first.
  std::vector<ClientFrame> Of(std::uint16_t command) {
    std::vector<ClientFrame> found;
    for (const ClientFrame& frame : Frames())
      if (frame.command == command) found.push_back(frame);
    return found;
  }
  // Counts every frame of the command since the connection, not since this call. Waiting for a
  // second one therefore needs a count of 2.
  bool WaitFor(std::uint16_t command, std::size_t count = 1) {
    return testkit::WaitUntil([&] { return Of(command).size() >= count; }, kWaitMs);
  }
  // The state changes as Qt handles the socket's events, so a test that expects a close waits for
  // this instead of asking once.
  bool Closed() { return socket_.state() == QAbstractSocket::UnconnectedState; }
  // Once the client has the call to continue that ends hand `hand` (the first came at its login).
  bool WaitForHandEnd(int hand) {
    return testkit::WaitUntil(
        [&] {
          int asks = 0;
          for (const ClientFrame& frame : Of(testkit::kContinueCommand))
            asks += (frame.words[3] & 0xFF) == 0 ? 1 : 0;
          // Hand 1 needs two asks: the one at login and the one after the hand. A client that logs
          // in during a hand gets its first ask when that hand ends, so it waits with hand 0.
          return asks > hand;
        },
        kWaitMs);
  }

 private:
  QTcpSocket socket_;
  QByteArray pending_;
  std::vector<ClientFrame> frames_;
  // Starts as zeros, since a client's first frame goes out before it has received any.
  std::array<std::uint8_t, 2> token_{};
};

// Low byte of a frame's word, where the checks find a reply's kind or a drawn tile. A word index
// out of range throws.
std::uint8_t Low(const ClientFrame& frame, int word) {
  return static_cast<std::uint8_t>(frame.words.at(static_cast<std::size_t>(word)) & 0xFF);
}

// Each name carries its seat's code, 1, 2, 4 or 8, so a name frame shows which robot sits where:
// index 2 is robot4, at seat 4.
testkit::LineUp Robots() {
  testkit::LineUp robots;
  const char* accounts[] = {"robot1", "robot2", "robot4", "robot8"};
  for (std::size_t i = 0; i < robots.size(); ++i) {
    robots[i].account = robots[i].nickname = accounts[i];
    robots[i].cash = kRobotCoins;
  }
  return robots;
}

// Sets the coins alone; the names the checks look for are those the clients log in with.
testkit::PlayerRecord Person() {
  testkit::PlayerRecord person;
  person.cash = kPersonCoins;
  return person;
}

// The coins of the seats' records in the client's last line-up, by seat code.
std::map<int, std::uint64_t> RecordCoins(SocketClient& client) {
  // A later record overwrites an earlier one of the same seat, so after several line-ups the map
  // holds each seat's newest coins.
  std::map<int, std::uint64_t> coins;
  for (const ClientFrame& record : client.Of(testkit::kUserInfoCommand)) {
    // Records under these two codes do not stand for one of the seats 1, 2, 4 and 8, and would add
    // extra keys to the map the tests compare.
    if (record.seat == 0 || record.seat == testkit::kOwnRecordSeat) continue;
    std::uint64_t cash = 0;
    // The lowest byte comes first in the frame, so the loop runs from the highest down. 15000 is
    // 0x3A98, sent as 98 3A and six zeros: k = 1 gives 0x3A, and k = 0 shifts it and adds 0x98.
    for (int k = 7; k >= 0; --k) cash = cash << 8 | record.At(kCashAt + k);
    coins[record.seat] = cash;
  }
  return coins;
}

// Holds a table, its clients and the lines it printed, all in one process. A test starts the
// table, joins clients, then checks their frames, the table's state and the printed lines.
class PeopleTableTest : public ::testing::Test {
 protected:
  void StartTable(int readyWaitMs = 0, std::uint64_t seed = 1) {
    // The short times keep hands quick when clients stay silent. A second call in one test
    // replaces the earlier table with a fresh one.
    table_ = std::make_unique<testkit::PeopleTable>(testkit::PeopleTableOptions{
        .seed = seed,
        .moveMs = 1,
        .answerMs = 200,
        .readyWaitMs = readyWaitMs,
        .stallMs = 2000,
        .liveLinkMs = liveLinkMs_,
        .robots = Robots(),
        .person = Person(),
        .print = [this](const std::string& line) { printed_.push_back(line); }});
    // Port 0 lets the system pick a free port, which Join reads back from the table.
    ASSERT_TRUE(table_->Listen(QHostAddress::LocalHost, 0));
  }
  // How long a silent link counts as live; the table's own bound unless a test sets it.
  int liveLinkMs_ = testkit::PeopleTableOptions{}.liveLinkMs;
  // Returns once a login reply has come, which may be a refusal, and during a hand the client is
  // not seated yet. Tests that care check the reply or wait for the hand's end.
  SocketClient& Join(const QByteArray& account) {
    clients_.push_back(std::make_unique<SocketClient>(table_->Port()));
    EXPECT_TRUE(clients_.back()->Connected());
    clients_.back()->Login(account);
    EXPECT_TRUE(clients_.back()->WaitFor(testkit::kLoginCommand));
    return *clients_.back();
  }
  // Answers the table's call to continue with 1 in word 3. The table's own asks have 0 in that
  // word's low byte, which is how WaitForHandEnd counts them.
  static void Ready(SocketClient& client) {
    client.Send(ServerFrame(testkit::kContinueCommand).Word(3, 1));
  }
  // The coins of hand `hand` by seat code, as the table printed them.
  std::map<int, std::int64_t> HandCoins(int hand) {
    // The space after the number keeps hand 1 from matching hand 10, and the four groups follow
    // the seat codes in rising order.
    const QRegularExpression settled(
        QStringLiteral("^hand %1 settled, [^:]*: seat 1 ([-+]\\d+), seat 2 ([-+]\\d+), seat 4 "
                       "([-+]\\d+), seat 8 ([-+]\\d+)")
            .arg(hand));
    // Stays empty when the hand's line is not printed yet, as this does not wait. Callers
    // therefore wait for the hand's end first.
    std::map<int, std::int64_t> coins;
    for (const std::string& line : printed_) {
      const QRegularExpressionMatch match = settled.match(QString::fromStdString(line));
      // Group 0 is the whole match, so seat results start at group 1: k = 2 reads group 3 and
      // stores it under 1 << 2, seat 4.
      for (int k = 0; match.hasMatch() && k < 4; ++k)
        coins[1 << k] = match.captured(k + 1).toLongLong();
    }
    return coins;
  }
  // Waits until some line contains the text. Lines from earlier in the test count too, so a text
  // that may occur twice needs the hand's number or a cleared list.
  bool Printed(const std::string& text) {
    return testkit::WaitUntil(
        [&] {
          for (const std::string& line : printed_)
            if (line.find(text) != std::string::npos) return true;
          return false;
        },
        kWaitMs);
  }

  std::unique_ptr<testkit::PeopleTable> table_;
  // Held by pointer so the references Join hands out stay valid when the vector grows.
  std::vector<std::unique_ptr<SocketClient>> clients_;
  std::vector<std::string> printed_;
};

// A link that sent nothing since its login counts as fallen silent at once (a bound of 0), so the
// account's new login takes the seat back.
TEST_F(PeopleTableTest, LoginsTakeTheLowestFreeSeatsAndEachClientFindsItself) {
  // Must be set before StartTable, which copies it into the table's options.
  liveLinkMs_ = 0;
  StartTable();
  SocketClient& ann = Join("ann");
  SocketClient& bob = Join("bob");
  EXPECT_EQ(table_->Holder(1), "ann");
  EXPECT_EQ(table_->Holder(2), "bob");
  EXPECT_TRUE(table_->Holder(4).isEmpty());
  // Bob's own name batch, and the new line-up ann gets: both name the same seats.
  for (SocketClient* client : {&ann, &bob}) {
    // Ann needs eight names, four from her own login and four from bob's arrival. With fewer, her
    // last four could still be the line-up with robot2 at seat 2.
    ASSERT_TRUE(testkit::WaitUntil(
        [&] { return client->Of(testkit::kSeatNameCommand).size() >= (client == &ann ? 8 : 4); },
        kWaitMs));
    const std::vector<ClientFrame> names = client->Of(testkit::kSeatNameCommand);
    const std::vector<ClientFrame> last(names.end() - 4, names.end());
    EXPECT_EQ(last[0].bytes.mid(16, 3), "ann");
    EXPECT_EQ(last[1].bytes.mid(16, 3), "bob");
    EXPECT_EQ(last[2].bytes.mid(16, 6), "robot4");
    EXPECT_EQ(last[3].bytes.mid(16, 6), "robot8");
  }
  SocketClient& again = Join("ann");
  EXPECT_TRUE(testkit::WaitUntil([&] { return ann.Closed(); }, kWaitMs))
      << "the same account takes its seat back";
  EXPECT_EQ(table_->Holder(1), "ann");
  EXPECT_EQ(again.Of(testkit::kLoginCommand).size(), 1u);
  EXPECT_TRUE(Printed("seat 1: ann logged in again while its link was silent"));
}

// While the holder's link is live the second login of its name is refused (the login reply's
// refusal, kind 3) and closed; the holder keeps the seat and its link.
TEST_F(PeopleTableTest, ALoginOfANameWhoseLinkIsLiveIsRefused) {
  // The live bound keeps its default here, so ann's link still counts as live when the second
  // login comes.
  StartTable();
  SocketClient& ann = Join("ann");
  SocketClient& again = Join("ann");
  ASSERT_EQ(again.Of(testkit::kLoginCommand).size(), 1u);
  EXPECT_EQ(Low(again.Of(testkit::kLoginCommand).front(), 3), 3);
  EXPECT_TRUE(testkit::WaitUntil([&] { return again.Closed(); }, kWaitMs));
  EXPECT_TRUE(Printed("a login is refused: ann is already at the table (seat 1)"));
  EXPECT_EQ(table_->Holder(1), "ann");
  EXPECT_TRUE(table_->Plays(1));
  EXPECT_FALSE(ann.Closed());
}

TEST_F(PeopleTableTest, EachClientGetsItsOwnDealAndDrawsAndAllTheSameDiscards) {
  StartTable();
  SocketClient& ann = Join("ann");
  SocketClient& bob = Join("bob");
  Ready(ann);
  Ready(bob);
  ASSERT_TRUE(Printed("settled")) << "the hand is played by the clients' silence and the robots";
  // The printed line shows that the table is done, not that the frames have arrived. The call to
  // continue follows the hand's frames on each link, so after it the draws and discards are
  // complete.
  ASSERT_TRUE(ann.WaitForHandEnd(1));
  ASSERT_TRUE(bob.WaitForHandEnd(1));
  EXPECT_EQ(ann.Of(testkit::kDealCommand).front().seat, 1);
  EXPECT_EQ(bob.Of(testkit::kDealCommand).front().seat, 2);
  EXPECT_NE(ann.Of(testkit::kDealCommand).front().bytes.mid(16, 24),
            bob.Of(testkit::kDealCommand).front().bytes.mid(16, 24));
  for (const auto& [client, own] : {std::pair{&ann, 1}, std::pair{&bob, 2}}) {
    // Compares two truths, so it checks both directions: an own draw must name its tile, and
    // another seat's draw must have 0 there.
    for (const ClientFrame& draw : client->Of(testkit::kDrawCommand))
      EXPECT_EQ(Low(draw, 3) != 0, draw.seat == own) << "a draw's tile only to its seat";
    for (const ClientFrame& offer : client->Of(testkit::kOfferCommand))
      EXPECT_EQ(offer.seat, own) << "offers only to their seat";
  }
  std::vector<QByteArray> annDiscards, bobDiscards;
  for (const ClientFrame& frame : ann.Of(testkit::kDiscardCommand))
    annDiscards.push_back(frame.bytes.mid(4, 12));
  for (const ClientFrame& frame : bob.Of(testkit::kDiscardCommand))
    bobDiscards.push_back(frame.bytes.mid(4, 12));
  // Two empty lists would be equal, so this keeps the comparison below from passing on nothing.
  EXPECT_FALSE(annDiscards.empty());
  EXPECT_EQ(annDiscards, bobDiscards);
}

TEST_F(PeopleTableTest, ChatReachesTheTableAndAWhisperOnlyItsSeat) {
  StartTable();
  SocketClient& ann = Join("ann");
  SocketClient& bob = Join("bob");
  SocketClient& cyd = Join("cyd");
  // Ann sits at seat 1 but writes seat 8 into the frame, to show that the table puts in the
  // sender's real seat.
  ann.Send(ServerFrame(testkit::kChatCommand).Seat(8).Bytes(16, "hello all"));
  // Word 1 holds the seat code the whisper is for, here 2 for bob.
  ann.Send(ServerFrame(testkit::kChatCommand).Word(1, 2).Bytes(16, "psst bob"));
  ASSERT_TRUE(cyd.WaitFor(testkit::kChatCommand));
  ASSERT_TRUE(bob.WaitFor(testkit::kChatCommand, 2));
  ASSERT_TRUE(ann.WaitFor(testkit::kChatCommand, 2)) << "the lines come back to their sender";
  EXPECT_EQ(cyd.Of(testkit::kChatCommand).front().seat, 1) << "the sender's seat, not the frame's";
  EXPECT_EQ(cyd.Of(testkit::kChatCommand).front().bytes.mid(16, 9), "hello all");
  EXPECT_EQ(bob.Of(testkit::kChatCommand).back().bytes.mid(16, 8), "psst bob");
  // A missing frame cannot be waited for. Bob and ann already have the whisper, so a stray copy
  // for cyd gets 300 ms more to show up.
  testkit::RunEventsFor(300);
  EXPECT_EQ(cyd.Of(testkit::kChatCommand).size(), 1u) << "the whisper went to seat 2 alone";
}

TEST_F(PeopleTableTest, AClientSendingGarbageOrFloodingIsClosedAndItsRobotPlaysOn) {
  StartTable();
  SocketClient& ann = Join("ann");
  SocketClient& bob = Join("bob");
  Ready(ann);
  Ready(bob);
  ASSERT_TRUE(bob.WaitFor(testkit::kDealCommand));
  // Exactly one frame long, so the table has a whole frame to judge and not the start of one.
  bob.SendBytes(QByteArray(testkit::kFrameSize, '\x5A'));
  EXPECT_TRUE(testkit::WaitUntil([&] { return bob.Closed(); }, kWaitMs));
  EXPECT_FALSE(table_->Plays(2));
  EXPECT_TRUE(Printed("hand 1 settled")) << "the hand goes on";
  EXPECT_FALSE(ann.Closed());

  SocketClient& cyd = Join("cyd");
  // Twice kFloodFrames well-formed frames, sent in one write, so it is their number and not their
  // form that gets cyd closed.
  QByteArray flood;
  for (int i = 0; i < 2 * testkit::kFloodFrames; ++i)
    flood.append(ServerFrame(91).Byte(20, static_cast<std::uint8_t>(i)).Encode());
  cyd.SendBytes(flood);
  EXPECT_TRUE(testkit::WaitUntil([&] { return cyd.Closed(); }, kWaitMs));
  EXPECT_FALSE(ann.Closed());
}

TEST_F(PeopleTableTest, ALostClientIsPlayedByItsRobotAndItsReconnectRestoresItsHand) {
  StartTable();
  SocketClient& ann = Join("ann");
  Ready(ann);
  ASSERT_TRUE(ann.WaitFor(testkit::kDealCommand));
  // The reconnect below quotes four bytes of this frame, from offset 268, at the same offset.
  const ClientFrame dealer = ann.Of(testkit::kContinueCommand).back();
  table_->CutLink(1);
  ASSERT_TRUE(Printed("a robot plays the seat"));
  // Waiting for the seat's turn means the restore happens in a hand that has moved on since the
  // deal. CurrentHand() is null between hands, so it is tested first.
  ASSERT_TRUE(testkit::WaitUntil(
      [&] { return table_->CurrentHand() && table_->CurrentHand()->Hand(1).hadTurn; }, kWaitMs))
      << "the robot plays the seat";

  // Made without Join, which would send a login; here the reconnect must be the first frame on the
  // link.
  SocketClient back(table_->Port());
  ASSERT_TRUE(back.Connected());
  back.Send(ServerFrame(testkit::kReconnectCommand)
                .Byte(14, 1)
                .Bytes(16, "ann")
                .Bytes(268, dealer.bytes.mid(268, 4)));
  // The four seat frames come last of six: the reply at index 0, the head at 1 and the seats at 2
  // to 5. Once they are in, the indexed checks below are in range.
  ASSERT_TRUE(back.WaitFor(testkit::kRestoreSeatCommand, 4));
  const std::vector<ClientFrame> frames = back.Frames();
  EXPECT_EQ(frames.at(0).command, testkit::kReconnectReplyCommand);
  EXPECT_EQ(Low(frames.at(0), 3), 1);
  EXPECT_EQ(frames.at(1).command, testkit::kRestoreHeadCommand);
  for (std::size_t k = 2; k < 6; ++k) EXPECT_EQ(frames.at(k).command, testkit::kRestoreSeatCommand);
  EXPECT_TRUE(table_->Plays(1));
  EXPECT_TRUE(Printed("hand 1 settled"));

  SocketClient stranger(table_->Port());
  ASSERT_TRUE(stranger.Connected());
  stranger.Send(ServerFrame(testkit::kReconnectCommand).Bytes(16, "zed"));
  ASSERT_TRUE(stranger.WaitFor(testkit::kReconnectReplyCommand));
  EXPECT_NE(Low(stranger.Of(testkit::kReconnectReplyCommand).front(), 3), 1)
      << "an unknown reconnect is refused";
}

}  // namespace

namespace {

// Adds in signed numbers because a hand's change may be a loss: 20000 and -300 give 19700.
std::uint64_t Plus(std::uint64_t coins, std::int64_t change) {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(coins) + change);
}

TEST_F(PeopleTableTest, EveryRecordCarriesTheCoinsTheHandsLeftItsSeat) {
  StartTable();
  SocketClient& ann = Join("ann");
  Ready(ann);
  ASSERT_TRUE(ann.WaitForHandEnd(1));
  const std::map<int, std::int64_t> first = HandCoins(1);
  // Stops the test here if the settlement line was not found, since the at() calls below would
  // throw on a missing seat.
  ASSERT_EQ(first.size(), 4u);
  // Bob takes the robot's seat 2 between hands, cyd the robot's seat 4 during hand 2.
  std::map<int, std::uint64_t> expected{{1, Plus(kPersonCoins, first.at(1))},
                                        {2, kPersonCoins},
                                        {4, Plus(kRobotCoins, first.at(4))},
                                        {8, Plus(kRobotCoins, first.at(8))}};
  SocketClient& bob = Join("bob");
  ASSERT_TRUE(testkit::WaitUntil([&] { return RecordCoins(bob) == expected; }, kWaitMs))
      << "the newcomer's line-up";
  ASSERT_TRUE(testkit::WaitUntil([&] { return RecordCoins(ann) == expected; }, kWaitMs))
      << "the new line-up of those seated";
  Ready(ann);
  Ready(bob);
  ASSERT_TRUE(bob.WaitFor(testkit::kDealCommand));
  SocketClient& cyd = Join("cyd");
  // Cyd joined during hand 2, so its first call to continue marks that hand's end.
  ASSERT_TRUE(cyd.WaitForHandEnd(0));
  const std::map<int, std::int64_t> second = HandCoins(2);
  ASSERT_EQ(second.size(), 4u);
  // The right side is built in full before the assignment, so the at() calls still read the
  // balances after hand 1. Seat 4's result in hand 2 belongs to the robot, so cyd starts from its
  // own 20000.
  expected = {{1, Plus(expected.at(1), second.at(1))},
              {2, Plus(expected.at(2), second.at(2))},
              {4, kPersonCoins},
              {8, Plus(expected.at(8), second.at(8))}};
  for (const auto& [name, client] :
       {std::pair{"ann", &ann}, std::pair{"bob", &bob}, std::pair{"cyd", &cyd}}) {
    // A plain local for the lambda, as not every compiler lets a lambda capture a structured
    // binding.
    SocketClient* const seat = client;
    EXPECT_TRUE(testkit::WaitUntil([&] { return RecordCoins(*seat) == expected; }, kWaitMs))
        << name;
  }
}

TEST_F(PeopleTableTest, AClientLoggingInDuringAHandIsToldItSitsFromTheNextHand) {
  StartTable();
  SocketClient& ann = Join("ann");
  Ready(ann);
  ASSERT_TRUE(ann.WaitFor(testkit::kDealCommand));
  SocketClient& bob = Join("bob");
  ASSERT_TRUE(bob.WaitFor(testkit::kChatCommand));
  // The order of arrival matters here, so the whole list is taken. The expected text below has two
  // bytes for each of its 15 characters, and the 31st byte compared is the closing zero.
  const std::vector<ClientFrame> frames = bob.Frames();
  EXPECT_EQ(frames.at(0).command, testkit::kLoginCommand);
  ASSERT_EQ(frames.at(1).command, testkit::kChatCommand) << "the line before any seating";
  EXPECT_EQ(frames.at(1).seat, 0) << "from no seat: the table's own line";
  // 本局进行中，您将从下一局入座！
  EXPECT_EQ(frames.at(1).bytes.mid(16, 31),
            QByteArray("\xB1\xBE\xBE\xD6\xBD\xF8\xD0\xD0\xD6\xD0\xA3\xAC\xC4\xFA\xBD\xAB\xB4\xD3"
                       "\xCF\xC2\xD2\xBB\xBE\xD6\xC8\xEB\xD7\xF9\xA3\xA1\0",
                       31));
  ASSERT_TRUE(bob.WaitForHandEnd(0)) << "seated once the hand is over";
  for (const ClientFrame& chat : ann.Of(testkit::kChatCommand))
    EXPECT_NE(chat.seat, 0) << "the line goes to the newcomer alone";
}

TEST_F(PeopleTableTest, TheStandInForASilentClientTakesItsWinUnlessTheClientPassedIt) {
  // Under this seed seat 1's first hand offers it a win, its turns played by the stand-in.
  constexpr std::uint64_t kWinningSeed = 2322;
  // Both rounds play the same seed, so the client's passes are the one difference between them.
  for (const bool passes : {false, true}) {
    SCOPED_TRACE(passes ? "the client passes every offer" : "the client is silent");
    StartTable(0, kWinningSeed);
    // Drops the first round's lines, or its win would be found again in the second.
    printed_.clear();
    SocketClient& ann = Join("ann");
    Ready(ann);
    // Counts the offers already passed. It outlives each poll, so every offer is passed once; in
    // the silent round the loop does not run.
    std::size_t answered = 0;
    ASSERT_TRUE(testkit::WaitUntil(
        [&] {
          for (; passes && answered < ann.Of(testkit::kOfferCommand).size(); ++answered)
            ann.Send(ServerFrame(testkit::kOperateCommand).Seat(1).Word(0, testkit::kPass));
          // There is no current hand before the first one starts either, so the count of started
          // hands tells the two apart.
          return table_->HandsStarted() == 1 && table_->CurrentHand() == nullptr;
        },
        kWaitMs));
    // Looks for the exact line without waiting, since the hand is over by now.
    const bool won = std::find(printed_.begin(), printed_.end(),
                               "seat 1: no answer in time, played as win 0x00") != printed_.end();
    EXPECT_EQ(won, !passes);
    EXPECT_EQ(HandCoins(1).at(1) > 0, !passes);
    clients_.clear();
  }
}

}  // namespace
