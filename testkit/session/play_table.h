// A table ready for a hand at one of the two scales, the own account at seat code 4 (seats 4, 2,
// 1, 8 by RelPos), the seat records fresh and the walls laid out, with the fakes of an in-process
// session.
#pragma once

#include "platform/ui/image.h"
#include "testkit/session/session.h"

namespace morvast::testing {

struct Box {
  double left, top, width, height;
  bool operator==(const Box&) const = default;
};
void PrintTo(const Box& b, std::ostream* out);
Box BoxOf(const ui::Image& image);

// The own account logged in at seat code 4: seats 4, 2, 1, 8 by RelPos.
void SeatAtCodeFour();

inline constexpr float kFullTable = 1.0f;
inline constexpr float kSmallTable = 600.0f / 768.0f;

// Sets the scale before the session lays the table out.
struct TableScale {
  explicit TableScale(float scale);
};

class PlayTable {
 public:
  explicit PlayTable(float scale = kFullTable);

 private:
  TableScale scale_;

 public:
  Session session;
};

ui::Image& Tile(int place);

}  // namespace morvast::testing
