// The chat step of a typed line from another seat: decoding, composing, filtering, the chat log's
// rows (the log emptied outside the timing every 1000 lines) and the ticker.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <memory>

#include "extras/chat/chat_log_form.h"
#include "ground/main_form.h"
#include "protocol/chat_receive.h"
#include "table/seat_records.h"
#include "testkit/session/table_startup.h"
#include "testkit/web/recording_web_panel.h"
#include "wire/commands.h"
#include "wire/player_records.h"

namespace {

using namespace morvast;

MsgFrame TypedLine() {
  MsgFrame msg;
  msg(3) = static_cast<std::uint8_t>(CmdChat);
  msg(6) = 2;  // the left seat
  // 小红说道： 今天手气不错，再来一局吧 and a few ASCII characters
  const QByteArray text = QByteArrayLiteral(
      "\xD0\xA1\xBA\xEC\xCB\xB5\xB5\xC0\xA3\xBA \xBD\xF1\xCC\xEC\xCA\xD6\xC6\xF8\xB2\xBB\xB4\xED"
      "\xA3\xAC\xD4\xD9\xC0\xB4\xD2\xBB\xBE\xD6\xB0\xC9 ok 123");
  for (qsizetype i = 0; i < text.size(); ++i) msg(16 + i) = static_cast<std::uint8_t>(text[i]);
  return msg;
}

void BM_ChatReceiveTypedLine(benchmark::State& state) {
  MainFormWindow::SetWebPanelFactory(
      [](QWidget&) { return std::make_unique<testkit::RecordingWebPanel>(); });
  testing::StartTableLayout({1024, 768});
  custom(0).Seat = 4;
  players(0).NickName = QStringLiteral("阿丽");
  players(1).NickName = QStringLiteral("小红");
  const MsgFrame msg = TypedLine();
  const CmdInfo received = DecodeCmdInfo(msg);
  long lines = 0;
  for (auto _ : state) {
    CmdInfo info = received;
    ChatReceive(info, msg);
    if (++lines % 1000 == 0) {
      state.PauseTiming();
      Talk->Text1.Clear();
      state.ResumeTiming();
    }
  }
  Talk.Unload();
  testing::UnloadTable();
}
BENCHMARK(BM_ChatReceiveTypedLine)->Unit(benchmark::kMicrosecond);

}  // namespace
