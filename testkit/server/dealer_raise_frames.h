// The server's frames of the dealer-raise round (command 26): byte 6 the seat, the sub-kind in the
// low byte of word 1, yes (1) or no (0) in the low byte of word 3. The client answers with command
// 26 too: word 1 kLaZhuangAnswer or kZuoZhuangAnswer, word 3 1 yes or 0 no.
#pragma once

#include <cstdint>

#include "testkit/server/commands.h"
#include "testkit/server/frame.h"

namespace testkit {

// Sub-kinds.
inline constexpr std::uint8_t kLaZhuangDone = 0;
inline constexpr std::uint8_t kLaZhuangAsk = 1;
inline constexpr std::uint8_t kLaZhuangAnswer = 2;
inline constexpr std::uint8_t kZuoZhuangAsk = 5;
inline constexpr std::uint8_t kZuoZhuangAnswer = 6;
inline constexpr std::uint8_t kZuoZhuangDone = 7;

// Any sub-kind for the seat, `yes` in word 3.
ServerFrame DealerRaiseFrame(std::uint8_t seat, std::uint8_t kind, std::uint8_t yes = 0);
// The seat is asked to pull the dealer (拉庄), or, as dealer, to sit (坐庄).
ServerFrame LaZhuangAskFrame(std::uint8_t seat);
ServerFrame ZuoZhuangAskFrame(std::uint8_t seat);
// The seat's answer announced to every seat.
ServerFrame LaZhuangDoneFrame(std::uint8_t seat, bool yes);
ServerFrame ZuoZhuangDoneFrame(std::uint8_t seat, bool yes);

}  // namespace testkit
