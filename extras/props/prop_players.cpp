/*
 * Decides from incoming player records whether the plug-in is started or shut off, and introduces
 * the seated players to it. A refusal of one player shuts it off for everyone.
 */
#include "extras/props/prop_players.h"

#include "extras/props/prop_start.h"
#include "extras/props/props.h"
#include "ground/main_form.h"
#include "platform/vb/guard.h"
#include "table/seat_records.h"
#include "wire/player_records.h"

namespace morvast {
namespace {

void StopPropsForTheRun() {
  // ExitProp comes first because it notifies the plug-in only while the state is above 0. The -1
  // then replaces its 0, which would let the next record start the plug-in again.
  ExitProp(0);
  Prop_GameDllState = -1;
}

// False when the plug-in refused the player or the call failed.
bool SetUserinfo(plugin::Carvesh& prop, std::int16_t pos, std::uint8_t seatCode) {
  const UserInfo& player = players(pos);
  // Remains false if the call raises, so an error counts as a refusal.
  bool accepted = false;
  vb::Step([&] {
    accepted = prop.SetUserinfo(player.NickName, custom(pos).Name, seatCode, pos,
                                player.Credit != 0, player.Sex, player.Area, player.Face);
  });
  return accepted;
}

}  // namespace

void StartPropsForRecord(bool tableWithoutProps) {
  if (tableWithoutProps || Prop_swicth != 1) {
    StopPropsForTheRun();
  } else if (Prop_GameDllState == 0) {
    InitGameDll();
  }
}

void RegisterPropPlayer(std::int16_t pos, std::uint8_t seatCode, bool announce) {
  if (!(players(pos).Cash > 0) || !Prop_GameDll) return;
  // The reference outlives a refusal, because StopPropsForTheRun changes the state but does not
  // release the object.
  plugin::Carvesh& prop = *Prop_GameDll;
  const bool accepted = SetUserinfo(prop, pos, seatCode);
  if (!accepted) StopPropsForTheRun();
  MainForm->Tou(pos).Visible = false;
  MainForm->Tou(pos).Enabled = false;
  if (accepted && announce) vb::Step([&] { prop.rec_state(2, true, pos); });
}

}  // namespace morvast
