// The demo table's dealer-raise round.
#include "tools/demo/demo_dealer_raise.h"

#include <bit>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "testkit/server/dealer_raise_frames.h"
#include "testkit/server/play_frames.h"

namespace demo {

namespace {

using testkit::HandScript;

constexpr std::uint8_t kYes = 1;

// The client's answer says yes.
bool Yes(const std::optional<testkit::ClientFrame>& answer) {
  // No answer counts as a no, and only the low byte of the word is compared.
  return answer && (answer->words[3] & 0xFF) == kYes;
}

void Report(const char* offer, bool yes) {
  std::printf("demo_server: the client answers the %s offer: %s\n", offer, yes ? "yes" : "no");
  std::fflush(stdout);
}

// Builds the round as a script of steps. Copies of a Round share one level table through the
// pointer, so answers handled later write to the same levels.
class Round {
 public:
  Round(const testkit::HandPlan& plan, std::shared_ptr<testkit::PullLevels> levels)
      : plan_(plan), levels_(std::move(levels)) {
    // Seat codes are single bits: 1, 2, 4, 8. With own seat 4 and dealer 1 the pullers are 2 and
    // 8; when the client deals, three robots remain.
    for (std::uint8_t seat = 1; seat <= 8; seat <<= 1)
      if (seat != plan.ownSeat && seat != plan.dealer) pullers_.push_back(seat);
  }

  HandScript Script() const { return plan_.ownSeat == plan_.dealer ? OwnSit() : OwnPull(); }

 private:
  // The robots' first answers: the first pulls, the others do not.
  HandScript RobotPulls() const {
    HandScript script;
    for (std::size_t i = 0; i < pullers_.size(); ++i)
      script.Pause(plan_.stepMs).Send(Pull(pullers_[i], i == 0));
    return script;
  }

  // The announcements, with the level each gives the seat.
  testkit::ServerFrame Pull(std::uint8_t seat, bool yes) const {
    // The level changes when the frame is built, not when it is sent, so it can run ahead of the
    // pauses queued before it.
    int& level = Level(seat);
    // A first yes turns 0 into 1 and a second turns 1 into 2; a no leaves the level alone.
    if (yes) level = level == 1 ? 2 : 1;
    return testkit::LaZhuangDoneFrame(seat, yes);
  }
  testkit::ServerFrame Sit(std::uint8_t seat, bool yes) const {
    if (yes) Level(seat) = testkit::kSat;
    return testkit::ZuoZhuangDoneFrame(seat, yes);
  }
  int& Level(std::uint8_t seat) const {
    return levels_->at(static_cast<std::size_t>(std::countr_zero(seat)));
  }

  using Announcement = testkit::ServerFrame (Round::*)(std::uint8_t seat, bool yes) const;
  using Then = std::function<HandScript(bool yes)>;

  // The client asked; its answer, or its refusal, announced, then the steps `then` gives.
  HandScript AskClient(const testkit::ServerFrame& ask, const char* offer, Announcement done,
                       Then then = {}) const {
    const std::uint8_t own = plan_.ownSeat;
    // The callback can run after this object is gone, so it holds a copy of the Round; naming a
    // member in it directly would capture `this` instead.
    const Round round = *this;
    HandScript script;
    script.Send(ask).Wait(testkit::kLaZhuangCommand, plan_.answerMs, [=](const auto& answer) {
      const bool yes = Yes(answer);
      Report(offer, yes);
      HandScript next;
      next.Send((round.*done)(own, yes));
      if (then) next.Append(then(yes));
      return next;
    });
    return script;
  }

  // The later steps are built inside the answer's callback, since the first answer decides whether
  // a second question follows. Two yeses take the own level from 0 to 2.
  HandScript OwnPull() const {
    const Round round = *this;
    return AskClient(testkit::LaZhuangAskFrame(plan_.ownSeat), "拉庄", &Round::Pull,
                     [round](bool pulled) {
                       HandScript next = round.RobotPulls();
                       next.Pause(round.plan_.stepMs).Send(round.Sit(round.plan_.dealer, true));
                       if (!pulled) return next;
                       return next.Pause(round.plan_.stepMs)
                           .Append(round.AskClient(testkit::LaZhuangAskFrame(round.plan_.ownSeat),
                                                   "再拉一下", &Round::Pull));
                     });
  }

  // The robots' pulls do not depend on the client's answer, so they are built up front and no
  // follow-up is passed to AskClient.
  HandScript OwnSit() const {
    HandScript script = RobotPulls();
    return script.Pause(plan_.stepMs)
        .Append(AskClient(testkit::ZuoZhuangAskFrame(plan_.ownSeat), "坐庄", &Round::Sit));
  }

  testkit::HandPlan plan_;
  std::shared_ptr<testkit::PullLevels> levels_;
  std::vector<std::uint8_t> pullers_;  // the robots that may pull
};

}  // namespace

HandScript DealerRaiseRound(const testkit::HandPlan& plan,
                            std::shared_ptr<testkit::PullLevels> levels) {
  return Round(plan, std::move(levels)).Script();
}

}  // namespace demo
