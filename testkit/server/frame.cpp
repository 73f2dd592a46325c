/*
 * Translates between raw 272-byte frames and their fields, in both directions. DecodeClientFrame
 * copies the header numbers, payload and token out of a received frame, and Describe prints one
 * without its credential. ServerFrame starts as all zeros and is filled by setters that end in
 * range-checked byte writes and return the frame for chaining; a later write to the same bytes
 * wins.
 */
#include "testkit/server/frame.h"

#include <stdexcept>

namespace testkit {

namespace {

std::uint16_t BigEndianAt(const QByteArray& bytes, qsizetype at) {
  // Each char goes through uint8_t first: where char is signed, a byte such as 0x90 would
  // otherwise extend its sign over the high byte.
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(bytes.at(at)) << 8) |
                                    static_cast<std::uint8_t>(bytes.at(at + 1)));
}

}  // namespace

std::optional<ClientFrame> DecodeClientFrame(const QByteArray& bytes) {
  if (bytes.size() != kFrameSize) return std::nullopt;
  ClientFrame frame;
  frame.bytes = bytes;
  frame.command = BigEndianAt(bytes, 2);
  frame.seat = frame.At(6);
  for (int i = 0; i < 4; ++i) frame.words[i] = BigEndianAt(bytes, 8 + 2 * i);
  // The payload stops before the token: 260 - 16 = 244 bytes.
  frame.payload = bytes.mid(kPayloadStart, kTokenAt - kPayloadStart);
  frame.token = {frame.At(kTokenAt), frame.At(kTokenAt + 1)};
  return frame;
}

std::string Describe(const ClientFrame& frame) {
  std::string text = "command " + std::to_string(frame.command) + ": ";
  // The command decides what is hidden, so a new command that carries a credential must be added
  // to CarriesCredential.
  if (!frame.CarriesCredential()) return text + frame.bytes.toHex().toStdString();
  return text + frame.bytes.left(kSecretStart).toHex().toStdString() + " (credential bytes hidden)";
}

void PrintTo(const ClientFrame& frame, std::ostream* out) { *out << Describe(frame); }

ServerFrame::ServerFrame(std::uint16_t command) { Command(command); }

ServerFrame& ServerFrame::Command(std::uint16_t command) {
  bytes_.at(2) = static_cast<std::uint8_t>(command >> 8);
  bytes_.at(3) = static_cast<std::uint8_t>(command & 0xFF);
  return *this;
}

ServerFrame& ServerFrame::Seat(std::uint8_t seat) { return Byte(6, seat); }

ServerFrame& ServerFrame::Byte(qsizetype offset, std::uint8_t value) {
  // A negative offset becomes a huge index after the cast, so at() throws for it too.
  bytes_.at(static_cast<std::size_t>(offset)) = value;
  return *this;
}

ServerFrame& ServerFrame::Word(int index, std::uint16_t value) {
  if (index < 0 || index > 3) throw std::out_of_range("word index");
  Byte(8 + 2 * index, static_cast<std::uint8_t>(value >> 8));
  return Byte(9 + 2 * index, static_cast<std::uint8_t>(value & 0xFF));
}

ServerFrame& ServerFrame::Bytes(qsizetype offset, const QByteArray& bytes) {
  // The whole range is checked before the first write, so a throw leaves the frame unchanged.
  if (offset < 0 || offset + bytes.size() > kFrameSize) throw std::out_of_range("frame bytes");
  for (qsizetype i = 0; i < bytes.size(); ++i)
    Byte(offset + i, static_cast<std::uint8_t>(bytes[i]));
  return *this;
}

ServerFrame& ServerFrame::LittleEndian(qsizetype offset, std::uint64_t value, int size) {
  if (offset < 0 || offset + size > kFrameSize) throw std::out_of_range("frame number");
  // Lowest byte first: 0x12345678 at 16 is written as 78 56 34 12.
  for (int i = 0; i < size; ++i) Byte(offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
  return *this;
}

ServerFrame& ServerFrame::Uint32LE(qsizetype offset, std::uint32_t value) {
  return LittleEndian(offset, value, 4);
}

ServerFrame& ServerFrame::Uint64LE(qsizetype offset, std::uint64_t value) {
  return LittleEndian(offset, value, 8);
}

ServerFrame& ServerFrame::Token(std::uint8_t first, std::uint8_t second) {
  // Bytes 260 and 261 lie inside the range Bytes() may write, so set the token after such a
  // payload.
  Byte(kTokenAt, first);
  return Byte(kTokenAt + 1, second);
}

QByteArray ServerFrame::Encode() const {
  return QByteArray(reinterpret_cast<const char*>(bytes_.data()), kFrameSize);
}

}  // namespace testkit
