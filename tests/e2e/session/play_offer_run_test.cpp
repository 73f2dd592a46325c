// Offers to the own seat as the whole program shows them: the claim buttons each offer lights and
// the ones it leaves dark, the answer countdown, another seat's offer, and the discard an offer
// asks of a hand of 3n + 2 tiles.
#include <QJsonArray>

#include "testkit/server/play_frames.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

using testkit::OfferFrame;

TEST_F(PlayRun, AnOfferLightsItsButtonsAndStartsTheCountdown) {
  // Time at its own pace: the dump of each offer is read before its countdown's first second.
  SeatTable(QStringLiteral("1"));
  if (HasFatalFailure()) return;
  QJsonObject dump = StartAndDeal();
  const struct {
    const char* name;
    std::uint8_t mask;
    std::uint8_t seconds;
    bool enabled[5];  // chi, peng, kong, win, pass
    int pictures[5];  // chi has no offered picture: 0 keeps the one it has
    int gangKind;
    int countDown;
  } cases[] = {
      {"pass, peng, win",
       1 + 8 + 128,
       0,
       {false, true, false, true, true},
       {0, 145, 147, 151, 154},
       0,
       8},
      {"two kongs and pass",
       32 + 64 + 1,
       1,
       {false, false, true, false, true},
       {0, 144, 148, 150, 154},
       97,
       8},
      {"chi and bit 2",
       4 + 2,
       15,
       {true, false, false, false, false},
       {0, 144, 147, 150, 153},
       97,
       15},
  };
  const int chiPicture = MainControl(dump, "Operation", 0).value("picture").toInt();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dump = Send(OfferFrame(kOwn, c.mask, c.seconds));
    for (int k = 0; k <= 4; ++k) {
      const QJsonObject button = MainControl(dump, "Operation", k);
      EXPECT_TRUE(button.value("visible").toBool()) << k;
      EXPECT_EQ(button.value("enabled").toBool(), c.enabled[k]) << k;
      EXPECT_EQ(button.value("picture").toInt(), k == 0 ? chiPicture : c.pictures[k]) << k;
      EXPECT_EQ(HandList(dump, "operationFlags").at(k), c.enabled[k] ? 2 : 0) << k;
    }
    EXPECT_EQ(HandValue(dump, "gangKind"), c.gangKind);
    EXPECT_EQ(HandValue(dump, "countDown"), c.countDown);
    EXPECT_EQ(MainControl(dump, "Number").value("caption").toString(),
              QString::number(c.countDown));
    EXPECT_EQ(MainControl(dump, "Number").value("ForeColor").toInt(), 65280);
    EXPECT_TRUE(MainControl(dump, "Number").value("visible").toBool());
    EXPECT_TRUE(MainControl(dump, "Time_Img").value("visible").toBool());
    EXPECT_EQ(HandValue(dump, "mayDiscard"), 0) << "12 tiles";
  }

  // Another seat's offer: acted on, it would light peng and win and restart the clock at 30.
  const QJsonObject before = dump;
  dump = Send(OfferFrame(kLeft, 8 + 128, 30));
  for (int k = 0; k <= 4; ++k)
    EXPECT_EQ(MainControl(dump, "Operation", k), MainControl(before, "Operation", k)) << k;
  EXPECT_LE(HandValue(dump, "countDown"), 15) << "the clock runs on";

  SendAll({testkit::DrawFrame(kOwn, 0x11), testkit::DrawFrame(kOwn, 0x12)});
  dump = Send(OfferFrame(kOwn, 1, 5));
  EXPECT_EQ(HandValue(dump, "mayDiscard"), -1) << "14 tiles";
  EXPECT_EQ(HandValue(dump, "countDown"), 5);
}

}  // namespace
}  // namespace e2e
