/*
 * Checks that MORVAST_SEED makes the random numbers repeatable and that they stay in range.
 * Variable and generator belong to the whole process, so each test sets the variable before
 * resetting the generator, and TearDown clears both.
 */
#include "platform/vb/rnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<float> Draw(int count) {
  std::vector<float> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(vb::Rnd());
  return numbers;
}

class RndTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("MORVAST_SEED");
    vb::ResetRandomForTests();
  }
};

TEST_F(RndTest, SeedFromTheEnvironmentRepeatsTheNumbersAndRandomizeKeepsThem) {
  setenv("MORVAST_SEED", "20240611", 1);
  vb::ResetRandomForTests();
  const std::vector<float> first = Draw(50);

  vb::ResetRandomForTests();
  // Randomize must not replace a seed given by the environment.
  vb::Randomize();
  EXPECT_EQ(Draw(50), first);

  setenv("MORVAST_SEED", "7", 1);
  vb::ResetRandomForTests();
  EXPECT_NE(Draw(50), first);
}

TEST_F(RndTest, NumbersLieInTheHalfOpenUnitRange) {
  setenv("MORVAST_SEED", "1", 1);
  vb::ResetRandomForTests();
  for (float value : Draw(100000)) {
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
  }
}

TEST_F(RndTest, AnInvalidSeedIsIgnored) {
  setenv("MORVAST_SEED", "12abc", 1);
  vb::ResetRandomForTests();
  const std::vector<float> first = Draw(20);
  vb::ResetRandomForTests();
  // Without a fixed seed two resets should give different numbers; twenty equal draws by chance
  // are practically impossible.
  EXPECT_NE(Draw(20), first) << "the text was taken as a seed";
}

}  // namespace
