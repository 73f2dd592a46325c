// A stay at the demo table walked in process, the client answering only the calls to continue:
// the seating frames in the order the client relies on, every hand from its dealer message to the
// robots' ready marks, never more than 32 frames between two pauses or waits, and the game over
// answering the Ready after the last hand. The table's waits outlast the client's own countdowns.
#include "tools/demo/demo_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "testkit/server/commands.h"
#include "testkit/server/frame.h"
#include "testkit/server/hand_script.h"
#include "testkit/server/hand_start_frames.h"

namespace {

constexpr int kHands = 2;

struct Walked {
  std::vector<int> commands;
  int longestBurst = 0;
  int readies = 0;
};

// Walks the steps, the waits for command 16 answered by the Ready, every other wait by nothing.
void Walk(const testkit::HandScript& script, Walked& walked, int& burst) {
  for (const testkit::HandScript::Step& step : script.Steps()) {
    switch (step.kind) {
      case testkit::HandScript::Step::Kind::Send: {
        const QByteArray bytes = step.frame.Encode();
        walked.commands.push_back(static_cast<std::uint8_t>(bytes.at(3)));
        walked.longestBurst = std::max(walked.longestBurst, ++burst);
        break;
      }
      case testkit::HandScript::Step::Kind::Pause:
        burst = 0;
        break;
      case testkit::HandScript::Step::Kind::Then:
        Walk(step.answer(std::nullopt), walked, burst);
        break;
      case testkit::HandScript::Step::Kind::Wait: {
        burst = 0;
        std::optional<testkit::ClientFrame> reply;
        if (step.command == testkit::kContinueCommand) {
          ++walked.readies;
          reply = testkit::DecodeClientFrame(
              testkit::ServerFrame(testkit::kContinueCommand).Seat(4).Word(3, 1).Encode());
        }
        Walk(step.answer(reply), walked, burst);
        break;
      }
    }
  }
}

TEST(DemoSession, SeatsTheClientPlaysItsHandsAndEndsTheGame) {
  Walked walked;
  int burst = 0;
  Walk(demo::SessionScript("demo", {.seed = 3, .hands = kHands}), walked, burst);
  const std::vector<int> seating{18, 20, 20, 20, 20, 3, 3, 3, 3, 20, 20, 20, 20, 23, 23, 23, 16};
  ASSERT_GE(walked.commands.size(), seating.size());
  EXPECT_EQ(std::vector<int>(walked.commands.begin(), walked.commands.begin() + 17), seating);
  EXPECT_LE(walked.longestBurst, 32);
  EXPECT_EQ(walked.readies, kHands + 1) << "one Ready for each hand and one for the game over";
  EXPECT_EQ(walked.commands.back(), testkit::kGameOverCommand);
  // Each hand: the dealer message, the hand start and the wild tile, the dealer-raise round, the
  // deal; at its end the call to continue and the robots' ready marks.
  int hands = 0;
  for (std::size_t i = seating.size(); i + 4 < walked.commands.size(); ++i) {
    if (walked.commands[i] != testkit::kContinueCommand || walked.commands[i + 1] != 4) continue;
    ++hands;
    EXPECT_EQ(walked.commands[i + 2], 14);
    EXPECT_EQ(walked.commands[i + 3], 26) << "the dealer-raise round before the deal";
  }
  EXPECT_EQ(hands, kHands);
  const std::vector<int> ending{
      9, 9, 9, 9, 17, 17, 17, 17, 16, 23, 23, 23, testkit::kGameOverCommand};
  EXPECT_EQ(std::vector<int>(walked.commands.end() - 13, walked.commands.end()), ending);
}

TEST(DemoPace, TheTableWaitsOutTheClientsOwnCountdowns) {
  // The client's longest answer: the offer's 8 s and the second it runs out in, then a chooser's
  // 4 s and its second; its longest ready countdown: 15 s and its second. Its seconds run up to a
  // quarter late (a hand's first offer comes after the hand start's pictures), and the link adds
  // a second that no time scale shortens.
  constexpr double kAnswerMs = 14000, kReadyMs = 16000, kLate = 1.25, kLinkMs = 1000;
  for (const double scale : {1.0, 2.0, 5.0, 10.0}) {
    EXPECT_GE(demo::AnswerWaitMs(scale), kAnswerMs * kLate / scale + kLinkMs) << scale;
    EXPECT_GE(demo::ReadyWaitMs({.readyWaitSeconds = 1, .timeScale = scale}),
              kReadyMs * kLate / scale + kLinkMs)
        << scale;
    EXPECT_GE(demo::ReadyWaitMs({.readyWaitSeconds = 60, .timeScale = scale}), 60000 / scale)
        << "a longer wait is kept, at " << scale;
    EXPECT_EQ(demo::ReadyWaitMs({.readyWaitSeconds = 0, .timeScale = scale}), 0)
        << "until the Ready comes, at " << scale;
  }
}

}  // namespace
