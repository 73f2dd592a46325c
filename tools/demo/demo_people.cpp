#include "tools/demo/demo_people.h"

#include <cstdio>

#include "testkit/server/hand_script.h"
#include "tools/demo/demo_seating.h"
#include "tools/demo/time_scale.h"

namespace demo {
namespace {

constexpr int kMoveMs = 1000;
constexpr int kAnswerSlackMs = 2000;  // beyond the offer's seconds, not scaled: the link's lag
constexpr int kStallMs = 30000;

}  // namespace

testkit::PeopleTableOptions PeopleOptions(const SessionOptions& session) {
  return testkit::PeopleTableOptions{
      .seed = session.seed,
      .moveMs = Scaled(kMoveMs, session.timeScale),
      .answerMs = Scaled(testkit::kOfferSeconds * 1000, session.timeScale) + kAnswerSlackMs,
      .readyWaitMs =
          session.readyWaitSeconds == 0
              ? 0
              : Scaled(session.readyWaitSeconds * 1000, session.timeScale) + kAnswerSlackMs,
      .stallMs = kStallMs,
      .localModel = session.localModel,
      .robots = RobotLineUp(),
      .person = OwnRecord(QByteArray()),
      .print = [](const std::string& line) {
        std::printf("demo_server: %s\n", line.c_str());
        std::fflush(stdout);
      }};
}

}  // namespace demo
