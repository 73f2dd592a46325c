// The fake server's own codec of the 272-byte frame: header numbers big-endian (command at 2..3,
// seat at 6, four words at 8..15), payload 16..271, session token at 260..261.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "testkit/server/commands.h"

namespace testkit {

inline constexpr qsizetype kFrameSize = 272;
inline constexpr qsizetype kPayloadStart = 16;
inline constexpr qsizetype kTokenAt = 260;
// Login and reconnect frames carry the credential in bytes 32..271: never print them.
inline constexpr qsizetype kSecretStart = 32;

// A frame the client sent, decoded.
struct ClientFrame {
  QByteArray bytes;  // all 272
  std::uint16_t command = 0;
  std::uint8_t seat = 0;
  std::array<std::uint16_t, 4> words{};
  QByteArray payload;  // bytes 16..259
  std::array<std::uint8_t, 2> token{};

  std::uint8_t At(qsizetype offset) const { return static_cast<std::uint8_t>(bytes.at(offset)); }
  bool CarriesCredential() const {
    return command == kLoginCommand || command == kReconnectCommand;
  }
};

// Empty unless `bytes` is exactly one frame.
std::optional<ClientFrame> DecodeClientFrame(const QByteArray& bytes);

// The frame in hex, with bytes 32..271 of a login or reconnect frame left out.
std::string Describe(const ClientFrame& frame);
void PrintTo(const ClientFrame& frame, std::ostream* out);

// A frame for the server to send, built field by field; offsets outside the frame throw
// std::out_of_range.
class ServerFrame {
 public:
  explicit ServerFrame(std::uint16_t command = 0);
  ServerFrame& Command(std::uint16_t command);
  ServerFrame& Seat(std::uint8_t seat);
  ServerFrame& Byte(qsizetype offset, std::uint8_t value);
  ServerFrame& Word(int index, std::uint16_t value);  // words 0..3 at 8 + 2 * index, big-endian
  ServerFrame& Bytes(qsizetype offset, const QByteArray& bytes);
  ServerFrame& Uint32LE(qsizetype offset, std::uint32_t value);  // least significant byte first
  ServerFrame& Uint64LE(qsizetype offset, std::uint64_t value);
  ServerFrame& Token(std::uint8_t first, std::uint8_t second);
  QByteArray Encode() const;

 private:
  ServerFrame& LittleEndian(qsizetype offset, std::uint64_t value, int size);
  std::array<std::uint8_t, kFrameSize> bytes_{};
};

}  // namespace testkit
