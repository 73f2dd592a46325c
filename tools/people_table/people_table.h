// The people's table: up to four clients at one table of the rules (Table), robots (Robot) in the
// seats nobody holds. A login takes the seat its account holds, else the lowest seat no person
// holds; between hands every client gets the new line-up, mid-hand the newcomer waits for the
// next hand. A hand starts once every linked person has answered Ready (robots always are) or the
// ready wait ends. Each linked person gets its own seat's frames and offers; its answer is waited
// for `answerMs`, an illegal one played as the client's expiry plays it, a missing one by the
// table's stand-in (Table::StandIn: the win when the seat may win and has not passed it, else the
// expiry's move). A login of an account whose seat's link is live (a frame within `liveLinkMs`)
// is refused, as is a login at a full table; a silent link gives way to the new login. A newcomer
// who waits for the next hand is told so on its ticker. Each seat's coins go on from hand to hand
// (never below 0, as the client books them) and every record carries them; a new holder of a seat
// starts from its record's coins. A person whose link is lost is played by its seat's robot; its
// reconnect (command 28, the account and the hand's reconnect id) is answered by the reconnect
// reply (29) and the table restore, and it plays on. A leave frame frees the seat to a robot, and
// the others get the leave (command 21) and the new line-up once the hand is over. Chat lines are
// passed on (TableChat). The table prints each hand's start and settlement and what happens to each
// seat.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testkit/table/line_up.h"
#include "testkit/table/robot.h"
#include "testkit/table/table.h"
#include "tools/people_table/seat_link.h"

namespace testkit {

struct PeopleTableOptions {
  std::uint64_t seed = 1;
  int moveMs = 1000;        // before each robot move
  int answerMs = 10000;     // the longest wait for a person's answer
  int readyWaitMs = 15000;  // the longest wait for the people's Ready; 0: until every Ready
  int stallMs = 20000;      // the longest wait of bytes a client does not read
  int liveLinkMs = 20000;   // a link silent this long (its keep-alives stopped) is taken as lost
  bool localModel = false;  // the room leaves the own turn to the client's hand model
  LineUp robots{};          // the robot of each seat, by seat index
  PlayerRecord person{};    // a person's record; the account and nickname are the login's
  std::function<void(const std::string&)> print{};
};

class PeopleTable {
 public:
  explicit PeopleTable(PeopleTableOptions options);
  ~PeopleTable();
  PeopleTable(const PeopleTable&) = delete;
  PeopleTable& operator=(const PeopleTable&) = delete;

  bool Listen(const QHostAddress& address, quint16 port);
  quint16 Port() const { return server_.serverPort(); }
  // The listener, for the reason of a failed Listen.
  const QTcpServer& Listener() const { return server_; }

  // The hand in play, nullptr between hands; the hands started so far.
  const Table* CurrentHand() const { return table_.get(); }
  int HandsStarted() const { return hand_; }
  // The account of the person who holds the seat (empty: a robot's seat) and whether the
  // person's client plays it now.
  QByteArray Holder(std::uint8_t seat) const;
  bool Plays(std::uint8_t seat) const;
  // The table deals no hand after hand `hand` (0: no end).
  void SetLastHand(int hand) { lastHand_ = hand; }
  // Ends the seat's link from the table's side, as a lost link.
  void CutLink(std::uint8_t seat);
  // For tests: ends the seat's link from the table's side, once what was sent has gone out, right
  // after the `nth` frame from now on sent to the seat for which `at` holds (one such cut pending).
  void CutLinkAfter(std::uint8_t seat, std::function<bool(const ServerFrame&)> at, int nth = 1);
  // The seat's coins as booked after its last hand (none before its first).
  std::optional<std::uint64_t> Coins(std::uint8_t seat) const;
  // While held, new connections wait in the listener's queue.
  void HoldNewConnections(bool hold);

 private:
  struct Sitter {
    QByteArray account;  // empty: the robot's seat
    SeatLink* link = nullptr;
    bool ready = false;
    bool waiting = false;  // logged in during a hand: plays from the next one
    QByteArray leaver;     // left during the hand: the others are told after it
    std::array<std::uint8_t, 2> offerToken{};
    bool passedTurn = false;  // passed its turn's offer: only its discard is awaited
  };
  // A cut CutLinkAfter set: the frames of the seat that count, and how many are yet to come.
  struct PendingCut {
    std::uint8_t seat = 0;
    std::function<bool(const ServerFrame&)> at;
    int left = 0;
  };
  // A seat's coins and the account of the record they belong to.
  struct Purse {
    QByteArray holder;
    std::uint64_t coins = 0;
  };

  void OnConnection();
  void OnFrame(SeatLink& link, const ClientFrame& frame);
  void OnClosed(SeatLink& link, const std::string& why);
  void Login(SeatLink& link, const ClientFrame& frame);
  void Reconnect(SeatLink& link, const ClientFrame& frame);
  void Leave(std::uint8_t seat);
  void Ready(std::uint8_t seat);
  void Answer(std::uint8_t seat, const ClientFrame& frame);

  void StartHand();
  void Advance();
  void RobotMoves();
  void AwaitPeople();
  void PlayExpired();
  void EndHand();
  void BookHand(const HandResult& result);
  void CallToContinue(const std::vector<std::uint8_t>& toAsk);
  void Flush();
  void SendTo(std::uint8_t seat, const ServerFrame& frame);
  void SendToAll(const ServerFrame& frame);
  void SendLineUpToAll();
  void SendLineUp(std::uint8_t newcomer);

  std::optional<std::uint8_t> SeatOf(const SeatLink& link) const;
  std::optional<std::uint8_t> SeatOfAccount(const QByteArray& account) const;
  Sitter& At(std::uint8_t seat);
  const Sitter& At(std::uint8_t seat) const;
  LineUp Players() const;
  std::uint32_t ReconnectId() const;
  void Print(const std::string& line) const;
  void Forget(SeatLink& link);

  PeopleTableOptions options_;
  QTcpServer server_;
  std::vector<std::unique_ptr<SeatLink>> links_;
  std::array<Sitter, 4> seats_{};
  std::array<std::optional<Purse>, 4> purses_{};  // by seat index; none before its first hand
  LineUp handPlayers_{};                          // the line-up the hand in play was dealt to
  std::unique_ptr<Table> table_;
  std::array<std::optional<Robot>, 4> robots_{};
  int hand_ = 0;
  int lastHand_ = 0;
  std::uint8_t dealer_;
  std::optional<PendingCut> cut_;
  QTimer step_;       // the next robot move, or the end of the people's answer time
  QTimer readyWait_;  // the end of the wait for the people's Ready
};

}  // namespace testkit
