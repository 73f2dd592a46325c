// The server's chat frames (command 19): a built-in quick phrase said by a seat.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "testkit/server/commands.h"
#include "testkit/server/frame.h"

namespace testkit {

inline constexpr int kQuickPhrases = 11;

// The phrase of code 1..11 (GBK); std::out_of_range for another code.
QByteArray QuickPhrase(int code);

// ChatPhrase (value(0) 1) from `seat` to the whole table: value(2) 97, the letter a of the voice
// clip, and value(3) its number (code 1: 1, 2 or 3; code 2: 2, 4 or 6, by `variant` 0..2; the
// others 0); the text from byte 16, the speaker's nickname, "说道： " and the phrase, GBK, cut to
// 200 bytes.
ServerFrame ChatPhraseFrame(std::uint8_t seat, const QByteArray& nickname, int code, int variant);

}  // namespace testkit
