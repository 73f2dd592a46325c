// The frames target's input: 272-byte records, each a server frame as the server sent it, except
// a link event: a record whose bytes 0..2 are "LNK". The reader passes over bytes 0..2 of a frame,
// so the mark can stand there; no input of the target's seeds or regressions carries it, so each
// of them still means the frames it meant. The event's bytes 3..4 (big-endian, modulo 272) count
// the bytes of the next record that arrive before the link goes: 0 closes the link at a frame
// boundary, any other count cuts it mid-frame (the rest of that record never arrives). Its other
// bytes mean nothing. Every record after the event is a frame of the new link. A trailing partial
// record is the start of a frame that never ends.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace morvast::fuzz {

inline constexpr qsizetype kRecordBytes = 272;

struct Record {
  // A frame, or for a link loss the bytes of the next record that arrive before it.
  QByteArrayView bytes;
  bool linkLoss = false;
};

// The input's records in order; the bytes views point into `input`.
std::vector<Record> Records(QByteArrayView input);

// The link event that loses the link once `cut` bytes (0..271) of the next record have arrived.
QByteArray LinkLossRecord(qsizetype cut);

}  // namespace morvast::fuzz
