/*
 * Puts the seating into the state dump as three named sections. AddSeatingToStateDump registers
 * one builder per section, and each builder reads the shared seating records and returns new JSON,
 * changing no game state.
 */
#include "protocol/seating_dump.h"

#include <QJsonArray>

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/dump_fields.h"
#include "ground/state_dump.h"
#include "table/seat_records.h"
#include "table/seat_voices.h"
#include "wire/player_records.h"

namespace morvast {
namespace {

// Pairs each key with the address of its field. A field added to UserInfo appears in the dump only
// once it gets an entry here.
QJsonObject PlayerState(const UserInfo& p) {
  return DumpFields({{"NickName", &p.NickName},
                     {"Face", &p.Face},
                     {"Sex", &p.Sex},
                     {"Location", &p.Location},
                     {"Points", &p.Points},
                     {"Credit", &p.Credit},
                     {"Cash", &p.Cash},
                     {"Extra1", &p.Extra1},
                     {"Level", &p.Level},
                     {"Extra2", &p.Extra2},
                     {"Extra3", &p.Extra3},
                     {"Extra4", &p.Extra4},
                     {"Logins", &p.Logins},
                     {"Drops", &p.Drops},
                     {"Wins", &p.Wins},
                     {"Losses", &p.Losses},
                     {"Account", &p.Account},
                     {"Area", &p.Area},
                     {"Dialect", &p.Dialect},
                     {"VoiceSet", &p.VoiceSet},
                     {"VoiceDigit", &p.VoiceDigit},
                     {"ShowHand", &p.ShowHand},
                     {"ID", &p.ID}});
}

// The records carry no place number, so a reader knows a player's place only by the position in
// the array, which follows the order of players.
QJsonValue PlayersState() {
  QJsonArray records;
  for (const UserInfo& player : players) records.append(PlayerState(player));
  return records;
}

QJsonValue ScoreUserState() {
  QJsonArray seats;
  for (const ScoreUserInfo& seat : scoreUser)
    seats.append(DumpFields({{"name", &seat.name}, {"PicIndex", &seat.PicIndex}}));
  return seats;
}

// The single values go in first, then the lists. QJsonObject::insert replaces the value of a key
// that is already there, so each list needs a key of its own.
QJsonValue SeatingState() {
  QJsonObject state = DumpFields({{"ID_num", &ID_num},
                                  {"seatDrawPending", &seatDrawPending},
                                  {"playerCount", &playerCount},
                                  {"isWealthMutiple", &isWealthMutiple},
                                  {"zuoZhuangPos", &zuoZhuangPos},
                                  {"sessionOver", &sessionOver},
                                  {"Prop_GameDllState", &Prop_GameDllState}});
  // Ordered by server seat index, unlike players and scoreUser, which go by place. With the own
  // account at index 2, place 1 is seatNames(1), since (2 + 4 - 1) % 4 = 1, and place 3 is
  // seatNames(3).
  state.insert("seatNames", DumpList(seatNames));
  state.insert("wealth", DumpList(wealth));
  state.insert("manVoiceUsed", DumpList(manVoiceUsed));
  state.insert("womanVoiceUsed", DumpList(womanVoiceUsed));
  state.insert("anNiuPressed", DumpList(anNiuPressed));
  return state;
}

}  // namespace

// Hands over the functions, not their results, so a section shows the values of the moment its
// builder runs.
void AddSeatingToStateDump() {
  AddStateContributor(QStringLiteral("players"), PlayersState);
  AddStateContributor(QStringLiteral("scoreUser"), ScoreUserState);
  AddStateContributor(QStringLiteral("seating"), SeatingState);
}

}  // namespace morvast
