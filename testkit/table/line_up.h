// LoginOk (command 18 kind 1; byte 8 bit 0 in the room with the client's hand model, byte 9 0: no
// boss key for time-outs, byte 11 the turn time, kTurnSeconds) and the frames that seat a table's
// four players, from their records by seat index (each record's seat is set here): for a client
// logging in at `viewer`, its own record (seat 15), the other three as newcomers (seat 0), then the
// line-up; the line-up alone is the name batch (command 3) in seat-code order and the four records
// with their seats, the viewer's first.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "testkit/server/frame.h"
#include "testkit/server/seating_frames.h"

namespace testkit {

using LineUp = std::array<PlayerRecord, 4>;

// The turn time LoginOk gives (byte 11 carries half of it).
inline constexpr int kTurnSeconds = 8;

ServerFrame LoginOkFrame(bool localModel);
// The account a login or reconnect frame carries (bytes 16..31), up to its first zero byte.
QByteArray LoginAccount(const ClientFrame& login);
std::vector<ServerFrame> SeatingFrames(const LineUp& players, std::uint8_t viewer);
std::vector<ServerFrame> LineUpFrames(const LineUp& players, std::uint8_t viewer);

}  // namespace testkit
