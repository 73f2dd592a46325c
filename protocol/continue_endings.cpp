// The hand-over's players who left and players short of coins.
#include "protocol/continue_endings.h"

#include <QStringList>

#include "extras/dialogs/game_over_dialog.h"
#include "ground/data.h"
#include "ground/general.h"
#include "ground/keep_alive_timer.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "platform/net/winsock.h"
#include "play/sheets/hand_end.h"
#include "play/toolbar/toolbar.h"
#include "protocol/players_leaving.h"
#include "table/between_hands.h"
#include "table/seat_pos.h"
#include "table/seat_records.h"
#include "table/wealth_label.h"

namespace morvast {

namespace {

// The four seat codes 1, 2, 4 and 8 together; 15 minus a mask of seats gives the seats missing
// from it, for example 15 - 13 = 2.
constexpr std::uint8_t kAllSeats = 15;

// How the leavers are named: after a full round they left, before it they ran away.
struct LeaveWording {
  QString start, ticker, dialog;
};
const LeaveWording kAfterFullRound{QStringLiteral("玩家"), QStringLiteral("退出了游戏！ "),
                                   QStringLiteral("退出了游戏！游戏结束！")};
const LeaveWording kBeforeFullRound{QStringLiteral("一圈未打完，玩家"),
                                    QStringLiteral("逃跑，已被扣分！ "),
                                    QStringLiteral("逃跑，已被扣分，游戏结束！")};

// The nicknames of the seats in `mask`, in the order 1, 2, 4, 8, leaving out the code `skipped`.
QStringList NickNamesOf(std::uint8_t mask, std::uint8_t skipped = 0) {
  QStringList names;
  // Shifting 8 gives 16, which ends the loop. The default `skipped` of 0 leaves nobody out,
  // because `bit` is never 0.
  for (std::uint8_t bit = 1; bit <= 8; bit = static_cast<std::uint8_t>(bit << 1)) {
    if ((mask & bit) != 0 && bit != skipped) names << players(RelPosOf(bit)).NickName;
  }
  return names;
}

bool OwnSeatIsHighestLeaver(std::uint8_t leavers) {
  // Without a valid own seat code nothing matches. With leavers 6 (seats 2 and 4) only the own
  // seat 4 passes; an own seat 2 goes on to the ticker and dialog.
  return IsSeatCode(custom(0).Seat) && BitValue(BitIndex(leavers)) == custom(0).Seat;
}

QString NoCoinsDialogText(const QStringList& others, bool changeRoom) {
  const QString own = changeRoom ? QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！")
                                 : QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！");
  // Nobody else is short, so the sentence addresses the own player alone, without the leading list
  // of names.
  if (others.isEmpty()) return own;
  return QStringLiteral("玩家") + others.join(QStringLiteral("，")) + QStringLiteral("以及") + own;
}

// The own player is short: the game is over for it and nothing more reaches the server.
void EndForNoCoins(const CmdInfo& info, const QStringList& others) {
  // value(1) is a mask too: the own bit set means another room would do, clear means the allowance
  // is suggested.
  const bool changeRoom = (info.value(1) & custom(0).Seat) != 0;
  frmOtherExit->Label1.Caption = NoCoinsDialogText(others, changeRoom);
  hand_end::AskPropExit();
  ShowGameOver();
  // The pending login, the permission to reconnect and the link watch are dropped before the
  // socket closes, so that nothing is left armed to bring the connection back.
  loginPending = false;
  g_bCanRecon = 0;
  linkWatch = false;
  Winsock1().Close();
  readyCountOn = false;
  // Position 0 is the own seat, so 1 to 3 empties only the other seats.
  for (std::int16_t pos = 1; pos <= 3; ++pos) {
    between_hands::PlayersLeft();
    MainForm->Sysmsg(0).Clear();
    EmptyOtherSeat(pos, ClearCash::Keep, ShowWealthAfterNoCoins);
  }
  SetTimerKeepAliveEnabled(false);
}

}  // namespace

void OnContinueUserLeft(const CmdInfo& info) {
  // A full mask means nobody left; going on would look for the highest bit of 0 and announce an
  // empty list of names.
  if (info.Seat == kAllSeats) return;
  const auto leavers = static_cast<std::uint8_t>(kAllSeats - info.Seat);
  // This comes before any text is built, because for the highest leaver the own stay ends here and
  // the announcement below is meant for those who remain.
  if (OwnSeatIsHighestLeaver(leavers)) EndOwnStay();
  between_hands::PlayersLeft();
  // OnContinueAsk sets roundDone to -1 when a full round has been played, which selects the milder
  // wording.
  const LeaveWording& words = roundDone != 0 ? kAfterFullRound : kBeforeFullRound;
  const QString text = words.start + NickNamesOf(leavers).join(QStringLiteral("、"));
  MainForm->Sysmsg(0).AddItem(text + words.ticker + TimeOfDayText());
  frmOtherExit->Label1.Caption = text + words.dialog;
  ShowGameOver();
}

void OnContinueNoCoins(const CmdInfo& info) {
  inHand = 0;
  CloseSeatChangeScreen(ShuffleTimer::RunsOn);
  const auto shortMask = static_cast<std::uint8_t>(kAllSeats - info.Seat);
  // The own seat is left out here because it is named by its account at the end of the ticker
  // line, and the dialog addresses it as "您".
  const QStringList others = NickNamesOf(shortMask, custom(0).Seat);
  const bool ownShort = (shortMask & custom(0).Seat) != 0;
  QStringList named = others;
  if (ownShort) named << custom(0).Name;
  MainForm->Sysmsg(0).Clear();
  MainForm->Sysmsg(0).AddItem(QStringLiteral("玩家") + named.join(QStringLiteral("，")) +
                              QStringLiteral("金币不够，退出游戏！"));
  // It gets `others` and not `named`: the dialog adds its own clause for the own player, who would
  // otherwise be mentioned twice.
  if (ownShort) EndForNoCoins(info, others);
  readyCountOn = false;
  inHand = 0;
  between_hands::PlayersLeft();
}

}  // namespace morvast
