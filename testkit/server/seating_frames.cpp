/*
 * Builds the frames that seat players, from a record or an account name. Numbers and flags are
 * written at fixed offsets, and texts go through PutText, which keeps them inside their fields.
 */
#include "testkit/server/seating_frames.h"

namespace testkit {
namespace {

// The cut counts bytes, not characters, and a text that fills its field has no terminator. Fields
// can touch: the voice set ends at byte 225 and the id starts at 226, so an uncut text would reach
// the id.
void PutText(ServerFrame& frame, qsizetype first, qsizetype size, const QByteArray& text) {
  frame.Bytes(first, text.left(size));
}

}  // namespace

ServerFrame PlayerRecordFrame(const PlayerRecord& r) {
  ServerFrame frame(kUserInfoCommand);
  frame.Seat(r.seat).Byte(64, r.sex).Byte(208, r.ready ? 1 : 0);
  frame.Byte(238, r.diceDouble ? 1 : 0).Byte(255, r.noProps ? 1 : 0);
  PutText(frame, 16, 32, r.nickname);
  PutText(frame, 48, 16, r.face);
  PutText(frame, 72, 8, r.location);
  PutText(frame, 112, 16, r.level);
  PutText(frame, 168, 16, r.account);
  PutText(frame, 184, 24, r.area);
  PutText(frame, 210, 8, r.dialect);
  PutText(frame, 218, 8, r.voiceSet);
  frame.Uint64LE(80, r.points).Uint64LE(88, r.credit).Uint64LE(96, r.cash).Uint64LE(226, r.id);
  frame.Uint32LE(152, r.logins).Uint32LE(156, r.drops).Uint32LE(160, r.wins);
  frame.Uint32LE(164, r.losses).Uint32LE(234, r.wealth);
  return frame;
}

ServerFrame SeatNameFrame(std::uint8_t seat, const QByteArray& account) {
  ServerFrame frame(kSeatNameCommand);
  frame.Seat(seat);
  PutText(frame, 16, 16, account);
  return frame;
}

ServerFrame ReadyMarkFrame(const QByteArray& account, std::uint8_t ready) {
  ServerFrame frame(kReadyMarkCommand);
  frame.Word(3, ready);
  PutText(frame, 16, 16, account);
  return frame;
}

}  // namespace testkit
