// The prop plug-in's answers, through the real plug-in host and the test kit's scripted plug-in
// library: the box geometry GetBaoInfo gives at the start, the messages GetSendBuff hands over
// (every kind, with any text, layout, style and frame), and the results and numbers
// GetScoreInfo gives at the end of a hand, played through the box round to the score sheet. The
// plug-in starts whatever it answers; each message does what its kind says (a label shown, a frame
// queued as given, nothing sent for the others); and the hand ends in its score sheet.
//
// Input: byte 0, bit 0: GetBaoInfo offers boxes. Then records, chosen by a byte modulo 3:
//   0 a message: kind (2 bytes), a text (length byte and bytes), a layout (count byte modulo 8
//     and that many 4-byte numbers), a style flag byte (bit 0: five 4-byte numbers follow), a
//     frame (length byte and bytes);
//   1 a geometry line: which (byte modulo 7) and its numbers (4 bytes each; the count-up's steps
//     modulo 256);
//   2 a result: seat (byte modulo 5), field (byte modulo 4: text, coins, name, box text), then a
//     text (length byte and bytes) or for coins an 8-byte double.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "extras/props/prop_start.h"
#include "extras/props/props.h"
#include "extras/props/treasure_boxes.h"
#include "fuzz/support/check.h"
#include "fuzz/support/session_run.h"
#include "ground/boss_turn_seconds.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "platform/plugin/carvesh_loader.h"
#include "platform/plugin/opened_library.h"
#include "platform/vbtime/clock.h"
#include "play/sheets/hand_end.h"
#include "play/sheets/score_form.h"
#include "shell/leave_table.h"
#include "shell/tick_jobs.h"
#include "testkit/plugin/fake_carvesh_environment.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/session/session.h"

