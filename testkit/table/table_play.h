// One hand at the rules table as a script for the fake server: the client at the own seat, a robot
// at each other seat. The frames up to the wild tile, then the steps given to come before the deal,
// then the deal and the play: each robot move after a pause of `moveMs` (now and then with a quick
// phrase), the frames of a move sent at once but never more than kBurst in a row. Whenever the own
// seat may act the script waits up to `answerMs` for the client's answer (command 7), checked
// against the own hand: on a discard a claim offered, on the own turn a win or kong offered, each
// with the tiles the client's reply names; any other answer counts as the pass, and on the own
// turn the discard (command 2) is waited for in the same way (after a missing answer only a
// discard already sent is taken). A missing answer, or a discard of a tile the hand does not
// hold, is played as the client's expiry plays it (Table::Fallback). Once
// the hand is over, its last frames (the call to continue among them) and the steps `after` makes.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "testkit/server/frame.h"
#include "testkit/server/hand_script.h"
#include "testkit/table/robot.h"
#include "testkit/table/table.h"

namespace testkit {

inline constexpr int kBurst = 32;

struct TablePace {
  int moveMs = 0;
  int answerMs = 0;
  // Told of an own answer the table did not allow, or none, with the move played in its place.
  std::function<void(const std::optional<Action>& sent, const Action& played)> overruled{};
};

class TablePlay : public std::enable_shared_from_this<TablePlay> {
 public:
  using After = std::function<HandScript(const Table& table)>;

  // `nicknames` (GBK, by seat index) sign the robots' quick phrases; robot k plays under a seed
  // made from the table's.
  TablePlay(const TableSetup& setup, const std::array<QByteArray, 4>& nicknames, TablePace pace);

  // The hand's script; the play must be held in a shared pointer.
  HandScript Script(const HandScript& beforeDeal, After after);
  Table& CurrentTable() { return table_; }

 private:
  // Robot moves up to the own seat's next answer or the end of the hand.
  HandScript Proceed();
  void RobotMove(HandScript& script, std::uint8_t seat);
  HandScript AwaitOwn();
  HandScript OwnTurnAnswer(const std::optional<ClientFrame>& reply);
  HandScript OwnDiscard(const std::optional<ClientFrame>& discard);
  HandScript OwnClaim(const std::optional<ClientFrame>& reply);
  // The own seat's answer as one of the table's moves, when it names one.
  std::optional<Action> ActionOf(const ClientFrame& reply) const;
  // The move sent when the table allows it, else (and with none) the fallback.
  HandScript Acted(const std::optional<Action>& sent);
  // The frames the table made since the last call, kBurst at most in a row.
  void SendFrames(HandScript& script);
  void Pause(HandScript& script);

  TableSetup setup_;
  Table table_;
  std::array<QByteArray, 4> nicknames_;
  TablePace pace_;
  std::array<std::optional<Robot>, 4> robots_;
  After after_;
  std::vector<ServerFrame> pending_;  // made before the deal, sent after the steps before it
  int inRow_ = 0;                     // frames sent since the last pause or wait
};

}  // namespace testkit
