// The demo tables' players: every region tag is a place, never a wind, and fits its field.
#include "tools/demo/demo_seating.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The four winds in GBK: 东 南 西 北.
constexpr std::array<const char*, 4> kWinds{"\xB6\xAB", "\xC4\xCF", "\xCE\xF7", "\xB1\xB1"};
constexpr qsizetype kAreaBytes = 24;

bool NamesAWind(const QByteArray& area) {
  for (qsizetype k = 0; k + 1 < area.size(); k += 2) {
    for (const char* wind : kWinds)
      if (area.mid(k, 2) == wind) return true;
  }
  return false;
}

TEST(DemoSeating, EveryRegionTagIsAPlaceAndNoWind) {
  const testkit::LineUp robots = demo::RobotLineUp();
  const struct {
    std::string who;
    testkit::PlayerRecord record;
  } cases[] = {
      {"a person", demo::OwnRecord("ann")}, {"the robot of seat 1", robots[0]},
      {"the robot of seat 2", robots[1]},   {"the robot of seat 4", robots[2]},
      {"the robot of seat 8", robots[3]},
  };
  for (const auto& c : cases) {
    const QByteArray& area = c.record.area;
    EXPECT_FALSE(area.isEmpty()) << c.who;
    EXPECT_LE(area.size(), kAreaBytes) << c.who;
    EXPECT_EQ(area.size() % 2, 0) << c.who << ": whole characters";
    EXPECT_FALSE(NamesAWind(area)) << c.who;
  }
  for (std::size_t i = 0; i < robots.size(); ++i) {
    for (std::size_t k = i + 1; k < robots.size(); ++k)
      EXPECT_NE(robots[i].area, robots[k].area) << "robots " << i << " and " << k;
  }
}

}  // namespace
