// The command list's names, by the numbers the server writes.
#include "wire/commands.h"

#include <gtest/gtest.h>

#include <string>

namespace morvast {
namespace {

TEST(CommandName, NamesEveryListedNumberAndNoOther) {
  struct Case {
    std::int16_t number;
    const char* name;
  };
  const Case cases[] = {
      {1, "Deal"},  {3, "SeatName"},   {17, "ScoreSheet"},
      {19, "Chat"}, {24, "KeepAlive"}, {29, "ReconnectReply"},
      {45, "Prop"}, {92, "UserCoins"}, {0, ""},
      {8, ""},      {93, ""},          {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(CommandName(c.number)), c.name) << c.number;
}

}  // namespace
}  // namespace morvast
