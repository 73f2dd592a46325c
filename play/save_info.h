// The local model of the own hand, kept while the room asks for it.
#pragma once

#include <cstdint>

#include "play/hand_model.h"
#include "protocol/cmd_info.h"
#include "table/seat_records.h"

namespace morvast {

// -1 while the room leaves the operations to the client's own hand model (LoginOk).
extern std::int16_t localOpMode;

// Applies the command in `info` (with the frame in Msg) to the model; may rewrite info.value(0) of
// command 6.
// Stand-in: built by the local hand model. Does nothing yet.
void saveInfo(HandInfo& hand, CmdInfo& info, const SeatInfo& seat0);

}  // namespace morvast
