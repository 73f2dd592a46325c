// The demo table's dealer-raise round.
#include "tools/demo/demo_dealer_raise.h"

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
  return answer && (answer->words[3] & 0xFF) == kYes;
}

void Report(const char* offer, bool yes) {
  std::printf("demo_server: the client answers the %s offer: %s\n", offer, yes ? "yes" : "no");
  std::fflush(stdout);
}

class Round {
 public:
  explicit Round(const testkit::HandPlan& plan) : plan_(plan) {
    for (std::uint8_t seat = 1; seat <= 8; seat <<= 1)
      if (seat != plan.ownSeat && seat != plan.dealer) pullers_.push_back(seat);
  }

  HandScript Script() const { return plan_.ownSeat == plan_.dealer ? OwnSit() : OwnPull(); }

 private:
  // The robots' first answers: the first pulls, the others do not.
  HandScript RobotPulls() const {
    HandScript script;
    for (std::size_t i = 0; i < pullers_.size(); ++i)
      script.Pause(plan_.stepMs).Send(testkit::LaZhuangDoneFrame(pullers_[i], i == 0));
    return script;
  }

  using Announcement = testkit::ServerFrame (*)(std::uint8_t seat, bool yes);
  using Then = std::function<HandScript(bool yes)>;

  // The client asked; its answer, or its refusal, announced, then the steps `then` gives.
  HandScript AskClient(const testkit::ServerFrame& ask, const char* offer, Announcement done,
                       Then then = {}) const {
    const std::uint8_t own = plan_.ownSeat;
    HandScript script;
    script.Send(ask).Wait(testkit::kLaZhuangCommand, plan_.answerMs, [=](const auto& answer) {
      const bool yes = Yes(answer);
      Report(offer, yes);
      HandScript next;
      next.Send(done(own, yes));
      if (then) next.Append(then(yes));
      return next;
    });
    return script;
  }

  HandScript OwnPull() const {
    const Round round = *this;
    return AskClient(testkit::LaZhuangAskFrame(plan_.ownSeat), "拉庄", testkit::LaZhuangDoneFrame,
                     [round](bool pulled) {
                       HandScript next = round.RobotPulls();
                       next.Pause(round.plan_.stepMs)
                           .Send(testkit::ZuoZhuangDoneFrame(round.plan_.dealer, true));
                       if (!pulled) return next;
                       return next.Pause(round.plan_.stepMs)
                           .Append(round.AskClient(testkit::LaZhuangAskFrame(round.plan_.ownSeat),
                                                   "再拉一下", testkit::LaZhuangDoneFrame));
                     });
  }

  HandScript OwnSit() const {
    HandScript script = RobotPulls();
    return script.Pause(plan_.stepMs)
        .Append(AskClient(testkit::ZuoZhuangAskFrame(plan_.ownSeat), "坐庄",
                          testkit::ZuoZhuangDoneFrame));
  }

  testkit::HandPlan plan_;
  std::vector<std::uint8_t> pullers_;  // the robots that may pull
};

void CopyStep(HandScript& to, const HandScript::Step& step) {
  switch (step.kind) {
    case HandScript::Step::Kind::Send:
      to.Send(step.frame);
      return;
    case HandScript::Step::Kind::Pause:
      to.Pause(step.ms);
      return;
    case HandScript::Step::Kind::Wait:
      to.Wait(step.command, step.ms, step.answer);
      return;
  }
}

bool IsDeal(const HandScript::Step& step) {
  return step.kind == HandScript::Step::Kind::Send &&
         step.frame.Encode().at(3) == testkit::kDealCommand;
}

}  // namespace

HandScript WithDealerRaise(const HandScript& hand, const testkit::HandPlan& plan) {
  HandScript script;
  bool placed = false;
  for (const HandScript::Step& step : hand.Steps()) {
    if (!placed && IsDeal(step)) {
      script.Append(Round(plan).Script()).Pause(plan.stepMs);
      placed = true;
    }
    CopyStep(script, step);
  }
  if (!placed) script.Append(Round(plan).Script());
  return script;
}

}  // namespace demo
