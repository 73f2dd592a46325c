/*
 * Splits the input in one forward pass into views that borrow its bytes, and builds the event
 * record that the same pass reads back as a loss.
 */
#include "fuzz/link/records.h"

#include <algorithm>

namespace morvast::fuzz {
namespace {

constexpr QByteArrayView kLinkEventMark("LNK");
constexpr qsizetype kCutAt = 3;  // two bytes, high first

bool IsLinkEvent(QByteArrayView record) {
  // The size test comes first: first() needs that many bytes, and a short trailing record may have
  // fewer.
  return record.size() == kRecordBytes && record.first(kLinkEventMark.size()) == kLinkEventMark;
}

qsizetype CutOf(QByteArrayView event) {
  const auto high = static_cast<unsigned char>(event[kCutAt]);
  const auto low = static_cast<unsigned char>(event[kCutAt + 1]);
  return (high * 256 + low) % kRecordBytes;
}

}  // namespace

std::vector<Record> Records(QByteArrayView input) {
  std::vector<Record> records;
  qsizetype at = 0;
  while (at < input.size()) {
    const QByteArrayView record = input.sliced(at, std::min(kRecordBytes, input.size() - at));
    at += record.size();
    if (!IsLinkEvent(record)) {
      records.push_back({record});
      continue;
    }
    // An event at the input's end yields an empty loss; a short last record limits the cut to its
    // own bytes.
    const qsizetype cut = std::min(CutOf(record), input.size() - at);
    records.push_back({input.sliced(at, cut), true});
    // A cut of 10 drops the record's other 262 bytes; after 0 the next record is read whole,
    // perhaps as another event.
    if (cut > 0) at = std::min(at + kRecordBytes, input.size());
  }
  return records;
}

QByteArray LinkLossRecord(qsizetype cut) {
  QByteArray record(kRecordBytes, '\0');
  record.replace(0, kLinkEventMark.size(), kLinkEventMark.toByteArray());
  record[kCutAt] = static_cast<char>(cut / 256);
  record[kCutAt + 1] = static_cast<char>(cut % 256);
  return record;
}

}  // namespace morvast::fuzz
