/*
 * Builds the login reply and the frame lists that seat four players, mapping seat codes 1, 2, 4, 8
 * to record indexes 0 to 3. SeatingFrames ends with the list from LineUpFrames, so each record
 * goes out twice: first under a provisional seat, then under its real one.
 */
#include "testkit/table/line_up.h"

namespace testkit {
namespace {

constexpr std::array<std::uint8_t, 4> kSeats{1, 2, 4, 8};
constexpr std::uint8_t kLoginOk = 1;
constexpr std::uint8_t kTurnTime = kTurnSeconds / 2;
constexpr qsizetype kRoomFlagsByte = 8;
constexpr std::uint8_t kLocalModelRoom = 1;
constexpr qsizetype kAccountAt = 16;
constexpr qsizetype kAccountBytes = 16;

// Works on a copy, so the caller's line-up keeps its own seat values.
PlayerRecord AtSeat(PlayerRecord record, std::uint8_t seat) {
  record.seat = seat;
  return record;
}

// Seat code 4 gives index 2. A code outside the table ends in an exception from at().
std::size_t IndexOf(std::uint8_t seat) {
  std::size_t i = 0;
  while (kSeats.at(i) != seat) ++i;
  return i;
}

}  // namespace

ServerFrame LoginOkFrame(bool localModel) {
  return ServerFrame(kLoginCommand)
      .Word(3, kLoginOk)
      .Byte(11, kTurnTime)
      .Byte(kRoomFlagsByte, localModel ? kLocalModelRoom : 0);
}

QByteArray LoginAccount(const ClientFrame& login) {
  // A frame that ends early gives a shorter or empty account, as mid() stops at the end.
  QByteArray account = login.bytes.mid(kAccountAt, kAccountBytes);
  const qsizetype end = account.indexOf('\0');
  return end < 0 ? account : account.left(end);
}

std::vector<ServerFrame> SeatingFrames(const LineUp& players, std::uint8_t viewer) {
  std::vector<ServerFrame> frames{
      PlayerRecordFrame(AtSeat(players[IndexOf(viewer)], kOwnRecordSeat))};
  for (const std::uint8_t seat : kSeats) {
    if (seat != viewer) frames.push_back(PlayerRecordFrame(AtSeat(players[IndexOf(seat)], 0)));
  }
  for (const ServerFrame& frame : LineUpFrames(players, viewer)) frames.push_back(frame);
  return frames;
}

std::vector<ServerFrame> LineUpFrames(const LineUp& players, std::uint8_t viewer) {
  std::vector<ServerFrame> frames;
  for (const std::uint8_t seat : kSeats)
    frames.push_back(SeatNameFrame(seat, players[IndexOf(seat)].account));
  frames.push_back(PlayerRecordFrame(AtSeat(players[IndexOf(viewer)], viewer)));
  for (const std::uint8_t seat : kSeats) {
    if (seat != viewer) frames.push_back(PlayerRecordFrame(AtSeat(players[IndexOf(seat)], seat)));
  }
  return frames;
}

}  // namespace testkit
