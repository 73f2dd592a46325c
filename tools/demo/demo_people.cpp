#include "tools/demo/demo_people.h"

#include <cstdio>

#include "tools/demo/demo_seating.h"
#include "tools/demo/time_scale.h"

namespace demo {
namespace {

constexpr int kStallMs = 30000;
// Four of the client's keep-alive periods (5 s, time-scaled as the client's).
constexpr int kLiveLinkMs = 20000;

}  // namespace

testkit::PeopleTableOptions PeopleOptions(const SessionOptions& session) {
  return testkit::PeopleTableOptions{.seed = session.seed,
                                     .moveMs = MoveMs(session.timeScale),
                                     .answerMs = AnswerWaitMs(session.timeScale),
                                     .readyWaitMs = ReadyWaitMs(session),
                                     .stallMs = kStallMs,
                                     .liveLinkMs = Scaled(kLiveLinkMs, session.timeScale),
                                     .localModel = session.localModel,
                                     .robots = RobotLineUp(),
                                     .person = OwnRecord(QByteArray()),
                                     .print = [](const std::string& line) {
                                       std::printf("demo_server: %s\n", line.c_str());
                                       std::fflush(stdout);
                                     }};
}

}  // namespace demo
