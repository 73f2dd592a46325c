// The two frame rings between the socket and the main tick, and the SOCKS5 exchange's small ring.
//
// Single-threaded. The data-arrival side may run inside any wait that processes events, that is in
// the middle of other code: it moves only the write positions, `dataArrived` and `recvTick`; the
// readers move only the read positions, so a frame half written is simply not yet counted as
// waiting.
#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <functional>

#include "ground/frame_bytes.h"
#include "platform/vb/exit_code.h"
#include "platform/vb/vb_array.h"

namespace morvast {

inline constexpr std::uint32_t kRingBytes = 34816;  // 128 frames of 272 bytes
inline constexpr std::uint32_t kProxyRingBytes = 1024;
// A ring holds at most one byte less than its size: a full ring would read as empty.
inline constexpr std::uint32_t kSendFramesMax = 127;

using FrameRing = vb::VbArray<std::uint8_t, 0, kRingBytes - 1>;
using ProxyRing = vb::VbArray<std::uint8_t, 0, kProxyRingBytes - 1>;

// Positions 0..size-1, advanced modulo the ring's size. A ring is empty when read equals write.
extern FrameRing recvBuf;
extern std::uint32_t recvRead;
extern std::uint32_t recvWrite;
extern FrameRing sendBuf;
extern std::uint32_t sendRead;
extern std::uint32_t sendWrite;
extern ProxyRing proxyBuf;
extern std::uint32_t proxyRead;
extern std::uint32_t proxyWrite;

// -1 while received bytes go to recvBuf, 0 while they go to proxyBuf (the SOCKS5 exchange).
extern std::int16_t directRecv;

// The four frame-ring positions become 0; the bytes are left as they are.
void ResetBuffers();

std::uint32_t RecvBytesWaiting();
std::uint32_t RecvFramesWaiting();  // whole frames only
std::uint32_t SendFramesWaiting();

// Before a new connection on the same rings: the incomplete frame at the end of the receive ring
// (waiting bytes mod 272) is dropped; whole unread frames stay.
void DropPartialFrame();

// A link given up: its unread bytes, whole frames and the incomplete one, are dropped.
void DropUnreadFrames();

// Takes the frame at recvRead and advances recvRead by 272; false (nothing moves) when no whole
// frame waits.
bool TakeReceivedFrame(MsgFrame& frame);
// The byte `offset` of the frame at recvRead, read in place: nothing moves.
std::uint8_t RecvFrameByte(long offset);

// What a link lost has left queued: every frame waiting to be sent is dropped.
void DropSendFrames();

// Queues a whole frame at sendWrite; false when 127 frames already wait (the frame is refused and
// the queued ones stay intact).
bool QueueSendFrame(const MsgFrame& frame);
// Takes the frame at sendRead for the socket; false when no whole frame waits.
bool TakeSendFrame(MsgFrame& frame);
// The byte `offset` of the frame at sendRead, read in place.
std::uint8_t SendFrameByte(long offset);

// The SOCKS5 exchange's ring: the bytes of the reply so far, and the byte `at` bytes past
// proxyRead, read in place.
std::uint32_t ProxyBytesWaiting();
std::uint8_t ProxyReplyByte(std::uint32_t at);
// proxyWrite and proxyRead become 0; the bytes are left as they are.
void ResetProxyBuffer();

// The bytes the ring that takes arrivals (recvBuf while `directRecv` is set, else proxyBuf) can
// take now without filling up.
std::uint32_t ArrivalRoom();

// The ring side of the socket's data-arrival event, with the bytes GetData delivered (at most
// ArrivalRoom(); the rest waits in the socket). While `directRecv` is set the bytes go to recvBuf,
// then `dataArrived` is set and `recvTick` restarts unless a whole frame was already waiting (so a
// steady stream never holds the receive job back). While it is 0 they go to proxyBuf and the SOCKS5
// exchange judges them once per event. More than ArrivalRoom() bytes end the program after the
// lobby's window is restored (ExitCode::ReceiveOverflow).
void AppendArrived(QByteArrayView bytes);

}  // namespace morvast
