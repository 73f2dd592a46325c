// Chat lines, whispers and quick phrases sent through MORVAST_INPUT, as the fake server receives
// them: the own account "Ann" at seat code 1, "Bob" left (code 8), "Cy" opposite (code 4), "Dee"
// right (code 2), a two-row chat.txt in the program folder, the random generator seeded.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <set>

#include "testkit/client/input_client.h"
#include "testkit/server/commands.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

constexpr int kOwnSeat = 1;
constexpr int kCyPos = 2;  // the opposite seat, code 4
constexpr int kBobPos = 1;
constexpr int kEnter = 13, kBackspace = 8, kHome = 36, kLeft = 37, kF1 = 112;
constexpr std::uint8_t kTurnTime15 = 15;  // 30 s
// Time five times slower, so that two input lines come well within the 800 ms wait (4 s).
const QString kSlowTime = QStringLiteral("0.2");
// "Ann说道： " in GBK.
const QByteArray kAnnSays = QByteArray::fromHex("416E6ECBB5B5C0A3BA20");
// "你对Cy说 ：" and "Ann对Bob说 ："
const QString kCyPrefix = QStringLiteral("你对Cy说 ：");
const QByteArray kAnnToBob = QByteArray::fromHex("416E6EB6D4426F62CBB520A3BA");
// chat.txt's two rows.
const QByteArray kPhraseFile = "[chat]\r\nnum=2\r\n1=first\r\n2=\xC4\xE3\xBA\xC3\r\n";  // 2=你好

class ChatSendRun : public SessionRun {
 protected:
  // Logged in (turn time 30 s), seated with the nicknames above; time `timeScale` times faster.
  void Seat(const QString& timeScale = QStringLiteral("20")) {
    inputPath_ = dir_.filePath(QStringLiteral("input"));
    ASSERT_TRUE(QDir().mkpath(appPath_));
    QFile phrases(appPath_ + QStringLiteral("/chat.txt"));
    ASSERT_TRUE(phrases.open(QIODevice::WriteOnly));
    phrases.write(kPhraseFile);
    phrases.close();
    lobby_ = StartLobby();
    testkit::ClientSeams seams = Seams(screen_);
    seams.timeScale = timeScale;
    seams.input = inputPath_;
    seams.seed = QStringLiteral("7");
    Start(client_, GoodLine(server_.Port()).Text(), seams);
    ASSERT_TRUE(WaitForLogin());
    server_.SendFrame(LoginReply(1, 0, 0, kTurnTime15));
    ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
    server_.UseRollingToken(0x0200);
    Send(Record(testkit::kOwnRecordSeat, "Ann", "player01"));
    const std::pair<std::uint8_t, const char*> names[] = {
        {1, "player01"}, {2, "dee04"}, {4, "cy03"}, {8, "bob02"}};
    for (const auto& [seat, account] : names) Send(testkit::SeatNameFrame(seat, account));
    Send(Record(8, "Bob", "bob02"));
    Send(Record(4, "Cy", "cy03"));
    last_ = Send(Record(2, "Dee", "dee04"));
    ASSERT_EQ(Chat(last_, "whisperSeat"), 0);
  }
  static testkit::ServerFrame Record(std::uint8_t seat, const char* nickname, const char* account) {
    testkit::PlayerRecord record;
    record.seat = seat;
    record.nickname = nickname;
    record.account = account;
    return testkit::PlayerRecordFrame(record);
  }
  // Runs the input line and returns the dump written after it.
  QJsonObject Input(const QString& line) {
    const QByteArray answer = testkit::SendInput(inputPath_, line.toUtf8() + '\n');
    EXPECT_EQ(answer, QByteArray("ok\n")) << line.toStdString();
    last_ = WaitForDump([](const QJsonObject&) { return true; }).value_or(QJsonObject());
    return last_;
  }
  QJsonObject Key(int code) { return Input(QStringLiteral("key %1 0 Chat").arg(code)); }
  QJsonObject Type(const QString& text) { return Input(QStringLiteral("type Chat ") + text); }
  QJsonObject ClickAvatar(int pos) { return Input(QStringLiteral("press Tou %1 1").arg(pos)); }
  // The next chat frame from the client after `from` frames.
  testkit::ClientFrame NextChat(std::size_t from) {
    const auto received = server_.WaitForCommand(testkit::kChatCommand, kWaitMs, from);
    EXPECT_TRUE(received) << "no chat frame";
    return received ? received->frame : testkit::ClientFrame();
  }
  // Types the text and sends it with Enter, once the wait between two typed lines is over.
  testkit::ClientFrame SendTyped(const QString& text) {
    WaitForChatReady();
    const std::size_t from = server_.Frames().size();
    if (!text.isEmpty()) Type(text);
    Key(kEnter);
    return NextChat(from);
  }
  // The dump is written after input lines, not when a timer runs: polled with a pointer move.
  bool WaitForFreshDump(const std::function<bool(const QJsonObject&)>& holds) {
    return testkit::WaitUntil([&] { return holds(Input(QStringLiteral("move 0 0"))); }, kWaitMs);
  }
  void WaitForChatReady() {
    EXPECT_TRUE(WaitForFreshDump([](const QJsonObject& d) { return Chat(d, "chatReady") == -1; }));
  }
  static QJsonValue ChatValue(const QJsonObject& dump, const char* name) {
    return dump.value("chat").toObject().value(name);
  }
  static int Chat(const QJsonObject& dump, const char* name) {
    return ChatValue(dump, name).toInt(-99);
  }
  static QString Box(const QJsonObject& dump) {
    return ControlEntry(dump, "MainForm", "Chat").value("text").toString();
  }
  // Bytes 16.. of a chat frame up to the first zero.
  static QByteArray Text(const testkit::ClientFrame& frame) {
    const QByteArray payload = frame.bytes.mid(16, 200);
    return payload.left(payload.indexOf('\0'));
  }
  static QByteArray Values(const testkit::ClientFrame& frame) { return frame.bytes.mid(8, 8); }

