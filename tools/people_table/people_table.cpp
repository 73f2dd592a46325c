/*
 * Runs the table on Qt's event loop, driven by client frames and two single-shot timers. A null
 * table_ means the table is between hands. During a hand, Advance is the hub: it sends out what
 * the hand produced, lets robots answer, and arms step_ for the next robot move or the people's
 * answer time. Once the hand is over, EndHand books the coins, brings in newcomers and calls for
 * Ready, which leads back to StartHand. links_ owns the links while the seats hold bare pointers,
 * so a seat must drop its pointer before its link is destroyed.
 */
#include "tools/people_table/people_table.h"

#include <QTcpSocket>
#include <algorithm>
#include <bit>
#include <utility>

#include "testkit/server/chat_frames.h"
#include "testkit/server/commands.h"
#include "testkit/server/continue_frames.h"
#include "testkit/server/hand_script.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/table/hand_report.h"
#include "testkit/table/reply_action.h"
#include "testkit/table/table_rules.h"
#include "tools/people_table/table_chat.h"
#include "tools/people_table/table_restore.h"

namespace testkit {
namespace {

constexpr std::array<std::uint8_t, 4> kSeats{1, 2, 4, 8};
constexpr std::uint16_t kContinueLeave = 0;
constexpr std::uint8_t kReplyOk = 1;
constexpr std::uint8_t kReplyRefused = 3;
constexpr qsizetype kReconnectIdAt = 268;
constexpr int kSendBuffer = 8 * 1024;
const char kSitsNextHand[] =
    "\xB1\xBE\xBE\xD6\xBD\xF8\xD0\xD0\xD6\xD0\xA3\xAC\xC4\xFA\xBD\xAB\xB4\xD3\xCF\xC2\xD2\xBB"
    "\xBE\xD6\xC8\xEB\xD7\xF9\xA3\xA1";  // 本局进行中，您将从下一局入座！

// A seat is a single bit and its position is the array index: seat 4 gives 2. A seat of 0 would
// give 8, on which the arrays' at() throws.
std::size_t IndexOf(std::uint8_t seat) { return static_cast<std::size_t>(std::countr_zero(seat)); }

// The id is stored lowest byte first, so the loop starts at the last byte: 04 03 02 01 gives
// 0x01020304.
std::uint32_t ReconnectIdOf(const ClientFrame& frame) {
  std::uint32_t id = 0;
  for (int k = 3; k >= 0; --k) id = id << 8 | frame.At(kReconnectIdAt + k);
  return id;
}

ServerFrame LoginRefusedFrame() { return ServerFrame(kLoginCommand).Word(3, kReplyRefused); }

ServerFrame ReconnectReplyFrame(bool ok) {
  return ServerFrame(kReconnectReplyCommand).Word(3, ok ? kReplyOk : kReplyRefused);
}

ServerFrame UserLeaveFrame(const QByteArray& account) {
  return ServerFrame(kUserLeaveCommand).Bytes(kPayloadStart, account.left(16));
}

std::string SeatText(std::uint8_t seat) { return "seat " + std::to_string(seat); }

}  // namespace

PeopleTable::PeopleTable(PeopleTableOptions options)
    : options_(std::move(options)), dealer_(kFirstDealer) {
  // step_ gets no handler here, because it serves two kinds of wait and is connected anew for
  // each.
  step_.setSingleShot(true);
  readyWait_.setSingleShot(true);
  QObject::connect(&readyWait_, &QTimer::timeout, [this] {
    Print("the ready wait is over");
    StartHand();
  });
  QObject::connect(&server_, &QTcpServer::newConnection, [this] { OnConnection(); });
}

PeopleTable::~PeopleTable() {
  // The seats let go first, so none points at a link that the next line destroys.
  for (Sitter& sitter : seats_) sitter.link = nullptr;
  links_.clear();
}

bool PeopleTable::Listen(const QHostAddress& address, quint16 port) {
  return server_.listen(address, port);
}

QByteArray PeopleTable::Holder(std::uint8_t seat) const { return At(seat).account; }

// False also for a linked newcomer who waits for the next hand. SendTo goes by this, so such a
// client gets none of the hand's frames and Login has to write to its link directly.
bool PeopleTable::Plays(std::uint8_t seat) const {
  const Sitter& sitter = At(seat);
  return sitter.link != nullptr && !sitter.waiting;
}

void PeopleTable::CutLink(std::uint8_t seat) {
  // Close calls back into OnClosed, which takes the link off the seat and hands the play to the
  // robot.
  if (SeatLink* link = At(seat).link) link->Close("the table cut its link", false);
}

void PeopleTable::CutLinkAfter(std::uint8_t seat, std::function<bool(const ServerFrame&)> at,
                               int nth) {
  cut_ = PendingCut{.seat = seat, .at = std::move(at), .left = nth};
}

std::optional<std::uint64_t> PeopleTable::Coins(std::uint8_t seat) const {
  const std::optional<Purse>& purse = purses_.at(IndexOf(seat));
  if (!purse) return std::nullopt;
  return purse->coins;
}

void PeopleTable::HoldNewConnections(bool hold) {
  if (hold) return server_.pauseAccepting();
  server_.resumeAccepting();
}

PeopleTable::Sitter& PeopleTable::At(std::uint8_t seat) { return seats_.at(IndexOf(seat)); }
const PeopleTable::Sitter& PeopleTable::At(std::uint8_t seat) const {
  return seats_.at(IndexOf(seat));
}

// No seat means that the link has not logged in yet, or that its seat has already let go of it.
std::optional<std::uint8_t> PeopleTable::SeatOf(const SeatLink& link) const {
  for (const std::uint8_t seat : kSeats) {
    if (At(seat).link == &link) return seat;
  }
  return std::nullopt;
}

// An empty account finds the lowest robot seat, which is how Login looks for a free one. A caller
// that means a person has to rule out the empty account itself.
std::optional<std::uint8_t> PeopleTable::SeatOfAccount(const QByteArray& account) const {
  for (const std::uint8_t seat : kSeats) {
    if (At(seat).account == account) return seat;
  }
  return std::nullopt;
}

// A newcomer waiting for the next hand is not at the table yet: its seat's robot plays the hand.
LineUp PeopleTable::Players() const {
  LineUp players = options_.robots;
  for (const std::uint8_t seat : kSeats) {
    const Sitter& sitter = At(seat);
    PlayerRecord& record = players.at(IndexOf(seat));
    if (!sitter.account.isEmpty() && !sitter.waiting) {
      record = options_.person;
      record.account = sitter.account;
      record.nickname = sitter.account;
    }
    const std::optional<Purse>& purse = purses_.at(IndexOf(seat));
    // Coins follow the account, not the seat: a purse booked for someone else is passed over and
    // the record keeps its own cash.
    if (purse && purse->holder == record.account) record.cash = purse->coins;
  }
  return players;
}

std::uint32_t PeopleTable::ReconnectId() const { return HandReconnectId(hand_); }

void PeopleTable::Print(const std::string& line) const {
  if (options_.print) options_.print(line);
}

void PeopleTable::OnConnection() {
  // One signal can stand for several connections, so the queue is emptied.
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // What a client does not read waits in its link, where the stall bound sees it.
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kSendBuffer);
    links_.push_back(std::make_unique<SeatLink>(
        socket, options_.stallMs,
        [this](SeatLink& link, const ClientFrame& frame) { OnFrame(link, frame); },
        [this](SeatLink& link, const std::string& why) { OnClosed(link, why); }));
  }
}

