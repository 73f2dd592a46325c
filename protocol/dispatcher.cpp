// Choosing the handler by command number, and the dispatcher's error exit.
#include "protocol/dispatcher.h"

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/lobby_door.h"
#include "ground/rings.h"
#include "platform/vb/end_program.h"
#include "play/model/save_info.h"
#include "protocol/command_note.h"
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
#include "table/seat_records.h"
#include "wire/commands.h"
#include "wire/session_token.h"

namespace morvast {

namespace {

void PassToProp() {
  CallProp([](plugin::Carvesh& p) { p.Rec_MSG(ToPluginFrame(Msg)); });
}

// The routes of the command list: a Handler row runs Handle<name>, a ReadStep row has nothing left
// to run, and a Plugin row, like every number outside the list, goes to the prop plug-in.
#define MORVAST_ROUTE_Handler(name) \
  case Cmd##name:                   \
    return Handle##name(info);
#define MORVAST_ROUTE_ReadStep(name) \
  case Cmd##name:                    \
    return;
#define MORVAST_ROUTE_Plugin(name)
#define MORVAST_ROUTE(name, number, route) MORVAST_ROUTE_##route(name)

void Route(CmdInfo& info) {
  switch (info.Cmd) {
    MORVAST_COMMANDS(MORVAST_ROUTE)
    default:
      return PassToProp();
  }
}

#undef MORVAST_ROUTE
#undef MORVAST_ROUTE_Plugin
#undef MORVAST_ROUTE_ReadStep
#undef MORVAST_ROUTE_Handler

// The name of what runs a command, for the error exit's line.
#define MORVAST_HANDLER_Handler(name) \
  case Cmd##name:                     \
    return "Handle" #name;
#define MORVAST_HANDLER_ReadStep(name)
#define MORVAST_HANDLER_Plugin(name)
#define MORVAST_HANDLER(name, number, route) MORVAST_HANDLER_##route(name)

const char* HandlerOf(std::int16_t cmd) {
  switch (cmd) {
    MORVAST_COMMANDS(MORVAST_HANDLER)
    default:
      return "Rec_MSG";
  }
}

#undef MORVAST_HANDLER
#undef MORVAST_HANDLER_Plugin
#undef MORVAST_HANDLER_ReadStep
#undef MORVAST_HANDLER_Handler

// The hand model runs under the same error exit as the handlers.
void Dispatch(CmdInfo& info, bool keepToken) {
  const CommandNote note(info.Cmd);
  if (keepToken) KeepSessionToken(Msg);
  if (localOpMode != 0) {
    EndOnError(vb::ExitCode::DispatchError, "saveInfo", [&] { saveInfo(myHand, info, custom(0)); });
  }
  EndOnError(vb::ExitCode::DispatchError, HandlerOf(info.Cmd), [&] { Route(info); });
}

}  // namespace

void ProcessCmd(CmdInfo& info) { Dispatch(info, true); }

void ProcessReplayedCmd(CmdInfo& info) { Dispatch(info, false); }

}  // namespace morvast
