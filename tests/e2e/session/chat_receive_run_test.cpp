// Chat lines as the whole program receives them at a seated table (the own account 阿丽 at seat
// code 4; 小红 at 2 on the left, 小明 at 1 opposite, 老王 at 8 on the right): the chat log's rows,
// the ticker, the blinking chat button, the plug-in's frames, and quick phrases with their bubble
// and voice.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <algorithm>
#include <chrono>

#include "testkit/lobby/lobby_messages.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/commands.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"
#include "testkit/sound/tone_wav.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

// Checks how a received chat frame shows up in the program's dumps. ChatFrame turns a Chat value
// into the server frame, the fixture seats the table and sends it, and the test reads the dump
// that comes back: log rows, ticker, button picture, speech bubble and sound channels. Seating has
// to come first where nicknames and voice codes matter, because the expected rows and clip names
// are built from them. Window state and the files on disk are likewise set up before the frame
// they affect, while the plug-in test makes its own start and login instead of using the named
// table.
constexpr std::uint8_t kOwn = 4, kLeft = 2, kOpposite = 1, kRight = 8;
// A command the table passes over. Sending it changes nothing there but still yields a fresh dump,
// so the helpers below use it to poll.
constexpr std::uint16_t kNoHandler = 99;
constexpr int kChatButtonLit = 104, kChatButtonDark = 103;
const QByteArray kOwnName = "\xB0\xA2\xC0\xF6";        // 阿丽
// GBK bytes, like the nicknames. The trailing space belongs to the separator: the bubble shows
// only what follows it, while the log keeps the whole line.
const QByteArray kSaid = "\xCB\xB5\xB5\xC0\xA3\xBA ";  // 说道：

struct Chat {
  std::uint8_t seat = 0;
  std::uint8_t kind = 0;
  std::uint8_t whisper = 0;
  std::uint8_t letter = 0;
  std::uint8_t number = 0;
  QByteArray text;
  std::uint32_t marker = 0;  // bytes 236..239, big-endian
};

// The four values go out as words 0 to 3, the text starts at byte 16 and the marker is written
// high byte first: 0x00000110 becomes 00 00 01 10 in bytes 236 to 239. A default marker of 0 makes
// an ordinary chat line.
testkit::ServerFrame ChatFrame(const Chat& c) {
  testkit::ServerFrame frame(testkit::kChatCommand);
  frame.Seat(c.seat).Word(0, c.kind).Word(1, c.whisper).Word(2, c.letter).Word(3, c.number);
  frame.Bytes(16, c.text);
  for (int i = 0; i < 4; ++i)
    frame.Byte(236 + i, static_cast<std::uint8_t>(c.marker >> (24 - 8 * i)));
  return frame;
}

QStringList LogRows(const QJsonObject& dump) { return Lines(dump, "Talk", "Text1"); }

class ChatReceiveRun : public SessionRun {
 protected:
  // Seated at code 4 with the four nicknames (the own one `ownName`) and the voice codes 27 and
  // 10 (clips "v271023…"); the dump after the last record.
  QJsonObject SeatNamedTable(const QByteArray& ownName = kOwnName,
                             const QString& timeScale = QStringLiteral("20")) {
    SeatAtCodeFour(timeScale);
    // A fatal assertion in a helper returns only from that helper, so the failure is tested here
    // and again by the tests that call this function; the empty object is just a placeholder.
    if (HasFatalFailure()) return {};
    const std::pair<std::uint8_t, QByteArray> seats[] = {{testkit::kOwnRecordSeat, ownName},
                                                         {kLeft, "\xD0\xA1\xBA\xEC"},
                                                         {kOpposite, "\xD0\xA1\xC3\xF7"},
                                                         {kRight, "\xC0\xCF\xCD\xF5"}};
    QJsonObject last;
    // The four records share one set of voice codes, so a phrase from the opposite or the right
    // seat resolves to the same clip names.
    for (const auto& [seat, nickname] : seats) {
      testkit::PlayerRecord record;
      record.seat = seat;
      record.nickname = nickname;
      record.sex = 2;
      record.dialect = "27";
      record.voiceSet = "10";
      last = Send(testkit::PlayerRecordFrame(record));
    }
    return last;
  }