  QJsonObject last_;
};

TEST_F(ChatSendRun, ATypedLineCarriesTheNicknameAndAWhisperToAKnownSeatTheBareText) {
  Seat();
  const testkit::ClientFrame line = SendTyped(QStringLiteral("hi"));
  EXPECT_EQ(line.seat, kOwnSeat);
  EXPECT_EQ(Values(line), QByteArray(8, '\0'));
  EXPECT_EQ(Text(line), kAnnSays + "hi");
  EXPECT_EQ(line.bytes.mid(16 + 12, 260 - 28), QByteArray(260 - 28, '\0'));
  EXPECT_EQ(Box(last_), QString());

  ClickAvatar(kCyPos);
  EXPECT_EQ(Box(last_), kCyPrefix);
  EXPECT_EQ(ChatValue(last_, "whisperPrefix").toString(), kCyPrefix);
  EXPECT_EQ(Chat(last_, "whisperSeat"), 4);
  const testkit::ClientFrame whisper = SendTyped(QStringLiteral("hi"));
  EXPECT_EQ(Values(whisper), QByteArray::fromHex("0000000400000000"));
  EXPECT_EQ(Text(whisper), QByteArray("hi"));
  EXPECT_EQ(Box(last_), QString());
  EXPECT_EQ(ChatValue(last_, "whisperPrefix").toString(), QString());
  EXPECT_EQ(Chat(last_, "whisperSeat"), 4) << "kept until the next avatar click";
}

TEST_F(ChatSendRun, AWhisperToASeatWithoutCodeGoesToTheTableWithTheWhisperWrittenIn) {
  Seat();
  Send(testkit::ServerFrame(testkit::kUserLeaveCommand).Bytes(16, "nobody"));  // every seat code 0
  ClickAvatar(kBobPos);
  EXPECT_EQ(Chat(last_, "whisperSeat"), 0);
  const testkit::ClientFrame line = SendTyped(QStringLiteral("hi"));
  EXPECT_EQ(Values(line), QByteArray(8, '\0'));
  EXPECT_EQ(Text(line), kAnnToBob + "hi");
}

TEST_F(ChatSendRun, TheBoxTakesAHundredCharactersAndTheLineIsCutToAHundred) {
  Seat();
  const testkit::ClientFrame line = SendTyped(QString(120, u'x'));
  EXPECT_EQ(Text(line), kAnnSays + QByteArray(93, 'x')) << "7 characters of name and 93 typed";
}

