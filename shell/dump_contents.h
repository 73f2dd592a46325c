// What the state dump shows, registered in one place: "table" (the table window and the seat
// records), "hand" (the hand start, the resets, the walls and the dice), "players", "scoreUser" and
// "seating" (protocol/seating_dump.h), "sessionView" (what the player sees of the session),
// "myHand" (the hand model, play/model/hand_model_dump.h), "settlement"
// (play/sheets/settlement_dump.h), "startup" (scale, window, rings, token, the command line without
// its secrets), "session" (login, session and hand flags), "tick" (the main tick's run counters,
// gates and timers, and the name of the command read last) and "hover" (the picture buttons' hover
// flags, extras/extras_dump.h, and the title buttons' titleButtonsNormal). None of it holds a
// secret.
#pragma once

namespace morvast {

void AddStateDumpContents();

}  // namespace morvast
