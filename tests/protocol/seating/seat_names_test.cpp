// The name batch of command 3 read and dispatched as the tick does: the own seat found among the
// four names gives every place its seat code and account.
#include <gtest/gtest.h>

#include <array>

#include "ground/data.h"
#include "ground/keep_alive_timer.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "table/between_hands.h"
#include "table/seat_records.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/commands.h"

namespace morvast::testing {
namespace {

// Builds name frames, delivers them one by one and checks what the batch leaves in the four seat
// records. The first three frames only store names and count in ID_num; the fourth looks for the
// own account, taken from the name in custom(0), and reseats all places or none. Each test starts
// from the seats of an earlier batch, so a batch that assigns nothing can be told from one that
// does.
MsgFrame NameFrame(std::uint8_t seat, const QByteArray& account) {
  MsgFrame frame = ServerFrame(CmdSeatName, seat);
  for (qsizetype i = 0; i < account.size(); ++i)
    frame(frame::kSeatName + i) = static_cast<std::uint8_t>(account[i]);
  return frame;
}

struct Place {
  std::uint8_t seat;
  const char* name;
};
using Places = std::array<Place, 4>;

// Both fields are compared at all four places, so a half-finished reseating shows.
void ExpectSeats(const Places& expected) {
  for (long pos = 0; pos <= 3; ++pos) {
    SCOPED_TRACE(pos);
    const Place& place = expected[static_cast<std::size_t>(pos)];
    EXPECT_EQ(custom(pos).Seat, place.seat);
    EXPECT_EQ(custom(pos).Name, QString::fromLatin1(place.name));
  }
}

class SeatNames : public ::testing::Test {
 protected:
  SeatNames() { SeatEarlier(); }
  // The seats of an earlier batch, no names stored, no frame counted.
  static void SeatEarlier() {
    // These codes follow the table's order, halving from place to place and wrapping from 1 to 8.
    // The own seat's 2 differs from what the matching cases expect, 4 and 8.
    const Places before = {{{2, "w"}, {1, "x"}, {8, "y"}, {4, "z"}}};
    for (long pos = 0; pos <= 3; ++pos) {
      custom(pos).Seat = before[static_cast<std::size_t>(pos)].seat;
      custom(pos).Name = before[static_cast<std::size_t>(pos)].name;
    }
    seatNames.Erase();
    ID_num = 0;
    SetTimerKeepAliveEnabled(true);
  }
  Session session;
};

// From the own code the others follow by halving: 4 gives 2, 1, 8, and 8 gives 4, 2, 1. Of two
// matching seats the later one in the order 1, 2, 4, 8 wins. Without a match, and with an empty
// own account even if a seat is empty too, the old seats stay; the count still returns to 0 and
// seatDrawPending is set.
TEST_F(SeatNames, TheFourthNameAssignsEveryPlaceFromTheOwnSeat) {
  const struct {
    const char* name;
    const char* own;
    std::array<const char*, 4> names;  // by seat code 1, 2, 4, 8
    Places after;
  } cases[] = {
      {"own account at seat code 4",
       "me",
       {"ann", "bob", "me", "dan"},
       {{{4, "me"}, {2, "bob"}, {1, "ann"}, {8, "dan"}}}},
      {"two seats with the own account: the higher index",
       "me",
       {"me", "bob", "cy", "me"},
       {{{8, "me"}, {4, "cy"}, {2, "bob"}, {1, "me"}}}},
      {"no seat with the own account",
       "me",
       {"ann", "bob", "cy", "dan"},
       {{{2, "me"}, {1, "x"}, {8, "y"}, {4, "z"}}}},
      {"an empty own account and an empty seat",
       "",
       {"ann", "", "cy", "dan"},
       {{{2, ""}, {1, "x"}, {8, "y"}, {4, "z"}}}},
  };
  const std::uint8_t codes[] = {1, 2, 4, 8};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SeatEarlier();
    // This has to follow SeatEarlier, which writes its own name into place 0.
    custom(0).Name = c.own;
    for (int i = 0; i < 3; ++i) Deliver(NameFrame(codes[i], c.names[static_cast<std::size_t>(i)]));
    EXPECT_EQ(custom(0).Seat, 2) << "frames one to three assign nothing";
    EXPECT_EQ(ID_num, 3);
    Deliver(NameFrame(8, c.names[3]));
    ExpectSeats(c.after);
    EXPECT_EQ(ID_num, 0);
    EXPECT_EQ(seatDrawPending, -1);
  }
}

// The first frame alone must do all the clearing, so it is checked before the rest are sent.
// zuoZhuangPos goes to 4, one past the last place. The Ready button stays unpressed until the
// fourth name.
TEST_F(SeatNames, EveryNameFrameStopsTheKeepAliveAndTheFourthLatchesReady) {
  anNiuPressed(2) = false;
  zuoZhuangPos = 2;
  zhuangOffer = 1;
  between_hands::ShuffleAnnounced();
  MainForm->LblShuffle.Visible = true;
  Deliver(NameFrame(1, "ann"));
  EXPECT_FALSE(TimerKeepAliveEnabled());
  EXPECT_EQ(zuoZhuangPos, 4);
  EXPECT_EQ(zhuangOffer, 0);
  EXPECT_EQ(seatShuffle, 0);
  EXPECT_FALSE(MainForm->LblShuffle.Visible());
  EXPECT_FALSE(anNiuPressed(2));
  for (std::uint8_t seat : {2, 4, 8}) Deliver(NameFrame(seat, "x"));
  EXPECT_TRUE(anNiuPressed(2));
  EXPECT_EQ(PictureId(MainForm->AnNiu(2)), ResButton(6).toInt());
}

// Place 0 is the own seat and is not cleared. The check after three names shows that the calls
// wait for the full batch.
TEST_F(SeatNames, TheRunningPluginClearsTheOtherPlacesAtTheFourthName) {
  session.RunPlugin();
  for (std::uint8_t seat : {1, 2, 4}) Deliver(NameFrame(seat, "x"));
  EXPECT_FALSE(session.prop.calls.join(' ').contains("ClearUser"));
  Deliver(NameFrame(8, "x"));
  EXPECT_EQ(session.prop.calls.filter("ClearUser"),
            (QStringList{"ClearUser 1", "ClearUser 2", "ClearUser 3"}));
}

}  // namespace
}  // namespace morvast::testing