  // The chat button's pictures, sampled by frames that the table passes over, until `enough`
  // holds for them or `ms` real milliseconds have passed.
  std::vector<int> ChatButtonPictures(int ms,
                                      const std::function<bool(const std::vector<int>&)>& enough) {
    std::vector<int> pictures;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The predicate is asked before each sample, so it must cope with an empty list on the first
    // pass. The deadline uses the steady clock and is not scaled by the client's time factor.
    while (std::chrono::steady_clock::now() < until && !enough(pictures)) {
      const QJsonObject dump = Send(testkit::ServerFrame(kNoHandler));
      pictures.push_back(ControlEntry(dump, "MainForm", "AnNiu", 1).value("picture").toInt());
      testkit::RunEventsFor(5);
    }
    return pictures;
  }

  // The lobby restores or minimises the table window; waits for its state, seen in the dumps of
  // frames the table passes over.
  void SetTableWindowState(std::int32_t command, int state) {
    ASSERT_TRUE(lobby_->PostToClient(kClientCaption, testkit::WM_SYSCOMMAND, command));
    // The system command is only posted, so the window may change later; polling keeps the next
    // chat frame from reaching a window still in its old state. State 0 goes with SC_RESTORE and 1
    // with SC_MINIMIZE.
    ASSERT_TRUE(testkit::WaitUntil(
        [&] {
          return At(Send(testkit::ServerFrame(kNoHandler)), {"MainForm", "windowState"}).toInt() ==
                 state;
        },
        kWaitMs));
  }

  QString VoiceFolder() const { return appPath_ + QStringLiteral("/../common/morvast/"); }
};

// A log row carries a leading space that the ticker line lacks, which is why the two are given
// separately.
struct LineCase {
  const char* name;
  Chat chat;
  QStringList rows;    // added to the chat log
  const char* ticker;  // the new lower ticker line
};

QString Repeated(const char* text, int times) { return QString::fromUtf8(text).repeated(times); }

// Text from seat 0 stays unaltered, while a player's line loses the filtered word and the own
// nickname turns into 你 at both places it occurs. Whispers arrive as bare text and the client
// writes both names in front; target 0x80 names the same player as code 8. The last two markers
// lie next to 0x00000110, which the plug-in test sees taken out of the chat, and show that the
// whole 32-bit value has to match.
const LineCase kLineCases[] = {
    {"ServerLineAsItCame", {0, 0, 0, 0, 0, "shit " + kOwnName}, {" shit 阿丽"}, "shit 阿丽"},
    {"OwnEchoWithYou",
     {kOwn, 0, 0, 0, 0, kOwnName + kSaid + kOwnName + "\xC0\xB4\xC1\xCB"},
     {" 你说道： 你来了"},
     "你说道： 你来了"},
    {"WhisperToTheOwnSeat",
     {kLeft, 0, kOwn, 0, 0, "hi"},
     {" 小红对你说道： hi"},
     "小红对你说道： hi"},
    {"OwnWhisperToCodeEight",
     {kOwn, 0, kRight, 0, 0, "hi"},
     {" 你对老王说道： hi"},
     "你对老王说道： hi"},
    {"AnotherSeatFiltered",
     {kOpposite, 0, 0, 0, 0, "\xD0\xA1\xC3\xF7" + kSaid + "shit\xBA\xC3"},
     {" 小明说道： 好"},
     "小明说道： 好"},
    {"WhisperCodeEighty",
     {kLeft, 0, 0x80, 0, 0, "x"},
     {" 小红对老王说道： x"},
     "小红对老王说道： x"},
    {"MarkerNotThePlugins", {0, 0, 0, 0, 0, "m1", 0x00000111}, {" m1"}, "m1"},
    {"MarkerWithTheTopBit", {0, 0, 0, 0, 0, "m2", 0x80000110}, {" m2"}, "m2"},
};

