#include "tools/demo/demo_people.h"

#include <cstdio>

#include "tools/demo/demo_seating.h"

namespace demo {
namespace {

constexpr int kStallMs = 30000;
// Four of the client's keep-alive periods of 5 s; like the stall bound, not time-scaled: a client
// on a loaded machine keeps its link without keeping the pace.
constexpr int kLiveLinkMs = 20000;

}  // namespace

testkit::PeopleTableOptions PeopleOptions(const SessionOptions& session) {
  return testkit::PeopleTableOptions{.seed = session.seed,
                                     .moveMs = MoveMs(session.timeScale),
                                     .answerMs = AnswerWaitMs(session.timeScale),
                                     .readyWaitMs = ReadyWaitMs(session),
                                     .stallMs = kStallMs,
                                     .liveLinkMs = kLiveLinkMs,
                                     .localModel = session.localModel,
                                     .robots = RobotLineUp(),
                                     .person = OwnRecord(QByteArray()),
                                     .print = [](const std::string& line) {
                                       std::printf("demo_server: %s\n", line.c_str());
                                       std::fflush(stdout);
                                     }};
}

}  // namespace demo
