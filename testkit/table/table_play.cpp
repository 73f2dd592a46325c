/*
 * Runs the table's hand as a script: a loop sends new frames and lets the robots act until the own
 * seat must answer or the hand is over. The answer's handler plays a move on the table and enters
 * the loop again, so the script grows one wait at a time. Script has to run first, since it stores
 * the closing steps and fills the frames held back until the deal.
 */
#include "testkit/table/table_play.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "testkit/server/chat_frames.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/operation_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/table/reply_action.h"

namespace testkit {
namespace {

constexpr std::array<std::uint8_t, 4> kSeats{1, 2, 4, 8};

// Seat codes are single bits, so counting trailing zeros maps 1, 2, 4, 8 to 0 to 3; seat 0 would
// give 8, past the arrays of four.
std::size_t IndexOf(std::uint8_t seat) { return static_cast<std::size_t>(std::countr_zero(seat)); }

// The casts keep a byte of 0x80 or more from turning negative where char is signed; bytes 0x01
// 0x02 read as command 258.
bool CommandOf(const ServerFrame& frame, std::uint16_t command) {
  const QByteArray bytes = frame.Encode();
  return (static_cast<std::uint8_t>(bytes.at(2)) << 8 | static_cast<std::uint8_t>(bytes.at(3))) ==
         command;
}

}  // namespace

TablePlay::TablePlay(const TableSetup& setup, const std::array<QByteArray, 4>& nicknames,
                     TablePace pace)
    : setup_(setup), table_(setup), nicknames_(nicknames), pace_(pace) {
  for (const std::uint8_t seat : kSeats) {
    if (seat != setup.ownSeat) robots_[IndexOf(seat)].emplace(RobotSeed(setup.seed, seat));
  }
}

HandScript TablePlay::Script(const HandScript& beforeDeal, After after) {
  after_ = std::move(after);
  HandScript script;
  std::vector<ServerFrame> frames = table_.TakeFrames();
  const auto wild = std::find_if(frames.begin(), frames.end(), [](const ServerFrame& frame) {
    return CommandOf(frame, kWildTileCommand);
  });
  // The wild tile's own frame still goes out before the given steps; with no such frame the whole
  // list is held back until after them.
  const auto deal = wild == frames.end() ? frames.begin() : wild + 1;
  for (auto frame = frames.begin(); frame != deal; ++frame) script.Send(*frame);
  pending_.assign(deal, frames.end());
  script.Append(beforeDeal);
  script.Then([self = shared_from_this()] { return self->Proceed(); });
  return script;
}

HandScript TablePlay::Proceed() {
  HandScript script;
  for (;;) {
    SendFrames(script);
    if (table_.CurrentPhase() == Table::Phase::Over) return script.Append(after_(table_));
    if (table_.CurrentPhase() == Table::Phase::Turn) {
      if (table_.TurnSeat() == setup_.ownSeat) return script.Append(AwaitOwn());
      Pause(script);
      RobotMove(script, table_.TurnSeat());
      continue;
    }
    const std::vector<std::uint8_t> claimants = table_.Claimants();
    std::vector<std::pair<std::uint8_t, Action>> answers;
    // Every robot chooses before any answer is played, so they all judge the same open discard.
    for (const std::uint8_t seat : claimants) {
      if (seat != setup_.ownSeat)
        answers.emplace_back(seat, robots_[IndexOf(seat)]->Choose(table_, seat));
    }
    const bool claimed = std::any_of(answers.begin(), answers.end(), [](const auto& answer) {
      return answer.second.move != Move::Pass;
    });
    if (claimed) Pause(script);
    for (const auto& [seat, action] : answers) table_.Act(seat, action);
    // Fewer answers than claimants means the own seat is among them and has yet to answer.
    if (answers.size() < claimants.size()) return script.Append(AwaitOwn());
  }
}

void TablePlay::RobotMove(HandScript& script, std::uint8_t seat) {
  Robot& robot = *robots_[IndexOf(seat)];
  table_.Act(seat, robot.Choose(table_, seat));
  if (table_.CurrentPhase() == Table::Phase::Over) return;  // the hand's last frames come last
  const std::optional<Robot::Phrase> phrase = robot.Chatter();
  if (!phrase) return;
  // The move's frames go out here, ahead of the phrase, rather than at the loop's next pass.
  SendFrames(script);
  script.Send(ChatPhraseFrame(seat, nicknames_[IndexOf(seat)], phrase->code, phrase->variant));
  ++inRow_;
}

HandScript TablePlay::AwaitOwn() {
  HandScript script;
  inRow_ = 0;
  const auto self = shared_from_this();
  if (table_.CurrentPhase() == Table::Phase::Turn) {
    return script.Wait(kOperateCommand, pace_.answerMs,
                       [self](const auto& reply) { return self->OwnTurnAnswer(reply); });
  }
  return script.Wait(kOperateCommand, pace_.answerMs,
                     [self](const auto& reply) { return self->OwnClaim(reply); });
}

// A win or kong offered is made; any other answer passes and the discard is waited for, no
// longer when no answer came (one sent with it is taken).
HandScript TablePlay::OwnTurnAnswer(const std::optional<ClientFrame>& reply) {
  const std::optional<Action> action = reply ? ActionOf(*reply) : std::nullopt;
  const std::vector<Action> options = table_.Options(setup_.ownSeat);
  // An action off the list must not reach Acted, which would play the fallback at once and leave
  // the client no chance to discard.
  if (action && std::find(options.begin(), options.end(), *action) != options.end())
    return Acted(*action);
  HandScript script;
  const auto self = shared_from_this();
  return script.Wait(kDiscardCommand, reply ? pace_.answerMs : 0,
                     [self](const auto& discard) { return self->OwnDiscard(discard); });
}

HandScript TablePlay::OwnDiscard(const std::optional<ClientFrame>& discard) {
  if (!discard) return Acted(std::nullopt);
  return Acted(Action{Move::Discard, LowByte(*discard, 3)});
}

HandScript TablePlay::OwnClaim(const std::optional<ClientFrame>& reply) {
  if (!reply) return Acted(std::nullopt);
  // A reply that names no move counts as a pass the client sent, while a missing one stays empty
  // and is told as overruled.
  return Acted(ActionOf(*reply).value_or(Action{Move::Pass}));
}

std::optional<Action> TablePlay::ActionOf(const ClientFrame& reply) const {
  return ReplyAction(table_, setup_.ownSeat, reply);
}

HandScript TablePlay::Acted(const std::optional<Action>& sent) {
  const Action played =
      table_.ActOrFallback(setup_.ownSeat, sent.value_or(table_.Fallback(setup_.ownSeat)));
  // The callback may be unset, and calling an empty std::function throws.
  if ((!sent || !(played == *sent)) && pace_.overruled) pace_.overruled(sent, played);
  return Proceed();
}

void TablePlay::SendFrames(HandScript& script) {
  // Emptying the held frames sends the deal once, ahead of whatever the table made later.
  std::vector<ServerFrame> frames = std::exchange(pending_, {});
  for (ServerFrame& frame : table_.TakeFrames()) frames.push_back(std::move(frame));
  for (const ServerFrame& frame : frames) {
    if (inRow_ == kBurst) Pause(script);
    script.Send(frame);
    ++inRow_;
  }
}

void TablePlay::Pause(HandScript& script) {
  script.Pause(pace_.moveMs);
  inRow_ = 0;
}

}  // namespace testkit
