// The hand in the state dump.
#include "table/hand_dump.h"

#include <QJsonArray>

#include "ground/data.h"
#include "ground/dump_fields.h"
#include "ground/state_dump.h"
#include "table/dice.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "table/tile_sizes.h"
#include "table/wall_cursors.h"

namespace morvast {

namespace {

// Per seat (RelPos) the images of its rows in filing order.
QJsonArray SeatRows() {
  // The place in the outer array tells the seat, so a seat with no filed images still adds an
  // empty array; leaving it out would shift the seats after it.
  QJsonArray seats;
  for (const std::vector<std::int16_t>& filed : filedTiles) {
    QJsonArray images;
    for (std::int16_t image : filed) images.append(image);
    seats.append(images);
  }
  return seats;
}

// Gives two lowercase hex digits for each of the frame's kCount bytes, so the text has a fixed
// length and keeps zero bytes: 0x0A followed by 0x00 reads 0a00. The cast only changes the pointer
// type that QByteArray takes, and the bytes are copied into it.
QString Hex(const MsgFrame& frame) {
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(frame.data()), MsgFrame::kCount).toHex());
}

}  // namespace

QJsonObject HandState() {
  // Each entry pairs a name in the dump with the address of the variable, whose value is read
  // during this call. The names are plain text, so renaming a variable does not change the dump.
  // seatShuffle is a const reference, so its address is that of the variable behind the view.
  QJsonObject hand = DumpFields({
      {"wallHead", &wallHead},
      {"wallTail", &wallTail},
      {"fanPaiPos", &fanPaiPos},
      {"fanPaiMoved", &fanPaiMoved},
      {"wallShiftPos", &wallShiftPos},
      {"hunPai", &hunPai},
      {"fanPai", &fanPai},
      {"isDiceDouble", &isDiceDouble},
      {"wealthText", &wealthText},
      {"handCount", &handCount},
      {"handStarted", &handStarted},
      {"handUnsettled", &handUnsettled},
      {"dealState", &dealState},
      {"normalDraw", &normalDraw},
      {"mayDiscard", &mayDiscard},
      {"winnerPos", &winnerPos},
      {"settleCount", &settleCount},
      {"outImage", &outImage},
      {"blinkPrevImage", &blinkPrevImage},
      {"seatShuffle", &seatShuffle},
      {"propReinitArmed", &propReinitArmed},
      {"reconnectTries", &reconnectTries},
      {"reconnectCountdown", &reconnectCountdown},
      {"holdCigarette", &holdCigarette},
      {"holdCigaretteRender", &holdCigaretteRender},
      {"laZhuangCount", &laZhuangCount},
      {"drawCount", &drawCount},
      {"gangCount", &gangCount},
      {"rightOutCount", &rightOutCount},
      {"tableGeneration", &tableGeneration},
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
      {"speakIndex", &speakIndex},
      {"TipShown", &TipShown},
      {"claimSent", &claimSent},
  });
  // Arrays and records follow one by one. QJsonObject holds one value per key, so a name used
  // again here would replace the value entered above; it also sorts its keys, so the order of
  // these lines does not show in the result.
  hand.insert("dice", DumpList(dice));
  hand.insert("tileW", DumpList(tileW));
  hand.insert("tileH", DumpList(tileH));
  hand.insert("laZhuang", DumpList(laZhuang));
  hand.insert("zuoZhuang", DumpList(zuoZhuang));
  // The held frames go in as one hex string each instead of a list of numbers.
  hand.insert("heldCigarette", Hex(heldCigarette));
  hand.insert("heldCigaretteRender", Hex(heldCigaretteRender));
  hand.insert("gangRec", DumpRows(gangRec));
  hand.insert("gangFlag", DumpRows(gangFlag));
  hand.insert("revealedTiles", DumpRows(revealedTiles));
  hand.insert("rightOut", DumpList(rightOut));
  hand.insert("extraRow", DumpRows(extraRow));
  hand.insert("scoreInfo", DumpRows(scoreInfo));
  hand.insert("handScore", DumpList(handScore));
  hand.insert("huPattern", DumpList(huPattern));
  hand.insert("operationFlags", DumpList(operationFlags));
  hand.insert("seatSpeakOn", DumpList(seatSpeakOn));
  hand.insert("seatSpeakTicks", DumpList(seatSpeakTicks));
  hand.insert("rows", SeatRows());
  hand.insert("chiChoice", DumpList(chiChoice));
  hand.insert("gangChoice", DumpList(gangChoice));
  // The claim's operation and tiles sit in an object of their own, which keeps the two together
  // under one key.
  hand.insert("ownClaim",
              QJsonObject{{"operation", ownClaim.operation}, {"tiles", DumpList(ownClaim.tiles)}});
  return hand;
}

void AddHandToStateDump() {
  // Only the function is registered here. HandState runs when the contributor is called, so the
  // dump gets the values of that moment and not those of the registration.
  AddStateContributor(QStringLiteral("hand"), [] { return QJsonValue(HandState()); });
}

}  // namespace morvast
