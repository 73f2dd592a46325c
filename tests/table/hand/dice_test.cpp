// The dice roll as the player sees it: every paint of the table while the dice are on it, from
// which the rolling frames and the faces of each roll are read.
#include "table/dice.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/ui/surface.h"
#include "platform/vbtime/clock.h"
#include "shell/lobby_link.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

constexpr int kFaceOne = 161;       // ResDice(0): the face showing 1
constexpr int kFirstRolling = 167;  // ResDice(6)

using Shown = std::pair<int, int>;  // the two dice's pictures

// Records the dice of every paint of the table surface while they are shown.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget& surface) { surface.installEventFilter(this); }
  std::vector<Shown> paints;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && MainForm->Sai_Image(0).Visible)
      paints.emplace_back(PictureId(MainForm->Sai_Image(0)), PictureId(MainForm->Sai_Image(1)));
    return false;
  }
};

bool Rolling(const Shown& shown) {
  return shown.first >= kFirstRolling && shown.second >= kFirstRolling;
}

// One roll as it was seen: how many rolling frames, then which faces.
struct Roll {
  int frames;
  Shown faces;
};

std::vector<Roll> Rolls(const std::vector<Shown>& paints) {
  std::vector<Roll> rolls;
  int frames = 0;
  for (const Shown& shown : paints) {
    if (Rolling(shown)) {
      ++frames;
    } else if (frames > 0) {
      rolls.push_back({frames, shown});
      frames = 0;
    }
  }
  return rolls;
}

Shown Faces(int first, int second) { return {kFaceOne + first - 1, kFaceOne + second - 1}; }

class DiceTest : public ::testing::Test {
 protected:
  DiceTest() {
    vbtime::SetTimeScaleForTests(10);
    MainForm->Show();
  }
  Session session;
  PaintRecorder recorder{MainForm->Pic1.ContainerSurface()};
};

TEST_F(DiceTest, EachRollShowsItsPairAfterRollingFrames) {
  const struct {
    const char* name;
    std::array<std::int16_t, 4> values;
    std::int16_t rolls;
    std::vector<Shown> faces;
  } cases[] = {
      {"two rolls: a 0 shows as 1", {0, 3, 4, 2}, 2, {Faces(1, 3), Faces(4, 2)}},
      {"one roll shows only the first pair", {6, 5, 1, 1}, 1, {Faces(6, 5)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.paints.clear();
    for (long k = 0; k <= 3; ++k) dice(k) = c.values.at(static_cast<std::size_t>(k));
    RollDice(dice, c.rolls);
    std::vector<Shown> faces;
    for (const Roll& roll : Rolls(recorder.paints)) faces.push_back(roll.faces);
    EXPECT_EQ(faces, c.faces);
    EXPECT_FALSE(MainForm->Sai_Image(0).Visible);
    EXPECT_FALSE(MainForm->Sai_Image(1).Visible);
  }
  EXPECT_EQ(dice(0), 6);
  RollDice(dice, 1);
  EXPECT_EQ(MainForm->Sai_Image(0).Left, 400);
  EXPECT_EQ(MainForm->Sai_Image(1).Left, 560);
  EXPECT_EQ(MainForm->Sai_Image(1).Top, 344);
}

TEST_F(DiceTest, WritesEveryDieBackAsOneToSix) {
  dice(0) = 0;
  dice(1) = 7;
  dice(2) = 3;
  dice(3) = 255;
  RollDice(dice, 1);
  EXPECT_EQ(dice(0), 1);
  EXPECT_EQ(dice(1), 6);
  EXPECT_EQ(dice(2), 3);
  EXPECT_EQ(dice(3), 6);
}

// Frames 2 ms apart are more than the screen shows: the table paints at most one of a few, and
// the count of frames comes from the draw itself.
TEST_F(DiceTest, EveryRollRollsBeforeItsFacesAndNeverMoreThan25Frames) {
  dice.Fill(2);
  RollDice(dice, 2);
  const std::vector<Roll> rolls = Rolls(recorder.paints);
  ASSERT_EQ(rolls.size(), 2u);
  for (const Roll& roll : rolls) {
    EXPECT_GE(roll.frames, 1);
    EXPECT_LE(roll.frames, 25);
  }
}

TEST(RollingFrameCount, Is21To25AndTakesEveryValue) {
  std::set<int> seen;
  for (int roll = 0; roll < 500; ++roll) seen.insert(RollingFrameCount());
  EXPECT_EQ(seen, (std::set<int>{21, 22, 23, 24, 25}));
}

TEST_F(DiceTest, StopsAndHidesTheDiceWhenTheTableIsLeftDuringTheRoll) {
  dice.Fill(3);
  QTimer::singleShot(0, [] { subwndproc(1, LM_LEAVE, 0, 0); });
  RollDice(dice, 2);
  EXPECT_TRUE(Rolls(recorder.paints).empty()) << "no faces after the leave";
  EXPECT_FALSE(MainForm->Sai_Image(0).Visible);
}

TEST(ClampDie, TakesEveryByteIntoOneToSix) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {6, 6}, {7, 6}, {200, 6}, {255, 6}, {-3, 1}};
  for (const auto& [value, die] : cases) EXPECT_EQ(ClampDie(value), die) << value;
}

}  // namespace
}  // namespace morvast::testing