namespace {

using namespace morvast;

// The waits of the box round (the boxes' slides, the second after the count-up) pass at once.
constexpr double kTimeScale = 10000;
constexpr std::size_t kFrameBytes = 272;
// The count-up's steps are bounded: each step is one label text, and thousands of them would
// only slow the run.
constexpr std::int32_t kMostCountUpSteps = 256;

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  std::optional<std::uint8_t> Byte() {
    if (at_ >= size_) return std::nullopt;
    return data_[at_++];
  }
  template <typename Value>
  std::optional<Value> Number() {
    if (size_ - at_ < sizeof(Value)) {
      at_ = size_;
      return std::nullopt;
    }
    Value value;
    std::memcpy(&value, data_ + at_, sizeof(Value));
    at_ += sizeof(Value);
    return value;
  }
  QByteArray Bytes(std::size_t length) {
    length = std::min(length, size_ - at_);
    QByteArray bytes(reinterpret_cast<const char*>(data_ + at_), static_cast<qsizetype>(length));
    at_ += length;
    return bytes;
  }
  QByteArray Text() { return Bytes(Byte().value_or(0)); }
  std::vector<std::int32_t> Numbers(std::size_t count) {
    std::vector<std::int32_t> numbers;
    while (numbers.size() < count) {
      const auto n = Number<std::int32_t>();
      if (!n) break;
      numbers.push_back(*n);
    }
    return numbers;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A text as the script carries it: to the end of its line, \n for a line break, \\ for a
// backslash; a carriage return becomes a blank (the script's line ends drop it).
QByteArray ScriptText(const QByteArray& text) {
  QByteArray escaped;
  for (const char c : text) {
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c == '\r' ? ' ' : c;
    }
  }
  return escaped;
}

QByteArray List(const std::vector<std::int32_t>& numbers, char separator) {
  QByteArray list;
  for (const std::int32_t n : numbers) {
    if (!list.isEmpty()) list += separator;
    list += QByteArray::number(n);
  }
  return list;
}

struct Message {
  std::int16_t kind = 0;
  QString text;  // as the host decodes it
  bool hasText = false;
  std::vector<std::int32_t> layout;
  std::optional<plugin::Frame> frame;
};

// The script and what it asks of the client.
struct Script {
  QByteArray text;
  bool boxes = false;
  std::vector<Message> messages;
};

void AddMessage(Reader& in, Script& script) {
  Message m;
  m.kind = in.Number<std::int16_t>().value_or(0);
  const QByteArray text = in.Text();
  const std::vector<std::int32_t> layout = in.Numbers(in.Byte().value_or(0) % 8);
  const bool styled = (in.Byte().value_or(0) & 1) != 0;
  const std::vector<std::int32_t> style = styled ? in.Numbers(5) : std::vector<std::int32_t>();
  const QByteArray frame = in.Bytes(std::min<std::size_t>(in.Byte().value_or(0), kFrameBytes));
  QByteArray line = "message " + QByteArray::number(m.kind);
  if (!frame.isEmpty()) {
    line += " frame=" + frame.toHex();
    m.frame = plugin::Frame{};
    std::memcpy(m.frame->data(), frame.constData(), static_cast<std::size_t>(frame.size()));
  }
  if (!layout.empty()) line += " layout=" + List(layout, ',');
  if (!style.empty()) line += " style=" + List(style, ',');
  if (!text.isEmpty()) {
    line += " text=" + ScriptText(text);
    m.text = QString::fromUtf8(QByteArray(text).replace('\r', ' '));
    m.hasText = true;
  }
  m.layout = layout;
  script.text += line + '\n';
  script.messages.push_back(m);
}

void AddGeometry(Reader& in, Script& script) {
  struct Line {
    const char* keyword;
    std::size_t count;
  };
  static const Line kLines[] = {{"bao-places", 30},  {"bao-center", 2}, {"bao-seats", 8},
                                {"bao-label", 2},    {"bao-pace", 2},   {"bao-closed-size", 2},
                                {"bao-open-size", 2}};
  const Line& line = kLines[in.Byte().value_or(0) % 7];
  std::vector<std::int32_t> numbers = in.Numbers(line.count);
  if (line.count == 2 && std::strcmp(line.keyword, "bao-pace") == 0 && numbers.size() == 2)
    numbers[1] %= kMostCountUpSteps;
  script.text += QByteArray(line.keyword) + ' ' + List(numbers, ' ') + '\n';
}

void AddResult(Reader& in, Script& script) {
  static const char* const kFields[] = {"score-text", "score-coin", "score-name", "score-box"};
  const QByteArray seat = QByteArray::number(in.Byte().value_or(0) % 5);
  const int field = in.Byte().value_or(0) % 4;
  QByteArray value;
  if (field == 1) {
    const double coins = in.Number<double>().value_or(0);
    value = std::isnan(coins) ? QByteArray("nan") : QByteArray::number(coins, 'g', 17);
  } else {
    value = ScriptText(in.Text());
  }
  script.text += QByteArray(kFields[field]) + ' ' + seat + ' ' + value + '\n';
}

Script ScriptOf(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  Script script;
  script.boxes = (in.Byte().value_or(0) & 1) != 0;
  while (in.More()) {
    switch (in.Byte().value_or(0) % 3) {
      case 0:
        AddMessage(in, script);
        break;
      case 1:
        AddGeometry(in, script);
        break;
      default:
        AddResult(in, script);
        break;
    }
  }
  QByteArray answers = "answer Initdll true\nanswer GetBaoInfo ";
  answers += script.boxes ? "true\n" : "false\n";
  for (std::size_t i = 0; i < script.messages.size(); ++i) answers += "answer CheckSendBuff 1\n";
  script.text = answers + script.text;
  return script;
}

struct Run : fuzz::SessionRun {
  testkit::FakeCarveshFolder folder;
  std::unique_ptr<plugin::CarveshLoader> loader;
  // Held for the run, so that each input's start finds the library loaded, not loaded anew.
  std::shared_ptr<const plugin::OpenedLibrary> library;
};

// No plug-in, no geometry, no box round, not seated: each input's plug-in is created anew from its
// script.
void ResetProps() {
  turnSeconds = TakeSavedTurnSeconds(turnSeconds);  // the answer time a boss key changed
  LeaveToLobby();
  ReleasePropObject();
  Prop_GameDllState = 0;
  Prop_Polling = 0;
  Prop_BaoPos.Erase();
  Prop_BaoCenter.Erase();
  Prop_SeatPos.Erase();
  Prop_LabelPos.Erase();
  Prop_CoinPace.Erase();
  Prop_BaoPic = plugin::Picture();
  Prop_BaoSize.Erase();
  Prop_OpenPic = plugin::Picture();
  Prop_OpenSize.Erase();
  Prop_SendPic = plugin::Picture();
  Prop_SendText.clear();
  Prop_SendBytes = plugin::Frame{};
  Prop_SendKind = 0;
  Prop_SendLayout.clear();
  Prop_SendStyle.Erase();
  Prop_LabelTick.Erase();
  Prop_LabelTimed = 0;
  Prop_ShowNextDone = 0;
  Prop_BaoTick = 0;
  Prop_BaoSeconds = 0;
  Prop_BaoClicked = 0;
  for (long seat = 0; seat <= 3; ++seat) Prop_BaoChs(seat) = -1;
  Prop_CoinName.Erase();
  Prop_CoinTick = 0;
  Prop_CoinSteps = 0;
  Prop_ScoreText.Erase();
  Prop_ScoreCoin.Erase();
  Prop_ScoreBao.Erase();
  ResetBuffers();
  sessionScore.Erase();  // the session's totals, which the next login reply clears
  // The emptied score sheet keeps the colours of the results the plug-in last gave.
  if (Score.IsLoaded())
    for (long seat = 0; seat <= 3; ++seat) Score->State(seat).ForeColor = 0;
  // The first box and the prop label keep the place and look the plug-in last gave them.
  MainForm->ImgProp(0).Move(0, 0, 0, 0);
  ui::Label& label = MainForm->LbProp;
  label.AutoSize = false;
  label.Move(0, 0, 252, 50);
  label.FontSize = 15;
  label.ForeColor = 0xFFFF;
  label.Alignment = ui::vbCenter;
}

std::vector<std::uint8_t> QueuedFrames() {
  std::vector<std::uint8_t> bytes;
  MsgFrame frame;
  const std::uint32_t read = sendRead;
  while (TakeSendFrame(frame)) bytes.insert(bytes.end(), frame.begin(), frame.end());
  sendRead = read;
  return bytes;
}

// One poll of the plug-in hands over one message; checks what the client did with it.
void PollOne(const Message& m) {
  const std::vector<std::uint8_t> before = QueuedFrames();
  tick::PropPollingJob();
  MORVAST_FUZZ_CHECK(Prop_SendKind == m.kind);
  if (m.frame) MORVAST_FUZZ_CHECK(Prop_SendBytes == *m.frame);
  const std::vector<std::uint8_t> after = QueuedFrames();
  const bool queued = m.kind == 2 && before.size() / kFrameBytes < kSendFramesMax;
  MORVAST_FUZZ_CHECK(after.size() == before.size() + (queued ? kFrameBytes : 0));
  if (queued) {
    // The frame as the plug-in left it, with the session token stamped at 260..261.
    const auto sent = after.end() - static_cast<std::ptrdiff_t>(kFrameBytes);
    MORVAST_FUZZ_CHECK(std::equal(sent, sent + 260, Prop_SendBytes.begin()));
    MORVAST_FUZZ_CHECK(std::equal(sent + 262, after.end(), Prop_SendBytes.begin() + 262));
  }
  if (m.kind == 1 && m.hasText && m.layout.size() == 4) {
    MORVAST_FUZZ_CHECK(MainForm->LbProp.Caption() == m.text);
    MORVAST_FUZZ_CHECK(MainForm->LbProp.Visible());
    MORVAST_FUZZ_CHECK(Prop_SendText.isEmpty() && Prop_SendLayout.empty());
  }
  if (m.kind == 0) MORVAST_FUZZ_CHECK(Prop_SendText.isEmpty());
  MainForm->TimerProp.Enabled = false;  // a timed label's ticks are not counted here
}

// The end of the hand with the plug-in: its results fetched, the box round played through (the
// countdown, the slides, the count-up step by step), the score sheet.
void EndHand() {
  testing::HandOverToPlugin();
  MORVAST_FUZZ_CHECK(hand_end::Current() == hand_end::Phase::HandedOver);
  hand_end::PropScore();
  hand_end::Tick();
  for (int tick = 0; tick < 200 && hand_end::Current() == hand_end::Phase::Choosing; ++tick)
    hand_end::Tick();
  for (int step = 0; step <= 32768 && Prop_CoinRunning != 0; ++step) {
    MainForm->TimerProp.Enabled = false;
    CountUpTick();
  }
  MORVAST_FUZZ_CHECK(hand_end::Current() == hand_end::Phase::Shown);
}

void PlayHand(Run& run, const std::uint8_t* data, std::size_t size) {
  ResetProps();
  run.CheckClean();
  const Script script = ScriptOf(data, size);
  QFile file(run.folder.ScriptPath());  // the bytes as they are, not as valid UTF-8
  MORVAST_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  MORVAST_FUZZ_CHECK(file.write(script.text) == script.text.size());
  file.close();
  loggedIn = -1;
  MORVAST_FUZZ_CHECK(InitGameDll());
  MORVAST_FUZZ_CHECK(Prop_GameDllState == (script.boxes ? 2 : 1));
  for (const Message& m : script.messages) PollOne(m);
  EndHand();
}

Run& TheRun() {
  static Run& run = fuzz::MakeSessionRun<Run>({}, [](Run* made) {
    MORVAST_FUZZ_CHECK(made->folder.Valid());
    qunsetenv(fakecarvesh::kLogVariable);  // no call log: the checks read the client
    qputenv("MORVAST_APP_PATH", made->folder.AppPath().toUtf8());
    made->loader = std::make_unique<plugin::CarveshLoader>(made->folder.AppPath());
    made->library = plugin::OpenedLibrary::Open(made->loader->LibraryPath()).library;
    MORVAST_FUZZ_CHECK(made->library != nullptr);
    SetPluginLoader(made->loader.get());
    vbtime::SetTimeScaleForTests(kTimeScale);
    Prop_Account = QStringLiteral("player01");
    Prop_Credential = QStringLiteral("ticket-42");
    // A first hand with a box round: the forms the score sheet loads stay loaded, so the clean
    // state is the one after a hand.
    const QByteArray warmUp = QByteArray::fromHex(
        "0102000203e68891020101"
        "0000000000409f40");
    PlayHand(*made, reinterpret_cast<const std::uint8_t*>(warmUp.constData()),
             static_cast<std::size_t>(warmUp.size()));
    made->clean.Restart();
  });
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PlayHand(TheRun(), data, size);
  return 0;
}