void PeopleTable::OnFrame(SeatLink& link, const ClientFrame& frame) {
  const std::optional<std::uint8_t> seat = SeatOf(link);
  // A link without a seat is heard only for a login or a reconnect; once it has a seat, those two
  // commands do nothing.
  if (!seat) {
    if (frame.command == kLoginCommand) Login(link, frame);
    if (frame.command == kReconnectCommand) Reconnect(link, frame);
    return;
  }
  // Frames from a waiting newcomer are dropped until EndHand clears the flag.
  if (At(*seat).waiting) return;
  if (frame.command == kContinueCommand) {
    const auto kind = static_cast<std::uint16_t>(frame.words[3] & 0xFF);
    if (kind == kContinueReady) Ready(*seat);
    if (kind == kContinueLeave) Leave(*seat);
    return;
  }
  if (frame.command == kChatCommand) {
    const ServerFrame line = RelayedChat(frame, *seat);
    for (const std::uint8_t to : ChatAudience(frame, *seat)) {
      SendTo(to, line);
    }
    return;
  }
  if (frame.command == kOperateCommand || frame.command == kDiscardCommand) Answer(*seat, frame);
}

void PeopleTable::OnClosed(SeatLink& link, const std::string& why) {
  // This comes before the seat check, because a link that never got a seat has to be removed too.
  Forget(link);
  const std::optional<std::uint8_t> seat = SeatOf(link);
  // Leave, Login and Reconnect take a link off its seat before they close it, so such a close ends
  // here and is not treated as a lost link.
  if (!seat) return;
  Sitter& sitter = At(*seat);
  sitter.link = nullptr;
  sitter.ready = false;
  if (sitter.waiting) {
    Print(SeatText(*seat) + ": " + sitter.account.toStdString() + " went before playing (" + why +
          ")");
    sitter = Sitter{};
    return;
  }
  // The account stays with the seat, so a later login or reconnect finds it again.
  Print(SeatText(*seat) + ": " + sitter.account.toStdString() + " is away (" + why +
        "); a robot plays the seat");
  // The table goes on once the events that reach the link are over (a send may have closed it).
  QTimer::singleShot(0, &server_, [this] {
    // The hand may have ended by the time this runs, and Advance needs a table.
    if (table_) Advance();
  });
}

