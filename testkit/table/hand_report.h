// The lines a table prints of its hands: a settlement ("hand N settled, winner seat S: seat 1 +x,
// seat 2 -y, ...", or "drawn" in place of the winner) and a move ("discard 0x41").
#pragma once

#include <string>

#include "testkit/table/table.h"

namespace testkit {

std::string SettledLine(int hand, const HandResult& result);
std::string MoveText(const Action& action);

}  // namespace testkit
