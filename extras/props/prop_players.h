// The prop plug-in and the player records of command 20: starting it, switching it off for the
// run, and registering each player. Registration needs only the plug-in object, whatever its
// state; every call's errors are passed over.
#pragma once

#include <cstdint>

namespace morvast {

// A record of a table without props, or the props switch not 1: the plug-in is stopped
// (ExitProp(0), which it hears while it runs) and Prop_GameDllState becomes -1 for the rest of the
// run. Otherwise, while the state is 0, InitGameDll starts it.
void StartPropsForRecord(bool tableWithoutProps);

// Only for a player with coins (players(pos).Cash above 0) while the object exists: SetUserinfo
// with the record's nickname, custom(pos).Name, seatCode, pos, credit not 0, sex, area and face.
// An answer False, or a call that fails, stops the plug-in for the run (ExitProp(0), state -1);
// with `announce`, an accepted player is told with rec_state(2, True, pos). Either way the avatar
// Tou(pos) is hidden and disabled: the plug-in draws it.
void RegisterPropPlayer(std::int16_t pos, std::uint8_t seatCode, bool announce);

}  // namespace morvast
