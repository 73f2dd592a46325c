// Server frames into the client in process, down the road a frame read from the socket takes: its
// 272 bytes into the receive ring, then the main tick's receive job, which runs the receive road
// (protocol/receive/road.h), until the road has no frame ready.
// On that road the reader keeps the session token, appends a command 3's seat name and runs the
// chat receive of a command 19, and a command 16 or 21 waits behind a running settlement.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "testkit/server/frame.h"
#include "wire/msg_frame.h"

namespace morvast::testing {

// A server frame: command, seat byte, the four value words' low bytes, the token at 260..261.
MsgFrame ServerFrame(std::uint8_t cmd, std::uint8_t seat = 0, std::uint16_t token = 0);
// The test kit's frame as the client reads it.
MsgFrame KitFrame(const testkit::ServerFrame& frame);
QByteArray Bytes(const MsgFrame& frame);

// Bytes into the receive ring, as the socket's data arrival puts them; nothing is read.
void Arrive(const MsgFrame& frame);
void ArriveBytes(const QByteArray& bytes);

// The receive job's runs, each as the tick runs it (its failures passed over), until no frame is
// ready: the ring empty, and nothing held or the hold still behind the settlement. Handlers that
// stop the tick's jobs (the link given up) leave the rest where it is, as in the program.
void RunReceiveJob();

// Arrive, then RunReceiveJob.
void Deliver(const MsgFrame& frame);
void Deliver(const testkit::ServerFrame& frame);

// Runs the main tick `runs` times.
void RunTicks(int runs);

}  // namespace morvast::testing
