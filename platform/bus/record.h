// One bus message on the wire: 16 bytes, little-endian: uint32 kind (1 post, 2 send), uint32 msg,
// int32 wParam, int32 lParam. The answer to a send is one little-endian int32.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace bus {

enum class Kind : std::uint32_t { Post = 1, Send = 2 };

struct Record {
  Kind kind = Kind::Post;
  std::uint32_t msg = 0;
  std::int32_t wParam = 0;
  std::int32_t lParam = 0;
  bool operator==(const Record&) const = default;
};

inline constexpr qsizetype kRecordSize = 16;
inline constexpr qsizetype kResultSize = 4;

QByteArray EncodeRecord(const Record& record);
// Empty unless `bytes` is exactly one record of a known kind.
std::optional<Record> DecodeRecord(const QByteArray& bytes);

QByteArray EncodeResult(std::int32_t result);
// Empty unless `bytes` holds exactly one result.
std::optional<std::int32_t> DecodeResult(const QByteArray& bytes);

}  // namespace bus
