// Choosing the handler by command number, and the dispatcher's error exit.
#include "protocol/dispatcher.h"

#include "extras/props/props.h"
#include "platform/vb/end_program.h"
#include "play/model/save_info.h"
#include "protocol/continue_handler.h"
#include "protocol/dealer_raise.h"
#include "protocol/frame_reader.h"
#include "protocol/hand_start.h"
#include "protocol/login_replies.h"
#include "protocol/offer.h"
#include "protocol/play_commands.h"
#include "protocol/players_leaving.h"
#include "protocol/seating_handlers.h"
#include "protocol/settlement_handlers.h"
#include "protocol/table_restore.h"
#include "protocol/wire/commands.h"
#include "protocol/wire/session_token.h"
#include "shell/ground/data.h"
#include "shell/ground/lobby_door.h"
#include "shell/ground/rings.h"
#include "table/seat_records.h"

namespace morvast {

namespace {

void PassToProp() {
  CallProp([](plugin::Carvesh& p) { p.Rec_MSG(ToPluginFrame(Msg)); });
}

// One line per command number.
// clang-format off
void Route(CmdInfo& info) {
  switch (info.Cmd) {
    case CmdDeal: return HandleDeal(info);
    case CmdDiscard: return HandleDiscard(info);
    case CmdSeatName: return HandleSeatName(info);
    case CmdHandStart: return HandleHandStart(info);
    case CmdDraw: return HandleDraw(info);
    case CmdOffer: return HandleOffer(info);
    case CmdOperate: return HandleOperate(info);
    case CmdSettle: return HandleSettle(info);
    case CmdWildTile: return HandleWildTile(info);
    case CmdShowHand: return HandleShowHand(info);
    case CmdContinue: return HandleContinue(info);
    case CmdScoreSheet: return HandleScoreSheet(info);
    case CmdLogin: return HandleLogin(info);
    case CmdChat: return;  // handled while the frame was read
    case CmdUserInfo: return HandleUserInfo(info);
    case CmdUserLeave: return HandleUserLeave(info);
    case CmdGameOver: return HandleGameOver(info);
    case CmdReadyMark: return HandleReadyMark(info);
    case CmdLaZhuang: return HandleLaZhuang(info);
    case CmdReconnectReply: return HandleReconnectReply(info);
    case CmdRestoreSeat: return HandleRestoreSeat(info);
    case CmdRestoreHead: return HandleRestoreHead(info);
    case CmdPropScore: return HandlePropScore(info);
    case CmdMyCoins: return HandleMyCoins(info);
    case CmdUserCoins: return HandleUserCoins(info);
    default: return PassToProp();
  }
}
// clang-format on

// The hand model runs under the same error exit as the handlers.
void Dispatch(CmdInfo& info, bool keepToken) {
  EndOnError(vb::ExitCode::DispatchError, [&] {
    if (keepToken) KeepSessionToken(Msg);
    if (localOpMode != 0) saveInfo(myHand, info, custom(0));
    Route(info);
  });
}

}  // namespace

void ProcessCmd(CmdInfo& info) { Dispatch(info, true); }

void ProcessReplayedCmd(CmdInfo& info) { Dispatch(info, false); }

}  // namespace morvast