// The link goes once the events that reach it are over.
void PeopleTable::Forget(SeatLink& link) {
  // OnClosed is called from inside the link's own Close, so erasing the link at once would destroy
  // an object whose method is still running. With server_ as the context, the call is dropped if
  // the table goes first.
  QTimer::singleShot(0, &server_, [this, gone = &link] {
    links_.erase(std::remove_if(links_.begin(), links_.end(),
                                [gone](const auto& kept) { return kept.get() == gone; }),
                 links_.end());
  });
}

void PeopleTable::Login(SeatLink& link, const ClientFrame& frame) {
  const QByteArray account = LoginAccount(frame);
  std::optional<std::uint8_t> seat = SeatOfAccount(account);
  if (!seat) seat = SeatOfAccount(QByteArray());
  const SeatLink* holder = seat ? At(*seat).link : nullptr;
  // A held seat is refused only while its link is live: with liveLinkMs at 20000, a link last
  // heard 5 seconds ago keeps the seat, one silent for 25 seconds loses it.
  const bool taken = holder != nullptr && holder->HeardWithin(options_.liveLinkMs);
  if (account.isEmpty() || !seat || taken) {
    Print("a login is refused: " +
          (account.isEmpty() ? std::string("no account")
           : taken ? account.toStdString() + " is already at the table (" + SeatText(*seat) + ")"
                   : std::string("the table is full")));
    link.Send(LoginRefusedFrame());
    link.Close("its login was refused");
    return;
  }
  Sitter& sitter = At(*seat);
  if (sitter.link != nullptr) {
    Print(SeatText(*seat) + ": " + account.toStdString() +
          " logged in again while its link was silent");
    // The pointer is cleared before the close; otherwise OnClosed would still find the seat and
    // report its person as away.
    std::exchange(sitter.link, nullptr)->Close("its account logged in again");
  }
  sitter.account = account;
  sitter.link = &link;
  sitter.ready = false;
  // Any login during a hand waits, even one by an account that was dealt into it. Only a reconnect
  // takes the hand up again.
  sitter.waiting = table_ != nullptr;
  link.Send(LoginOkFrame(options_.localModel));
  if (sitter.waiting) {
    Print(SeatText(*seat) + ": " + account.toStdString() + " logs in; plays from the next hand");
    link.Send(TableLineFrame(kSitsNextHand));
    return;
  }
  Print(SeatText(*seat) + ": " + account.toStdString() + " logs in");
  SendLineUp(*seat);
  CallToContinue({*seat});
}

