/*
 * Moves bytes through three rings with shared helpers: Append copies bytes in and then advances
 * the write position, the Take functions copy a frame out and then advance the read position. The
 * gap between the two positions is the sole record of how full a ring is, so resetting or dropping
 * moves positions and leaves the bytes. Arrivals go where directRecv points, and one too large for
 * its ring ends the program; a frame too many for the send ring is just refused.
 */
#include "ground/rings.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ground/data.h"
#include "ground/lobby_door.h"
#include "platform/vb/end_program.h"

namespace morvast {

FrameRing recvBuf;
std::uint32_t recvRead = 0;
std::uint32_t recvWrite = 0;
FrameRing sendBuf;
std::uint32_t sendRead = 0;
std::uint32_t sendWrite = 0;
ProxyRing proxyBuf;
std::uint32_t proxyRead = 0;
std::uint32_t proxyWrite = 0;
std::int16_t directRecv = -1;

namespace {

constexpr std::uint32_t kFrameBytes = frame::kSize;

// A position set from outside this file may be out of range; it raises error 9 before any copy.
template <typename Ring>
void CheckPosition(std::uint32_t position) {
  if (position >= Ring::kCount) vb::RaiseSubscript(position, 0, Ring::kCount - 1);
}

template <typename Ring>
std::uint32_t Waiting(std::uint32_t read, std::uint32_t write) {
  const auto size = static_cast<std::uint32_t>(Ring::kCount);
  // Adding size before subtracting keeps the unsigned difference from going below zero: with write
  // 100 and read 34800, 116 bytes wait.
  return (write % size + size - read % size) % size;
}

// Copies n bytes out of the ring from `position`, wrapping at its end.
template <typename Ring>
void CopyOut(const Ring& ring, std::uint32_t position, std::uint8_t* to, std::uint32_t n) {
  CheckPosition<Ring>(position);
  const auto size = static_cast<std::uint32_t>(Ring::kCount);
  // At position 34700 a frame of 272 bytes splits into 116 up to the end and 156 from the start;
  // without a wrap the second copy is of 0 bytes.
  const std::uint32_t first = std::min(n, size - position);
  std::memcpy(to, ring.data() + position, first);
  std::memcpy(to + first, ring.data(), n - first);
}

template <typename Ring>
void CopyIn(Ring& ring, std::uint32_t position, const std::uint8_t* from, std::uint32_t n) {
  CheckPosition<Ring>(position);
  const auto size = static_cast<std::uint32_t>(Ring::kCount);
  const std::uint32_t first = std::min(n, size - position);
  std::memcpy(ring.data() + position, from, first);
  std::memcpy(ring.data(), from + first, n - first);
}

// A ring holds one byte less than its size: write reaching read would make it read as empty.
template <typename Ring>
std::uint32_t Room(std::uint32_t read, std::uint32_t write) {
  return static_cast<std::uint32_t>(Ring::kCount) - 1 - Waiting<Ring>(read, write);
}

// Appends bytes at `write`; false, with nothing written, when they would make write reach read.
template <typename Ring>
bool Append(Ring& ring, std::uint32_t read, std::uint32_t& write, QByteArrayView bytes) {
  const auto size = static_cast<std::uint32_t>(Ring::kCount);
  // Compared in 64 bits, before the size is narrowed, so that a huge length cannot shrink into one
  // that fits.
  if (static_cast<std::uint64_t>(bytes.size()) > Room<Ring>(read, write)) return false;
  const auto n = static_cast<std::uint32_t>(bytes.size());
  CopyIn(ring, write, reinterpret_cast<const std::uint8_t*>(bytes.data()), n);
  write = (write + n) % size;
  return true;
}

void AppendToGameRing(QByteArrayView bytes) {
  // Asked before the append, which may itself complete a frame. An incomplete frame does not
  // count, so each piece of a first frame restarts recvTick.
  const bool frameWasWaiting = RecvFramesWaiting() > 0;
  if (!Append(recvBuf, recvRead, recvWrite, bytes))
    RestoreLobbyAndEnd(vb::ExitCode::ReceiveOverflow);
  dataArrived = true;
  if (!frameWasWaiting) recvTick = 0;
}

void AppendToProxyRing(QByteArrayView bytes) {
  if (!Append(proxyBuf, proxyRead, proxyWrite, bytes)) {
    RestoreLobbyAndEnd(vb::ExitCode::ReceiveOverflow);
  }
}

}  // namespace

void ResetBuffers() {
  recvRead = 0;
  recvWrite = 0;
  sendRead = 0;
  sendWrite = 0;
}

std::uint32_t RecvBytesWaiting() { return Waiting<FrameRing>(recvRead, recvWrite); }

std::uint32_t RecvFramesWaiting() { return RecvBytesWaiting() / kFrameBytes; }

std::uint32_t SendFramesWaiting() { return Waiting<FrameRing>(sendRead, sendWrite) / kFrameBytes; }

void DropPartialFrame() {
  const std::uint32_t partial = RecvBytesWaiting() % kFrameBytes;
  // With 600 bytes waiting, 56 are partial and the write position steps back by 56; from 40 that
  // wraps to 34800.
  recvWrite = (recvWrite % kRingBytes + kRingBytes - partial) % kRingBytes;
}

void DropUnreadFrames() { recvRead = recvWrite; }

void DropSendFrames() { sendRead = sendWrite; }

bool TakeReceivedFrame(MsgFrame& frame) {
  if (RecvBytesWaiting() < kFrameBytes) return false;
  CopyOut(recvBuf, recvRead, frame.data(), kFrameBytes);
  recvRead = (recvRead + kFrameBytes) % kRingBytes;
  return true;
}

// Only the position is wrapped; offset is not held against what waits, so a whole frame should be
// waiting.
std::uint8_t RecvFrameByte(long offset) { return recvBuf((recvRead + offset) % kRingBytes); }

bool QueueSendFrame(const MsgFrame& frame) {
  // 127 frames take 34544 of the 34815 usable bytes, leaving 271, one short of another frame.
  if (SendFramesWaiting() >= kSendFramesMax) return false;
  return Append(sendBuf, sendRead, sendWrite,
                QByteArrayView(reinterpret_cast<const char*>(frame.data()), kFrameBytes));
}

bool TakeSendFrame(MsgFrame& frame) {
  if (Waiting<FrameRing>(sendRead, sendWrite) < kFrameBytes) return false;
  CopyOut(sendBuf, sendRead, frame.data(), kFrameBytes);
  sendRead = (sendRead + kFrameBytes) % kRingBytes;
  return true;
}

std::uint8_t SendFrameByte(long offset) { return sendBuf((sendRead + offset) % kRingBytes); }

std::uint32_t ProxyBytesWaiting() { return Waiting<ProxyRing>(proxyRead, proxyWrite); }

std::uint8_t ProxyReplyByte(std::uint32_t at) {
  return proxyBuf((proxyRead + at) % kProxyRingBytes);
}

void ResetProxyBuffer() {
  proxyWrite = 0;
  proxyRead = 0;
}

std::uint32_t ArrivalRoom() {
  // Must test directRecv just as AppendArrived does, or the room reported would belong to the
  // other ring.
  return directRecv != 0 ? Room<FrameRing>(recvRead, recvWrite)
                         : Room<ProxyRing>(proxyRead, proxyWrite);
}

void AppendArrived(QByteArrayView bytes) {
  if (directRecv != 0) {
    AppendToGameRing(bytes);
  } else {
    AppendToProxyRing(bytes);
  }
}

}  // namespace morvast
