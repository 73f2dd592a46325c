// The local model of the own hand, kept while the room asks for it (stand-in until the model lands).
#pragma once

#include "protocol/cmd_info.h"
#include "table/seat_records.h"

namespace morvast {

struct HandInfo {};

extern HandInfo myHand;

// Applies the command in `info` (with the frame in Msg) to the model; may rewrite info.value(0) of
// command 6. Does nothing yet.
void saveInfo(HandInfo& hand, CmdInfo& info, const SeatInfo& seat0);

}  // namespace morvast