void PeopleTable::Reconnect(SeatLink& link, const ClientFrame& frame) {
  const std::optional<std::uint8_t> seat = SeatOfAccount(LoginAccount(frame));
  // Between hands hand_ still names the last hand, so its reconnect id is accepted until StartHand
  // counts up. Before the first hand there is nothing to reconnect to.
  const bool known = seat && !LoginAccount(frame).isEmpty() && !At(*seat).waiting && hand_ > 0 &&
                     ReconnectIdOf(frame) == ReconnectId();
  if (!known) {
    Print("a reconnect is refused");
    link.Send(ReconnectReplyFrame(false));
    link.Close("its reconnect was refused");
    return;
  }
  Sitter& sitter = At(*seat);
  // Unlike a login, a reconnect takes the seat even from a link that is still live.
  if (sitter.link != nullptr) std::exchange(sitter.link, nullptr)->Close("it reconnected");
  sitter.link = &link;
  link.Send(ReconnectReplyFrame(true));
  Print(SeatText(*seat) + ": " + sitter.account.toStdString() + " is back");
  if (!table_) {
    for (const ServerFrame& seating : SeatingFrames(Players(), *seat)) SendTo(*seat, seating);
    CallToContinue({*seat});
    return;
  }
  // The restore goes out ahead of the renewed offer, which is left to the Flush in Advance.
  // Advance also starts the wait afresh, so a person who is asked has the full answerMs again.
  for (const ServerFrame& restored : RestoreFrames(*table_, *seat)) SendTo(*seat, restored);
  table_->OfferAgain(*seat);
  Advance();
}

void PeopleTable::Leave(std::uint8_t seat) {
  Sitter& sitter = At(seat);
  Print(SeatText(seat) + ": " + sitter.account.toStdString() + " leaves the table");
  // The seat is emptied before anything is sent, so the leaver is passed over and the new line-up
  // already shows the robot. OnFrame calls this only for a linked seat, so the link is not null.
  SeatLink* link = std::exchange(sitter.link, nullptr);
  const QByteArray account = std::exchange(sitter.account, QByteArray());
  sitter.ready = false;
  if (table_) {
    sitter.leaver = account;
  } else {
    SendToAll(UserLeaveFrame(account));
    SendLineUpToAll();
  }
  link->Close("it left the table");
  if (table_) Advance();
}

void PeopleTable::Ready(std::uint8_t seat) {
  Sitter& sitter = At(seat);
  // A second Ready, or one during a hand, changes nothing.
  if (table_ || sitter.ready) return;
  sitter.ready = true;
  SendToAll(ReadyMarkFrame(sitter.account));
  // Only linked people hold up the start. With people in seats 1 and 4, the Ready of seat 1 stops
  // at seat 4, and the Ready of seat 4 starts the hand.
  for (const std::uint8_t other : kSeats) {
    if (Plays(other) && !At(other).ready) return;
  }
  StartHand();
}