TEST_F(ChatReceiveRun, EachLineAddsItsRowsAndMovesTheTicker) {
  const QStringList seated = TickerLines(SeatNamedTable());
  if (HasFatalFailure()) return;
  ASSERT_EQ(seated.size(), 2);
  ASSERT_FALSE(seated[0].isEmpty()) << "the ticker holds a line";
  std::vector<LineCase> cases(std::begin(kLineCases), std::end(kLineCases));
  cases.push_back({"SixtyAscii", {kOpposite, 0, 0, 0, 0, QByteArray(60, 'a')}, {}, nullptr});
  cases.push_back({"SixtyDoubleByte",
                   {kOpposite, 0, 0, 0, 0, QByteArray("\xD6\xD0").repeated(60)},
                   {},
                   nullptr});
  const QString ascii44 = QString(44, u'a'), ascii45 = QString(45, u'a');
  const QString wide45 = Repeated("中", 45);
  // The log wraps by width and the ticker cuts by characters. A row holds 44 single-byte or 22
  // double-byte characters, so 60 letters give 44 + 16 and 60 中 give 22 + 22 + 16, yet the ticker
  // keeps 45 characters of either. These arrays are indexed by the position after the fixed table,
  // so their order must follow the two push_back calls above.
  QStringList expectedRows[] = {
      {" " + ascii44, " " + QString(16, u'a')},
      {" " + Repeated("中", 22), " " + Repeated("中", 22), " " + Repeated("中", 16)}};
  const QString tickers[] = {ascii45, wide45};

  // The newest ticker line is the lower one, or the upper one while the lower is still empty. With
  // each chat line it must move up and the new text take its place.
  QString previous = seated[1].isEmpty() ? seated[0] : seated[1];
  int rowsBefore = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const LineCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const bool long_ = i >= std::size(kLineCases);
    const QStringList rows = long_ ? expectedRows[i - std::size(kLineCases)] : c.rows;
    const QString ticker = long_ ? tickers[i - std::size(kLineCases)] : QString::fromUtf8(c.ticker);
    const QJsonObject dump = Send(ChatFrame(c.chat));
    const QStringList log = LogRows(dump);
    // Only the rows added by this frame are compared, so one wrong case does not spoil those after
    // it.
    EXPECT_EQ(log.mid(rowsBefore), rows);
    EXPECT_EQ(ControlEntry(dump, "Talk", "Text1").value("topIndex").toInt(), log.size() - 1);
    EXPECT_EQ(TickerLines(dump), (QStringList{previous, ticker}));
    EXPECT_FALSE(At(dump, {"Talk", "visible"}).toBool()) << "the log stays hidden";
    rowsBefore = static_cast<int>(log.size());
    previous = ticker;
  }
}

// With an empty own nickname the row starts directly at 对: the sender's place stays blank and no 你
// is put in.
TEST_F(ChatReceiveRun, WithoutAnOwnNicknameNothingBecomesYou) {
  SeatNamedTable(QByteArray());
  if (HasFatalFailure()) return;
  const QJsonObject dump = Send(ChatFrame({kOwn, 0, kRight, 0, 0, "hi"}));
  EXPECT_EQ(LogRows(dump), QStringList{" 对老王说道： hi"});
}

TEST_F(ChatReceiveRun, AnotherSeatsLineBlinksTheChatButtonAndTheOwnEchoDoesNot) {
  // At a quarter of the speed the eight blink steps take 0.8 s.
  SeatNamedTable(kOwnName, QStringLiteral("4"));
  if (HasFatalFailure()) return;
  Send(testkit::HandStartFrame(kOwn, {1, 1, 1, 1}));  // the blinking runs during a hand
  Send(ChatFrame({kOwn, 0, 0, 0, 0, kOwnName + kSaid + "hi"}));
  // The predicate never holds, so the full 1200 ms are sampled. That outlasts the 0.8 s of a
  // blink, so one wrongly started by the echo would have time to show.
  const std::vector<int> afterEcho = ChatButtonPictures(1200, [](const auto&) { return false; });
  EXPECT_EQ(std::count(afterEcho.begin(), afterEcho.end(), kChatButtonLit), 0);

  Send(ChatFrame({kLeft, 0, 0, 0, 0, "\xD0\xA1\xBA\xEC" + kSaid + "hi"}));
  // Here one lit sample is enough, and kWaitMs is only the upper limit.
  const std::vector<int> afterLine = ChatButtonPictures(kWaitMs, [](const std::vector<int>& p) {
    return std::count(p.begin(), p.end(), kChatButtonLit) > 0;
  });
  EXPECT_GT(std::count(afterLine.begin(), afterLine.end(), kChatButtonLit), 0);
  // Both conditions are needed, since the button is also dark between two blinks. The default of
  // -1 keeps a missing counter from passing as a finished one.
  const QJsonObject dump = SendUntil([](const QJsonObject& d) {
    return At(d, {"chat", "chatBlinkCount"}).toInt(-1) == 0 &&
           ControlEntry(d, "MainForm", "AnNiu", 1).value("picture").toInt() == kChatButtonDark;
  });
  EXPECT_EQ(At(dump, {"chat", "chatBlinkCount"}).toInt(-1), 0) << "the blink steps spent";
  EXPECT_EQ(ControlEntry(dump, "MainForm", "AnNiu", 1).value("picture").toInt(), kChatButtonDark);
}

