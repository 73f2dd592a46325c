// The hand model's feed: every server command, in the room that leaves the own turn to the client.
#pragma once

#include <cstdint>

#include "play/model/hand_model.h"
#include "table/seat_records.h"
#include "wire/cmd_info.h"

namespace morvast {

// -1 while the room leaves the operations to the client's own hand model (LoginOk).
extern std::int16_t localOpMode;

// Applies the server command in `info` (command 1 reads its tiles from Msg) to `hand`, the own seat
// being seat0's; the dispatcher calls it before the command's handler, under its error exit.
// Command 6 is rewritten in place: OfferCalc of the own seat becomes the computed OperateCode,
// OfferIllegal of any seat becomes OpPass and shows the tip img_Tip. A command that would take the
// model past its arrays changes nothing and leaves myHandReliable false until the next hand start.
// The peng of a tile held fewer than twice concealed shows a message box (window events run
// inside it).
void saveInfo(HandInfo& hand, CmdInfo& info, const SeatInfo& seat0);

}  // namespace morvast
