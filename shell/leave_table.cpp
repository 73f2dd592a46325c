// Leaving the table.
#include "shell/leave_table.h"

#include <QFile>
#include <span>

#include "extras/props.h"
#include "platform/net/winsock.h"
#include "platform/ui/app.h"
#include "protocol/commands.h"
#include "shell/ground/data.h"
#include "shell/ground/general_waits.h"
#include "shell/main_tick.h"
#include "shell/ground/rings.h"
#include "shell/ground/data.h"
#include "shell/table_controls.h"
#include "table/seat_records.h"

namespace morvast {

namespace {

void StopTimers() {
  SetTimerBongEnabled(false);
  SetTimerKeepAliveEnabled(false);
}

}  // namespace

MsgFrame LeaveFrame() {
  MsgFrame frame;
  frame(frame::kCommandLow) = CmdContinue;
  frame(frame::kSeat) = custom(0).Seat;
  return frame;
}

void SendLeaveTable() {
  const MsgFrame frame = LeaveFrame();
  StopTickJobs();
  StopTimers();
  Table().Winsock1().SendData(std::span<const std::uint8_t>(frame.data(), frame::kSize));
  WaitSeconds(reconnected != 0 ? 0.8f : 0.4f);
  g_bCanRecon = 0;
  Table().CloseSeatChange();
  shufflePending = 0;
  shuffleShown = 0;
}

void ResetToLobby() {
  inHand = 0;
  anNiuPressed(2) = true;
  StopTickJobs();
  zhuangOfferTicks = 0;
  zhuangOffer = 0;
  settleBusy = 0;
  DropHeldCommands();
  StopTimers();
  TableControls& table = Table();
  table.ClearTicker();
  table.Winsock1().Close();  // closes at once: no wait for the state to leave 7
  connecting = 0;
  linkFrameSent = false;
  for (long i = 0; i <= 3; ++i) {
    custom(i).Name.clear();
    custom(i).Seat = 0;
  }
  playerCount = 0;
  tableCleared = 0;
  timeoutCount = 0;
  bossHidden = 0;
  firstReady = -1;
  const QString handRecord = ui::App.Path() + QStringLiteral("/info.vn");
  if (QFile::exists(handRecord)) QFile::remove(handRecord);
  table.MinimiseTable();
  table.ClearForLobby();
  if (Prop_GameDllState > 0) ExitProp(0);
  wealth.Erase();
}

}  // namespace morvast
