// The 272-byte frame of every message between the client and the game server, both directions.
// There is no length field and no checksum: the byte stream is cut into frames by counting.
#pragma once

#include <cstdint>

#include "ground/frame_bytes.h"

namespace morvast {

namespace frame {

// Header. Numbers in the header are big-endian.
inline constexpr long kCommandHigh = 2;  // ignored when read
inline constexpr long kCommandLow = 3;
inline constexpr long kByte5 = 5;
inline constexpr long kSeat = 6;  // low 4 bits: a seat code, or a mask of seat bits
inline constexpr long kByte7 = 7;
inline constexpr long kValues = 8;  // four 16-bit words, word i at 8 + 2i (high) and 9 + 2i (low)
inline constexpr long kValueCount = 4;
inline constexpr std::uint8_t kSeatMask = 0x0F;

// Payload, bytes 16..271; what it carries depends on the command.
inline constexpr long kPayload = 16;
inline constexpr long kSeatName = 16;  // command 3: one byte per character, zero-ended
inline constexpr long kSeatNameBytes = 16;
inline constexpr long kChatText = 16;  // command 19: GBK text
inline constexpr long kChatTextBytes = 200;
inline constexpr long kSessionToken = 260;  // two bytes, echoed by the client
inline constexpr long kSessionTokenBytes = 2;
// Command 40: 24 tile entries, entry i at 16 + 2i: a tag in the high nibble (1 concealed, 2 laid
// out), then the tile code.
inline constexpr long kRestoreEntries = 16;
inline constexpr long kRestoreEntryCount = 24;

// The login frame.
inline constexpr long kLoginFlag = 14;  // always 1
inline constexpr long kAccount = 16;
inline constexpr long kAccountBytes = 16;
inline constexpr long kCredential = 32;
inline constexpr long kCredentialBytes = 240;

}  // namespace frame

inline constexpr long ValueHigh(long i) { return frame::kValues + 2 * i; }
inline constexpr long ValueLow(long i) { return frame::kValues + 2 * i + 1; }

}  // namespace morvast
