// The seating's share of the state dump: "players" (players(0..3), every field by name),
// "scoreUser" (name and PicIndex by RelPos) and "seating" (the seat names by server seat index,
// the line-up counters, playerCount, the wealth rule and values, the voice flags, zuoZhuangPos,
// sessionOver, the toolbar latches anNiuPressed(0..8) and the plug-in's state).
#pragma once

namespace morvast {

void AddSeatingToStateDump();

}  // namespace morvast
