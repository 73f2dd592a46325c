// A client's answer (command 7) read as one of the table's moves for its seat: on the seat's turn
// a win (value(0) 128, no tiles) or a kong its hand can make, on a discard a claim of it, each with
// the tiles the reply names. Whether the table allows the move now is the table's to say.
#pragma once

#include <cstdint>
#include <optional>

#include "testkit/server/frame.h"
#include "testkit/table/table.h"

namespace testkit {

std::optional<Action> ReplyAction(const Table& table, std::uint8_t seat, const ClientFrame& reply);

// The low byte of word `word` of a client frame.
std::uint8_t LowByte(const ClientFrame& frame, int word);

}  // namespace testkit
