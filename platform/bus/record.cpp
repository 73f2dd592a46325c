/*
 * Converts messages and results to and from byte arrays of fixed size, whatever the byte order of
 * the host. The encoders allocate the full size and fill it in place, and the decoders check the
 * size first, because the helpers that read and write a field do no bounds check.
 */
#include "platform/bus/record.h"

#include <QtEndian>

namespace bus {

namespace {

void PutUint32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
  qToLittleEndian<quint32>(value, bytes.data() + at);
}

std::uint32_t GetUint32(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<quint32>(bytes.constData() + at);
}

}  // namespace

QByteArray EncodeRecord(const Record& record) {
  QByteArray bytes(kRecordSize, '\0');
  PutUint32(bytes, 0, static_cast<std::uint32_t>(record.kind));
  PutUint32(bytes, 4, record.msg);
  // The cast keeps the bits: -2 is written as FE FF FF FF and the opposite cast in DecodeRecord
  // gives -2 again.
  PutUint32(bytes, 8, static_cast<std::uint32_t>(record.wParam));
  PutUint32(bytes, 12, static_cast<std::uint32_t>(record.lParam));
  return bytes;
}

std::optional<Record> DecodeRecord(const QByteArray& bytes) {
  // Window decodes after each piece that arrives, so a short buffer is an ordinary case here.
  if (bytes.size() != kRecordSize) return std::nullopt;
  const std::uint32_t kind = GetUint32(bytes, 0);
  // Tested before the cast, so a decoded Record holds one of the two named kinds; a 3 gives
  // nullopt.
  if (kind != static_cast<std::uint32_t>(Kind::Post) &&
      kind != static_cast<std::uint32_t>(Kind::Send))
    return std::nullopt;
  return Record{static_cast<Kind>(kind), GetUint32(bytes, 4),
                static_cast<std::int32_t>(GetUint32(bytes, 8)),
                static_cast<std::int32_t>(GetUint32(bytes, 12))};
}

QByteArray EncodeResult(std::int32_t result) {
  QByteArray bytes(kResultSize, '\0');
  PutUint32(bytes, 0, static_cast<std::uint32_t>(result));
  return bytes;
}

std::optional<std::int32_t> DecodeResult(const QByteArray& bytes) {
  if (bytes.size() != kResultSize) return std::nullopt;
  return static_cast<std::int32_t>(GetUint32(bytes, 0));
}

}  // namespace bus
