// The handlers' declarations, one for each Handler row of the command list (wire/commands.h): the
// dispatcher runs Handle<name>(info) for command <name>. Each is defined by its handler's file; a
// row without a definition fails at link time naming Handle<name>, and a definition without a row
// fails to compile (the client's functions are built to need a declaration before them). A handler
// reads the record and the frame in Msg; a fault reaches the dispatcher's error exit.
#pragma once

#include "wire/cmd_info.h"
#include "wire/commands.h"

namespace morvast {

#define MORVAST_HANDLER_DECLARATION_Handler(name) void Handle##name(CmdInfo& info);
#define MORVAST_HANDLER_DECLARATION_ReadStep(name)
#define MORVAST_HANDLER_DECLARATION_Plugin(name)
#define MORVAST_HANDLER_DECLARATION(name, number, route, hold) \
  MORVAST_HANDLER_DECLARATION_##route(name)
MORVAST_COMMANDS(MORVAST_HANDLER_DECLARATION)
#undef MORVAST_HANDLER_DECLARATION
#undef MORVAST_HANDLER_DECLARATION_Plugin
#undef MORVAST_HANDLER_DECLARATION_ReadStep
#undef MORVAST_HANDLER_DECLARATION_Handler

}  // namespace morvast
