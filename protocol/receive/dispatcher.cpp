// Choosing the handler by command number, and the dispatcher's error exit.
#include "protocol/receive/dispatcher.h"

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/lobby_door.h"
#include "platform/vb/end_program.h"
#include "play/model/save_info.h"
#include "protocol/receive/command_note.h"
#include "protocol/receive/handlers.h"
#include "table/seat_records.h"
#include "wire/commands.h"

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
#define MORVAST_ROUTE(name, number, route, hold) MORVAST_ROUTE_##route(name)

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
#define MORVAST_HANDLER(name, number, route, hold) MORVAST_HANDLER_##route(name)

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

}  // namespace

// The hand model runs under the same error exit as the handlers.
void ProcessCmd(CmdInfo& info) {
  const CommandNote note(info.Cmd);
  if (localOpMode != 0) {
    EndOnError(vb::ExitCode::DispatchError, "saveInfo", [&] { saveInfo(myHand, info, custom(0)); });
  }
  EndOnError(vb::ExitCode::DispatchError, HandlerOf(info.Cmd), [&] { Route(info); });
}

}  // namespace morvast