TEST_F(ChatSendRun, EmptyBlankAndPrefixOnlyBoxesSendNothing) {
  Seat();
  const std::size_t from = server_.Frames().size();
  const struct {
    const char* name;
    bool whisper;
    QString typed;
  } cases[] = {
      {"empty", false, {}},
      {"blank", false, QStringLiteral("   ")},
      {"prefix only", true, {}},
      {"prefix and blanks", true, QStringLiteral("  ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaitForChatReady();
    if (c.whisper) ClickAvatar(kCyPos);
    if (!c.typed.isEmpty()) Type(c.typed);
    const QString kept = Box(last_);
    Key(kEnter);
    EXPECT_EQ(Box(last_), kept) << "the box keeps its text";
    EXPECT_EQ(Chat(last_, "chatReady"), 0) << "the wait runs all the same";
    Input(QStringLiteral("key 65 2 Chat"));  // Ctrl+A, then Delete: the box emptied
    Input(QStringLiteral("key 46 0 Chat"));
  }
  Input(QStringLiteral("press Tou 0 1"));  // the own avatar prepares nothing
  EXPECT_EQ(Box(last_), QString());
  EXPECT_EQ(Text(SendTyped(QStringLiteral("end"))), kAnnSays + "end");
  EXPECT_EQ(FramesOf(testkit::kChatCommand, from).size(), 1u);
}

TEST_F(ChatSendRun, ALineWithinTheWaitIsDroppedWithTheTooFastLine) {
  Seat(kSlowTime);
  const std::size_t from = server_.Frames().size();
  EXPECT_EQ(Text(SendTyped(QStringLiteral("a"))), kAnnSays + "a");
  Type(QStringLiteral("b"));
  Key(kEnter);
  EXPECT_EQ(Box(last_), QString());
  EXPECT_EQ(Lines(last_, "Talk", "Text1"), QStringList{QStringLiteral("（发送消息太快！）")});
  EXPECT_EQ(Text(SendTyped(QStringLiteral("c"))), kAnnSays + "c");
  EXPECT_EQ(FramesOf(testkit::kChatCommand, from).size(), 2u);
}

TEST_F(ChatSendRun, BackspaceIntoThePrefixRemovesItWholeAndNowhereElse) {
  Seat(kSlowTime);
  // A stale prefix after the refusal: Backspace deletes one character.
  ClickAvatar(kCyPos);
  Key(kEnter);  // prefix only: nothing sent, the wait starts
  Type(QStringLiteral("zz"));
  Key(kEnter);
  ASSERT_EQ(Box(last_), QString()) << "refused";
  Type(QStringLiteral("hi"));
  Key(kBackspace);
  EXPECT_EQ(Box(last_), QStringLiteral("h"));
  Key(kBackspace);
  Key(kBackspace);

  // Backspace with the caret right after the prefix keeps what was typed after it.
  ClickAvatar(kBobPos);
  Type(QStringLiteral("hi"));
  ClickAvatar(kCyPos);
  EXPECT_EQ(Box(last_), kCyPrefix + "hi") << "the new prefix and the text after the old one";
  Key(kLeft);
  Key(kLeft);
  Key(kBackspace);
  EXPECT_EQ(Box(last_), QStringLiteral("hi"));
  EXPECT_EQ(ChatValue(last_, "whisperPrefix").toString(), QString());
  EXPECT_EQ(Chat(last_, "whisperSeat"), 0);

  // Text typed before the prefix is sent whole; a Backspace that deletes nothing cuts nothing.
  Input(QStringLiteral("key 65 2 Chat"));
  Input(QStringLiteral("key 46 0 Chat"));
  ClickAvatar(kCyPos);
  Type(QStringLiteral("hi"));
  Key(kHome);
  Key(kBackspace);
  Type(QStringLiteral("x"));
  EXPECT_EQ(Box(last_), QStringLiteral("x") + kCyPrefix + "hi");
  const testkit::ClientFrame line = SendTyped(QString());
  EXPECT_EQ(Values(line), QByteArray::fromHex("0000000400000000"));
  EXPECT_EQ(Text(line), QByteArray("xhi"));
}

TEST_F(ChatSendRun, BuiltInPhrasesCarryTheVoiceLetterAndTheirCodes) {
  Seat();
  // Opens huifu on the built-in list and double-clicks a row; the frame it sends.
  auto phrase = [this](int row) {
    const std::size_t from = server_.Frames().size();
    Input(QStringLiteral("press imgword2 0 1"));
    EXPECT_TRUE(At(last_, {"huifu", "visible"}).toBool());
    Input(QStringLiteral("dblclick huifu.List2 %1").arg(row));
    EXPECT_FALSE(At(last_, {"huifu", "visible"}).toBool()) << "hidden after sending";
    return NextChat(from);
  };
  const testkit::ClientFrame diao = phrase(9);
  EXPECT_EQ(Values(diao), QByteArray::fromHex("0001000000610000"));
  EXPECT_EQ(Text(diao), kAnnSays + QByteArray::fromHex("B5F5C1CB3F"));  // 吊了?

  const struct {
    int row;
    std::set<int> codes;
  } voiced[] = {{0, {1, 2, 3}}, {1, {2, 4, 6}}};
  for (const auto& c : voiced) {
    for (int i = 0; i < 3; ++i) {
      const testkit::ClientFrame f = phrase(c.row);
      EXPECT_EQ(f.words[2], 97);
      EXPECT_TRUE(c.codes.count(f.words[3])) << "row " << c.row << " code " << f.words[3];
    }
  }

  // Whispering: code 4 goes to the whole table, code 5 to the target; each clears the prefix.
  const struct {
    int row;
    std::uint16_t target;
    QByteArray textStart;
  } whispered[] = {{3, 0, kAnnSays}, {4, 4, QByteArray::fromHex("CBAEC9CF")}};  // 水上
  for (const auto& c : whispered) {
    SCOPED_TRACE(c.row);
    ClickAvatar(kCyPos);
    Type(QStringLiteral("typed"));
    const testkit::ClientFrame f = phrase(c.row);
    EXPECT_EQ(f.words[1], c.target);
    EXPECT_TRUE(Text(f).startsWith(c.textStart)) << Text(f).toHex().toStdString();
    EXPECT_EQ(Box(last_), QString()) << "what was typed is dropped";
    EXPECT_EQ(ChatValue(last_, "whisperPrefix").toString(), QString());
  }
}

TEST_F(ChatSendRun, OwnPhrasesComeFromChatTxtAndCarryTheirRow) {
  Seat();
  Input(QStringLiteral("press imgword1 0 1"));
  EXPECT_EQ(Lines(last_, "huifu", "List1"), (QStringList{"first", QStringLiteral("你好")}));
  EXPECT_TRUE(ControlEntry(last_, "huifu", "List1").value("visible").toBool());
  EXPECT_FALSE(ControlEntry(last_, "huifu", "List2").value("visible").toBool());
  EXPECT_EQ(At(last_, {"huifu", "alpha"}).toInt(), 200);
  EXPECT_TRUE(At(last_, {"huifu", "topMost"}).toBool());
  EXPECT_EQ(Lines(last_, "huifu", "List2").size(), 11);
  const std::size_t from = server_.Frames().size();
  Input(QStringLiteral("dblclick huifu.List1 1"));
  const testkit::ClientFrame f = NextChat(from);
  EXPECT_EQ(Values(f), QByteArray::fromHex("0002000000000002"));
  EXPECT_EQ(Text(f), kAnnSays + "\xC4\xE3\xBA\xC3");
}

TEST_F(ChatSendRun, TheChatBoxsF1HidesTheTableAndTheRestoreGivesTheTurnTimeBack) {
  Seat();
  Input(QStringLiteral("focus Chat"));
  EXPECT_EQ(Chat(last_, "Prop_ChatFocus"), -1);
  Input(QStringLiteral("press Lbchat 0 1"));
  EXPECT_TRUE(At(last_, {"Talk", "visible"}).toBool());
  Key(kF1);
  EXPECT_EQ(At(last_, {"MainForm", "windowState"}).toInt(), 1);
  EXPECT_FALSE(At(last_, {"Talk", "visible"}).toBool());
  EXPECT_EQ(At(last_, {"session", "turnSeconds"}).toInt(), 0);
  ASSERT_TRUE(lobby_->PostToClient(kClientCaption, kSysCommand, kRestore));
  EXPECT_TRUE(WaitForFreshDump([](const QJsonObject& d) {
    return At(d, {"MainForm", "windowState"}).toInt() == 0;
  }));
  EXPECT_EQ(At(last_, {"session", "turnSeconds"}).toInt(), 30) << "the login's, not 8";
}

}  // namespace
}  // namespace e2e