void PeopleTable::StartHand() {
  readyWait_.stop();
  // Both the last Ready and the end of the ready wait lead here, so a hand may already be in play.
  if (table_) return;
  if (lastHand_ > 0 && hand_ >= lastHand_) return Print("the last hand was played");
  // With no person linked no hand is dealt, so the robots do not play on alone. The next login
  // calls to continue again.
  if (std::none_of(kSeats.begin(), kSeats.end(), [this](std::uint8_t seat) { return Plays(seat); }))
    return;
  // The count goes up first, because the hand's seed and reconnect id are both worked out from it.
  ++hand_;
  std::string line =
      "hand " + std::to_string(hand_) + ", dealer seat " + std::to_string(dealer_) + ":";
  const LineUp players = Players();
  for (const std::uint8_t seat : kSeats) {
    line += " " + SeatText(seat) + " " + players.at(IndexOf(seat)).account.toStdString() +
            (At(seat).account.isEmpty() ? " (robot)" : "");
    At(seat).ready = false;
  }
  Print(line);
  // Seats can change hands during play, so BookHand needs the accounts and cash the hand began
  // with.
  handPlayers_ = players;
  std::array<QByteArray, 4> levels;
  for (std::size_t i = 0; i < levels.size(); ++i) levels.at(i) = players.at(i).level;
  const std::uint64_t seed = HandSeed(options_.seed, hand_);
  // Robots are made anew for each hand from that hand's seed, so they carry nothing over from
  // earlier hands.
  for (const std::uint8_t seat : kSeats) robots_.at(IndexOf(seat)).emplace(RobotSeed(seed, seat));
  table_ = std::make_unique<Table>(TableSetup{.ownSeat = kSeats[0],
                                              .dealer = dealer_,
                                              .seed = seed,
                                              .reconnectId = ReconnectId(),
                                              .answerSeconds = kOfferSeconds,
                                              .workOutOwnTurn = options_.localModel,
                                              .levels = levels});
  Advance();
}

// Robots answer at once, robot turns come after a pause, people are waited for.
void PeopleTable::Advance() {
  // The old wait is dropped together with its handler. Without the disconnect, handlers would pile
  // up on step_ and one timeout would run them all.
  step_.stop();
  QObject::disconnect(&step_, nullptr, nullptr, nullptr);
  for (;;) {
    // Sending comes first, because a send may cost a seat its link, and the Plays checks below
    // have to see that.
    Flush();
    if (table_->CurrentPhase() == Table::Phase::Over) return EndHand();
    if (table_->CurrentPhase() == Table::Phase::Turn) {
      if (Plays(table_->TurnSeat())) return AwaitPeople();
      QObject::connect(&step_, &QTimer::timeout, [this] { RobotMoves(); });
      step_.start(options_.moveMs);
      return;
    }
    // Say seats 2 and 4 may claim, and only 4 has a person: the robot of 2 acts at once and the
    // table waits for 4. If no person is asked, or the claims have closed, the loop goes round to
    // send the new frames and look at the new phase.
    bool waiting = false;
    for (const std::uint8_t seat : table_->Claimants()) {
      if (Plays(seat))
        waiting = true;
      else
        table_->Act(seat, robots_.at(IndexOf(seat))->Choose(*table_, seat));
    }
    if (waiting && table_->CurrentPhase() == Table::Phase::Claims) return AwaitPeople();
  }
}

// Runs only from step_ during a turn. A person who reconnects in the pause goes through Advance,
// which stops this timer, so the seat is still the robot's.
void PeopleTable::RobotMoves() {
  const std::uint8_t seat = table_->TurnSeat();
  Robot& robot = *robots_.at(IndexOf(seat));
  table_->Act(seat, robot.Choose(*table_, seat));
  if (table_->CurrentPhase() != Table::Phase::Over) {
    if (const std::optional<Robot::Phrase> phrase = robot.Chatter()) {
      // The move's own frames go out before the chat line that follows it.
      Flush();
      SendToAll(ChatPhraseFrame(seat, Players().at(IndexOf(seat)).nickname, phrase->code,
                                phrase->variant));
    }
  }
  Advance();
}

// One timer serves all the people asked, and each call gives them the full answerMs.
void PeopleTable::AwaitPeople() {
  QObject::connect(&step_, &QTimer::timeout, [this] { PlayExpired(); });
  step_.start(options_.answerMs);
}