TEST_F(ChatReceiveRun, PhrasesShowTheSeatsBubbleAndPlayItsVoice) {
  ASSERT_TRUE(QDir().mkpath(VoiceFolder()));
  // The name ends in the frame's clip letter and number: 97 is 'a', followed by 2. The file is in
  // place before the phrase arrives.
  ASSERT_TRUE(testkit::WriteToneWav(VoiceFolder() + "v271023a2.wav", {{440, 30}}));
  SeatNamedTable();
  if (HasFatalFailure()) return;
  SetTableWindowState(testkit::SC_RESTORE, 0);
  const QByteArray phrase = "\xD0\xA1\xC3\xF7" + kSaid + "\xC4\xE3\xBA\xC3";  // 小明说道： 你好
  QJsonObject dump = Send(ChatFrame({kOpposite, 1, 0, 97, 2, phrase}));
  ASSERT_EQ(At(dump, {"MainForm", "windowState"}).toInt(), 0);
  EXPECT_EQ(At(dump, {"frmSpeakBox", "tag"}).toString(), QStringLiteral("2speak"));
  EXPECT_EQ(At(dump, {"frmSpeakBox", "caption"}).toString(), QStringLiteral("speakbox"));
  EXPECT_EQ(At(dump, {"frmSpeakBox", "left"}).toDouble(), 6150);
  EXPECT_EQ(At(dump, {"frmSpeakBox", "top"}).toDouble(), 1050);
  EXPECT_TRUE(At(dump, {"frmSpeakBox", "visible"}).toBool());
  EXPECT_TRUE(At(dump, {"frmSpeakBox", "topMost"}).toBool());
  EXPECT_EQ(ControlEntry(dump, "frmSpeakBox", "labPhrase").value("caption").toString(),
            QStringLiteral("你好"));
  // The channel is the seat's position plus one: the opposite seat, position 2, uses channel 3,
  // and the right seat further down, position 3, uses channel 4.
  const QJsonArray channels = At(dump, {"sound", "channels"}).toArray();
  EXPECT_TRUE(channels.at(3).toObject().value("file").toString().endsWith("v271023a2.wav"))
      << "the seat-2 voice channel";
  EXPECT_FALSE(channels.at(3).toObject().value("loop").toBool());
  EXPECT_EQ(LogRows(dump), QStringList{" 小明说道： 你好"});

  dump = Send(ChatFrame({kOpposite, 1, 0, '/', 2, "\xD0\xA1\xC3\xF7" + kSaid + "again"}));
  EXPECT_TRUE(!dump.contains("frmSpeakBox#2")) << "the second phrase reuses the bubble";
  EXPECT_EQ(ControlEntry(dump, "frmSpeakBox", "labPhrase").value("caption").toString(),
            QStringLiteral("again"));
  EXPECT_TRUE(
      At(dump, {"sound", "channels"}).toArray().at(3).toObject().value("file").toString().isEmpty())
      << "the clip letter '/' stops the seat's clip and plays nothing";

  SetTableWindowState(testkit::SC_MINIMIZE, 1);
  // This clip exists under the very name the next frame asks for, 'a' and 1, so the silent channel
  // comes from the minimised window and not from a missing file. The log row is still added.
  ASSERT_TRUE(testkit::WriteToneWav(VoiceFolder() + "v271023a1.wav", {{440, 30}}));
  dump = Send(ChatFrame({kRight, 1, 0, 'a', 1, "\xC0\xCF\xCD\xF5" + kSaid + "ok"}));
  EXPECT_EQ(LogRows(dump).back(), QStringLiteral(" 老王说道： ok"));
  EXPECT_TRUE(!dump.contains("frmSpeakBox#2")) << "no bubble while minimised";
  EXPECT_FALSE(At(dump, {"frmSpeakBox", "visible"}).toBool());
  EXPECT_TRUE(
      At(dump, {"sound", "channels"}).toArray().at(4).toObject().value("file").toString().isEmpty())
      << "no clip while minimised";
}

