// The hand's play in the state dump.
#include "operations/play_dump.h"

#include <QJsonArray>

#include "shell/ground/data.h"
#include "shell/ground/dump_fields.h"
#include "shell/ground/sound.h"
#include "table/seat_records.h"

namespace morvast {

namespace {

// Copies the state of play into the caller's JSON object without changing that state. Single
// values go through DumpFields and are merged key by key, while arrays and the right seat's rows
// become JSON lists, with List turning each element into a double, JSON's number type in Qt.
template <typename Array>
QJsonArray List(const Array& values) {
  QJsonArray list;
  for (const auto& value : values) list.append(static_cast<double>(value));
  return list;
}

// The images of the right-hand seat's rows in filing order.
QJsonArray RightRows() {
  QJsonArray rows;
  // The bound check ends the list at the array's edge should rightOutCount exceed it.
  for (long i = 0; i < rightOutCount && rightOut.InRange(i); ++i) rows.append(rightOut(i));
  return rows;
}

}  // namespace

void AddPlayToHandDump(QJsonObject& hand) {
  const QJsonObject fields = DumpFields({
      {"outTile", &outTile},
      {"outSeat", &outSeat},
      {"outClaimed", &outClaimed},
      {"ownDiscardShown", &ownDiscardShown},
      {"chanOut", &chanOut},
      {"isChan", &isChan},
      {"blinkCount", &blinkCount},
      {"replySent", &replySent},
      {"answerState", &answerState},
      {"gangKind", &gangKind},
      {"countDown", &countDown},
      {"lastPlaySound", &lastSoundPath},
  });
  // Inserting replaces a value already stored under the same key; other members of hand stay.
  for (auto it = fields.begin(); it != fields.end(); ++it) hand.insert(it.key(), it.value());
  hand.insert("huPattern", List(huPattern));
  hand.insert("operationFlags", List(operationFlags));
  hand.insert("seatSpeakOn", List(seatSpeakOn));
  hand.insert("seatSpeakTicks", List(seatSpeakTicks));
  hand.insert("rightRows", RightRows());
}

}  // namespace morvast