// The people who did not answer in time, as their clients' expiry plays them.
void PeopleTable::PlayExpired() {
  // The late seats are listed before any of them is played, because each Act can change who is
  // still asked.
  std::vector<std::uint8_t> late = table_->Claimants();
  if (table_->CurrentPhase() == Table::Phase::Turn) late = {table_->TurnSeat()};
  for (const std::uint8_t seat : late) {
    // A seat that has passed its turn's offer gets the plain expiry move, so a win it declined is
    // not taken for it.
    const Action played = At(seat).passedTurn ? table_->Fallback(seat) : table_->StandIn(seat);
    Print(SeatText(seat) + ": no answer in time, played as " + MoveText(played));
    table_->Act(seat, played);
    if (table_->CurrentPhase() == Table::Phase::Over) break;
  }
  Advance();
}

void PeopleTable::Answer(std::uint8_t seat, const ClientFrame& frame) {
  // An answer numbered before the seat's latest offer belongs to an earlier one and is dropped.
  if (!table_ || !At(seat).link->AnswersSince(frame, At(seat).offerToken)) return;
  const std::vector<Action> options = table_->Options(seat);
  if (options.empty()) return;
  const bool turn = table_->CurrentPhase() == Table::Phase::Turn;
  std::optional<Action> action =
      frame.command == kDiscardCommand
          ? std::optional<Action>(Action{Move::Discard, LowByte(frame, 3)})
          : ReplyAction(*table_, seat, frame);
  // On the own turn an answer that names no win or kong passes, and the discard is waited for.
  if (turn && frame.command == kOperateCommand &&
      (!action || std::find(options.begin(), options.end(), *action) == options.end())) {
    // Advance is not called, so the running timer goes on and the discard has only what is left of
    // answerMs.
    At(seat).passedTurn = true;
    return;
  }
  // A claim answer that names no move counts as a pass. On a turn, a missing action has already
  // returned above, so action holds a value from here on.
  if (!turn) action = action.value_or(Action{Move::Pass});
  const Action played = table_->ActOrFallback(seat, *action);
  if (!(played == *action))
    Print(SeatText(seat) + ": " + MoveText(*action) + " is not allowed, played as " +
          MoveText(played));
  // Only other people's answers to the same discard keep the wait as it runs.
  const std::vector<std::uint8_t> pending = table_->Claimants();
  // If people in seats 2 and 4 are asked and 2 answers, 4 is still pending and keeps its remaining
  // time. A pending seat whose person has lost the link needs its robot, so that calls Advance.
  if (turn ||
      std::any_of(pending.begin(), pending.end(),
                  [this](std::uint8_t other) { return !Plays(other); }) ||
      pending.empty())
    Advance();
}

void PeopleTable::EndHand() {
  const HandResult result = table_->Result();
  Print(SettledLine(hand_, result));
  // Booking comes before any new line-up, because Players reads the purses for the cash it shows.
  BookHand(result);
  dealer_ = result.nextDealer;
  table_.reset();
  bool left = false;
  for (Sitter& sitter : seats_) {
    if (sitter.leaver.isEmpty()) continue;
    // Newcomers are still marked as waiting here, so the leave reaches only those who were at the
    // table with the leaver.
    SendToAll(UserLeaveFrame(std::exchange(sitter.leaver, QByteArray())));
    left = true;
  }
  std::vector<std::uint8_t> newcomers;
  for (const std::uint8_t seat : kSeats) {
    if (!At(seat).waiting) continue;
    // Flags are cleared one seat at a time. With newcomers in 2 and 4, the line-up sent for 2
    // still shows a robot in 4, and the one sent for 4 then brings everyone up to date.
    At(seat).waiting = false;
    newcomers.push_back(seat);
    SendLineUp(seat);
  }
  // SendLineUp has already given the others the new line-up when there was a newcomer.
  if (left && newcomers.empty()) SendLineUpToAll();
  CallToContinue(newcomers);
}