TEST_F(ChatReceiveRun, AFilePhraseShowsTheRowOfTheOwnPhraseFile) {
  // Opening a file for writing does not create its folder, so the folder is made first.
  ASSERT_TRUE(QDir().mkpath(appPath_));
  QFile phrases(appPath_ + QStringLiteral("/chat.txt"));
  ASSERT_TRUE(phrases.open(QIODevice::WriteOnly));
  phrases.write("[chat]\r\nnum=2\r\n1=first\r\n2=\xC4\xE3\xBA\xC3\r\n");  // 2=你好
  // Closing flushes the buffered rows to disk before the client is seated.
  phrases.close();
  SeatNamedTable();
  if (HasFatalFailure()) return;
  SetTableWindowState(testkit::SC_RESTORE, 0);
  const QByteArray said = "\xD0\xA1\xC3\xF7" + kSaid;  // 小明说道：
  // For kind 2 the number is a row of chat.txt counted from 1. The bubble takes its text from that
  // row, while the log shows what was sent.
  QJsonObject dump = Send(ChatFrame({kOpposite, 2, 0, 0, 2, said + "sent text"}));
  EXPECT_EQ(ControlEntry(dump, "frmSpeakBox", "labPhrase").value("caption").toString(),
            QStringLiteral("你好"))
      << "the receiver's own row 2, not the sent text";
  EXPECT_TRUE(At(dump, {"frmSpeakBox", "visible"}).toBool());
  EXPECT_TRUE(
      At(dump, {"sound", "channels"}).toArray().at(3).toObject().value("file").toString().isEmpty())
      << "a file phrase has no clip";
  EXPECT_EQ(LogRows(dump).back(), QStringLiteral(" 小明说道： sent text"));

  // Row 3 lies beyond num=2, so the bubble keeps its earlier text, yet the log still gets the
  // line.
  dump = Send(ChatFrame({kOpposite, 2, 0, 0, 3, said + "row three"}));
  EXPECT_EQ(ControlEntry(dump, "frmSpeakBox", "labPhrase").value("caption").toString(),
            QStringLiteral("你好"))
      << "a row the file does not have shows nothing new";
  EXPECT_EQ(LogRows(dump).back(), QStringLiteral(" 小明说道： row three"));
}

TEST_F(ChatReceiveRun, PluginMarkedFramesGoToThePluginAndAddNoRow) {
  testkit::FakeCarveshFolder plugin;
  ASSERT_TRUE(plugin.Valid());
  ASSERT_TRUE(plugin.WriteScript("answer Initdll true\nanswer GetBaoInfo false\n"));
  StartWithPlugin(plugin.AppPath(), QStringLiteral("1"));
  if (HasFatalFailure()) return;
  server_.SendFrame(LoginReply(1));
  ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
  server_.UseRollingToken(0x0300);
  Send(testkit::ServerFrame(testkit::kUserInfoCommand).Seat(kLeft));
  // The chat frames wait until the plug-in has logged its Initdll call, so they reach a client
  // whose plug-in is up.
  ASSERT_TRUE(testkit::WaitUntil(
      [&] { return !plugin.Calls().filter(QStringLiteral("Initdll")).isEmpty(); }, kWaitMs));
  QStringList expected;
  for (const std::uint32_t marker : {0x00000110u, 0x00000104u}) {
    const testkit::ServerFrame frame = ChatFrame({kLeft, 0, 0, 0, 0, "p", marker});
    const QJsonObject dump = Send(frame);
    EXPECT_TRUE(LogRows(dump).isEmpty()) << marker;
    expected.append(QString::fromLatin1(frame.Encode().toHex()));
  }
  // One above 0x110, this marker is ordinary chat: it adds a row, and a Rec_MSG entry for it would
  // break the comparison at the end.
  const QJsonObject dump = Send(ChatFrame({kLeft, 0, 0, 0, 0, "c", 0x00000111}));
  EXPECT_EQ(LogRows(dump), QStringList{" c"});
  auto recMsg = [&] {
    QStringList lines;
    for (const QString& call : plugin.Calls()) {
      // command 19's frames, up to the marker's end (the token differs frame by frame)
      if (call.startsWith("Rec_MSG 00000013")) lines.append(call.mid(8, 2 * 240));
    }
    return lines;
  };
  for (QString& line : expected) line = line.left(2 * 240);
  // The plug-in's log is polled because its entries may appear after the dump. The final
  // comparison then checks content, order and the absence of further entries.
  ASSERT_TRUE(testkit::WaitUntil([&] { return recMsg().size() >= 2; }, kWaitMs));
  EXPECT_EQ(recMsg(), expected);
}

}  // namespace
}  // namespace e2e
