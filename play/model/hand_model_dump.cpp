/*
 * Registers a callback that turns the hand model into one JSON object for the state dump. Single
 * fields are passed to DumpFields by address under their names, and the two arrays are added after
 * them.
 */
#include "play/model/hand_model_dump.h"

#include <QJsonArray>
#include <QJsonObject>

#include "ground/dump_fields.h"
#include "ground/state_dump.h"
#include "play/model/hand_model.h"

namespace morvast {
namespace {

template <typename Array>
QJsonArray Entries(const Array& entries) {
  QJsonArray list;
  for (std::int32_t entry : entries) list.append(entry);
  return list;
}

QJsonObject HandModelState() {
  QJsonObject state = DumpFields({
      {"TileNum", &myHand.TileNum},
      {"LastPeng", &myHand.LastPeng},
      {"JustPeng", &myHand.JustPeng},
      {"PengNum", &myHand.PengNum},
      {"JustDraw", &myHand.JustDraw},
      {"HunOut", &myHand.HunOut},
      {"FirstTurn", &myHand.FirstTurn},
      {"JustGang", &myHand.JustGang},
      {"Hun1", &myHand.Hun1},
      {"Hun2", &myHand.Hun2},
      {"CurTile", &myHand.CurTile},
      {"reliable", &myHandReliable},
  });
  // The whole array is listed, so entries from TileNum on appear too, as 0.
  state.insert("Tile", Entries(myHand.Tile));
  state.insert("Peng", Entries(myHand.Peng));
  return state;
}

}  // namespace

void AddHandModelToStateDump() {
  // The lambda reads myHand whenever it is called, not at registration.
  AddStateContributor(QStringLiteral("myHand"), [] { return QJsonValue(HandModelState()); });
}

}  // namespace morvast
