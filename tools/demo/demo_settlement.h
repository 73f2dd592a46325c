// The demo table's settlement of a hand: each other seat pays the winner its hu score times the
// base score, in coins (command 9, four frames) and on the score sheet (command 17, four frames,
// each seat's level title as seated).
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/server/frame.h"

namespace demo {

// The seats' level titles (GBK) by seat index: 0 for seat code 1, 1 for 2, 2 for 4, 3 for 8.
using Levels = std::array<QByteArray, 4>;

std::vector<testkit::ServerFrame> SettlementFrames(std::uint8_t winner, const Levels& levels);
// What demo_server prints of it: each seat's coins.
std::string SettlementText(std::uint8_t winner);

}  // namespace demo
