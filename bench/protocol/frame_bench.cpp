// Reading a frame and routing it, building and queuing a frame, appending arrived bytes.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "ground/rings.h"
#include "protocol/receive/frame_reader.h"
#include "wire/cmd_info.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

namespace {

using namespace morvast;

// The default route of the dispatcher: a command without a handler, no plug-in running.
void DispatchStandIn(CmdInfo& info) {
  switch (info.Cmd) {
    case CmdDeal:
    case CmdDiscard:
      benchmark::DoNotOptimize(info.value(0));
      break;
    default:
      break;
  }
}

QByteArray UnhandledFrame() {
  QByteArray frame(static_cast<qsizetype>(frame::kSize), '\0');
  frame[3] = 93;
  frame[6] = 0x24;
  frame[9] = 7;
  frame[260] = 0x12;
  frame[261] = 0x34;
  return frame;
}

void BM_ReceiveMsgAndDefaultRoute(benchmark::State& state) {
  ResetBuffers();
  AppendArrived(UnhandledFrame());
  for (auto _ : state) {
    ReceiveMsg();
    DispatchStandIn(recvInfo);
    recvRead = 0;  // the same frame again: it is the ring's only one
  }
}
BENCHMARK(BM_ReceiveMsgAndDefaultRoute);

void BM_SendCmd(benchmark::State& state) {
  ResetBuffers();
  CmdInfo info;
  info.Cmd = CmdOperate;
  info.Seat = 4;
  info.value(0) = 3;
  info.value(1) = 0x2015;
  for (auto _ : state) {
    SendCmd(info);
    sendRead = sendWrite;  // the send job has taken it
  }
}
BENCHMARK(BM_SendCmd);

void BM_AppendArrivedFrame(benchmark::State& state) {
  ResetBuffers();
  const QByteArray frame = UnhandledFrame();
  for (auto _ : state) {
    AppendArrived(frame);
    recvRead = recvWrite;  // the receive job has read it
  }
}
BENCHMARK(BM_AppendArrivedFrame);

}  // namespace
