// The seats' voices: the voice sets of a line-up and the clip files.
#include "table/seat_voices.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>

#include "ground/sound.h"
#include "platform/vb/rnd.h"
#include "wire/player_records.h"

namespace morvast {
namespace {

// Checks how AssignVoices gives the seated players their voice codes and how VoiceClip builds a
// file name from them. Seed fixes the random draw, Seat fills the global players with known codes,
// and the assertions read the players and the used flags afterwards. The destructor removes the
// seed variable and resets the generator, so later tests do not inherit the sequence.
class Voices : public ::testing::Test {
 protected:
  ~Voices() override {
    qunsetenv("MORVAST_SEED");
    vb::ResetRandomForTests();
  }
  static void Seat(std::initializer_list<std::uint8_t> sexes) {
    long pos = 0;
    for (std::uint8_t sex : sexes) {
      players(pos) = UserInfo{};
      players(pos).Sex = sex;
      // The codes 55 and 77 are not among those AssignVoices is expected to give, so finding them
      // later shows that a player was left alone.
      players(pos).Dialect = QStringLiteral("55");
      players(pos).VoiceSet = QStringLiteral("77");
      ++pos;
    }
  }
  static void Seed(int seed) {
    // The variable is set before the reset, so that the generator can start again from the new
    // seed.
    qputenv("MORVAST_SEED", QByteArray::number(seed));
    vb::ResetRandomForTests();
  }
  static QStringList Sets(std::initializer_list<long> positions) {
    QStringList sets;
    for (long pos : positions) sets << players(pos).VoiceSet;
    // Sorting makes the comparison independent of which seat drew which set.
    sets.sort();
    return sets;
  }
};

TEST_F(Voices, FourMenGetEverySetOnce) {
  for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(seed);
    Seed(seed);
    Seat({1, 1, 1, 1});
    AssignVoices();
    EXPECT_EQ(Sets({0, 1, 2, 3}), (QStringList{"10", "20", "30", "40"}));
    for (const UserInfo& player : players) {
      EXPECT_EQ(player.Dialect, QStringLiteral("27"));
      EXPECT_EQ(player.VoiceDigit, 3);
    }
    // A used set is marked -1, the Visual Basic value for true. Four men use up all the men's sets
    // and must leave the women's flags at 0.
    for (std::int16_t flag : manVoiceUsed) EXPECT_EQ(flag, -1);
    for (std::int16_t flag : womanVoiceUsed) EXPECT_EQ(flag, 0);
  }
}

TEST_F(Voices, EachSexDrawsApartAndAnotherSexKeepsTheFramesCodes) {
  for (int seed : {11, 12, 13, 14}) {
    SCOPED_TRACE(seed);
    Seed(seed);
    Seat({1, 0, 2, 0});
    players(3) = UserInfo{};  // an empty position counts as female
    AssignVoices();
    EXPECT_EQ(players(0).Dialect, QStringLiteral("27"));
    EXPECT_EQ(players(0).VoiceDigit, 3);
    EXPECT_EQ(players(2).Dialect, QStringLiteral("55"));
    EXPECT_EQ(players(2).VoiceSet, QStringLiteral("77"));
    // Sex 2 keeps its dialect and set but still gets a voice digit, the same 3 as a man.
    EXPECT_EQ(players(2).VoiceDigit, 3);
    EXPECT_NE(players(1).VoiceSet, players(3).VoiceSet) << "the two women";
    EXPECT_EQ(players(1).VoiceDigit, 2);
    EXPECT_EQ(players(3).VoiceDigit, 2);
    EXPECT_EQ(players(3).Dialect, QStringLiteral("27"));
  }
}

// The name is v, dialect, set, sex, digit and clip: 27, 30, 1, 3 and 1.wav make v2730131.wav. A
// code with a character other than an ASCII letter or digit gives an empty name.
TEST(VoiceClip, BuildsTheNameFromTheCodesAndRefusesOthers) {
  voicePath = QStringLiteral("/app/../common/morvast/");
  const struct {
    const char* name;
    QString dialect, set;
    std::uint8_t sex, digit;
    QString file;
  } cases[] = {
      {"assigned", "27", "30", 1, 3, "/app/../common/morvast/v2730131.wav"},
      {"female", "27", "10", 0, 2, "/app/../common/morvast/v2710021.wav"},
      {"the frame's codes", "Ab9", "x", 2, 3, "/app/../common/morvast/vAb9x231.wav"},
      {"a path in the dialect", "../", "10", 1, 3, ""},
      {"a space in the set", "27", "1 0", 1, 3, ""},
      {"a Chinese set", "27", "十", 1, 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    players(2) = UserInfo{};
    players(2).Dialect = c.dialect;
    players(2).VoiceSet = c.set;
    players(2).Sex = c.sex;
    players(2).VoiceDigit = c.digit;
    EXPECT_EQ(VoiceClip(2, QStringLiteral("1.wav")), c.file);
  }
}

}  // namespace
}  // namespace morvast