// Each seat's coins as its client books them: the record's, and the hand's, never below 0.
void PeopleTable::BookHand(const HandResult& result) {
  for (std::size_t i = 0; i < purses_.size(); ++i) {
    const PlayerRecord& record = handPlayers_.at(i);
    // The sum is signed so that a loss can pass zero: cash 500 and a hand of -800 give -300,
    // booked as 0. It is booked under the account that was dealt in, so someone who took the seat
    // later does not inherit it.
    const std::int64_t coins = static_cast<std::int64_t>(record.cash) + result.coins.at(i);
    purses_.at(i) =
        Purse{record.account, static_cast<std::uint64_t>(std::max<std::int64_t>(coins, 0))};
  }
}

void PeopleTable::SendLineUpToAll() {
  const LineUp players = Players();
  for (const std::uint8_t seat : kSeats) {
    for (const ServerFrame& frame : LineUpFrames(players, seat)) SendTo(seat, frame);
  }
}

// The newcomer's seating, and the new line-up for the others.
void PeopleTable::SendLineUp(std::uint8_t newcomer) {
  const LineUp players = Players();
  for (const ServerFrame& frame : SeatingFrames(players, newcomer)) SendTo(newcomer, frame);
  PlayerRecord arrived = players.at(IndexOf(newcomer));
  arrived.seat = 0;
  for (const std::uint8_t seat : kSeats) {
    if (seat == newcomer) continue;
    SendTo(seat, PlayerRecordFrame(arrived));
    for (const ServerFrame& frame : LineUpFrames(players, seat)) SendTo(seat, frame);
  }
}

// The ready marks of the robots and of the people ready, the call to continue to the seats
// `toAsk` (the others had it), and the ready wait.
void PeopleTable::CallToContinue(const std::vector<std::uint8_t>& toAsk) {
  const LineUp players = Players();
  for (const std::uint8_t seat : kSeats) {
    if (At(seat).account.isEmpty() || At(seat).ready)
      SendToAll(ReadyMarkFrame(players.at(IndexOf(seat)).account));
  }
  for (const std::uint8_t seat : toAsk) SendTo(seat, ContinueAskFrame(kRoundGoesOn));
  // Starting a running timer begins it again, so a login between hands gives everybody the full
  // wait. At 0 only the last Ready starts the hand.
  if (options_.readyWaitMs > 0) readyWait_.start(options_.readyWaitMs);
}

void PeopleTable::Flush() {
  if (!table_) return;
  for (const std::uint8_t seat : kSeats) {
    // Frames are taken even for a seat that nobody plays, and then dropped. Otherwise they would
    // pile up and reach a person who reconnects on top of the restore.
    std::vector<ServerFrame> frames = table_->TakeFrames(seat);
    if (!Plays(seat)) continue;
    for (const ServerFrame& frame : frames) {
      SendTo(seat, frame);
      // The seat is checked again because the send may have closed its link. The token of the
      // offer just sent is what Answer measures replies against.
      if (Plays(seat) && frame.Encode().at(3) == static_cast<char>(kOfferCommand)) {
        At(seat).offerToken = At(seat).link->LastToken();
        At(seat).passedTurn = false;
      }
    }
  }
}

// A send may close the link (its client stopped reading); the seat's robot then plays.
void PeopleTable::SendTo(std::uint8_t seat, const ServerFrame& frame) {
  if (!Plays(seat)) return;
  At(seat).link->Send(frame);
  // Only matching frames count: with nth at 2 the first leaves 1 and returns, the second reaches 0
  // and cuts.
  if (!cut_ || cut_->seat != seat || !cut_->at(frame) || --cut_->left > 0) return;
  cut_.reset();
  if (Plays(seat)) At(seat).link->Close("the table cut its link");
}

void PeopleTable::SendToAll(const ServerFrame& frame) {
  for (const std::uint8_t seat : kSeats) SendTo(seat, frame);
}

}  // namespace testkit
