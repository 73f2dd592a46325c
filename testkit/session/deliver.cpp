// The receive road in process.
#include "testkit/session/deliver.h"

#include "ground/data.h"
#include "ground/rings.h"
#include "platform/vb/guard.h"
#include "protocol/receive/road.h"
#include "shell/main_tick.h"
#include "shell/tick_jobs.h"

namespace morvast::testing {
namespace {

// The run count the tick's table of jobs fires the receive job on.
constexpr std::int16_t kReceiveJobRuns = 2;

}  // namespace

void RunReceiveJob() {
  // A handler that clears dataArrived ends the loop even with frames still ready.
  while (FrameReady() && dataArrived) {
    // Set again on each round, so that the job finds the count it fires on whatever the previous
    // run left there.
    recvTick = kReceiveJobRuns;
    vb::Step(tick::ReceiveJob);
  }
}

MsgFrame ServerFrame(std::uint8_t cmd, std::uint8_t seat, std::uint16_t token) {
  MsgFrame frame;
  frame(frame::kCommandLow) = cmd;
  frame(frame::kSeat) = seat;
  // The token goes high byte first: 0x1234 is stored as 0x12, then 0x34.
  frame(frame::kSessionToken) = static_cast<std::uint8_t>(token >> 8);
  frame(frame::kSessionToken + 1) = static_cast<std::uint8_t>(token & 0xFF);
  return frame;
}

MsgFrame KitFrame(const testkit::ServerFrame& frame) {
  const QByteArray bytes = frame.Encode();
  MsgFrame msg;
  // The copy runs over the encoded length, so the encoded frame must be no longer than a MsgFrame.
  for (qsizetype i = 0; i < bytes.size(); ++i) msg(i) = static_cast<std::uint8_t>(bytes[i]);
  return msg;
}

QByteArray Bytes(const MsgFrame& frame) {
  // This constructor copies the bytes, so the result may outlive the frame.
  return QByteArray(reinterpret_cast<const char*>(frame.data()),
                    static_cast<qsizetype>(frame::kSize));
}

void Arrive(const MsgFrame& frame) { AppendArrived(Bytes(frame)); }

void ArriveBytes(const QByteArray& bytes) { AppendArrived(bytes); }

void Deliver(const MsgFrame& frame) {
  Arrive(frame);
  RunReceiveJob();
}

void Deliver(const testkit::ServerFrame& frame) { Deliver(KitFrame(frame)); }

void RunTicks(int runs) {
  // Calls the timer's handler directly, so no interval has to pass between runs.
  for (int i = 0; i < runs; ++i) TimerBong_Timer();
}

}  // namespace morvast::testing
