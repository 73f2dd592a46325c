// The input seam on the laid-out table window: each verb reaches the handlers real input reaches,
// bad lines are answered with their reason, and the socket answers after the dump is written.
#include "shell/input_seam.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QTemporaryDir>
#include <cstring>

#include "ground/main_form.h"
#include "ground/state_dump.h"
#include "platform/ui/form.h"
#include "table/table_dump.h"
#include "testkit/client/input_client.h"
#include "testkit/session/table_startup.h"

namespace morvast {
namespace {

// Feeds input lines to the table window and checks which handlers they reach and what they answer.
// The InputSeam tests call RunInputLine directly and read a log that the replaced handlers append
// to, so its order is the order of events. InputSocket builds on that fixture and sends its lines
// through a socket instead. Its SetUp names the socket and the dump file in environment variables
// before a test calls StartInputSeam.
constexpr int kAnswerTimeoutMs = 5000;

// A dialog with key preview, to aim at with `<form>.<control>`.
class Dialog : public ui::Form {
 public:
  // Key preview lets the form see a key that is aimed at one of its controls.
  Dialog() : ui::Form(QStringLiteral("Dialog")) { KeyPreview = true; }
  void Form_KeyDown(int code, int) override { keys.push_back(code); }
  ui::TextBox Text1{this, QStringLiteral("Text1")};
  std::vector<int> keys;
};

ui::FormRef<Dialog> dialog;

struct InputSeam : ::testing::Test {
  // Laid out while the fixture is being constructed, so the window exists before SetUp installs
  // the handlers.
  MainFormWindow& f = testing::StartTableLayout({1024, 768});
  QStringList log;

  void SetUp() override {
    f.Show();
    // These assignments take the place of whatever handlers the layout had set, so the events are
    // logged and start no table action.
    f.AnNiu.MouseDown = [this](int i, int b, int, double, double) { Log("AnNiu.MouseDown", i, b); };
    f.AnNiu.Click = [this](int i) { Log("AnNiu.Click", i); };
    f.Pic1.MouseDown = [this](int b, int, double x, double y) {
      log.append(QString("Pic1.MouseDown %1 %2,%3").arg(b).arg(x).arg(y));
    };
    f.Pic1.MouseMove = [this](int b, int, double x, double y) {
      log.append(QString("Pic1.MouseMove %1 %2,%3").arg(b).arg(x).arg(y));
    };
    f.Chat.KeyDown = [this](int& code, int shift) { Log("Chat.KeyDown", code, shift); };
    // The handler is not told the row, so the list's own ListIndex is logged; it shows that the
    // row was selected before the event ran.
    f.Sysmsg.DblClick = [this](int i) { Log("Sysmsg.DblClick", i, f.Sysmsg(i).ListIndex); };
  }
  // A negative second number is left out of the entry, which is how Click logs just its index.
  void Log(const char* event, int a, int b = -1) {
    log.append(b < 0 ? QString("%1 %2").arg(event).arg(a)
                     : QString("%1 %2 %3").arg(event).arg(a).arg(b));
  }
};

TEST_F(InputSeam, PressRunsTheClickHandlerOnceAndAHiddenImageLetsThePressThroughToPic1) {
  EXPECT_EQ(RunInputLine("press AnNiu 0 1"), "ok");
  // The form's name in front is optional. Button 2 presses without a click, so it logs one entry
  // where button 1 logs two.
  EXPECT_EQ(RunInputLine("press MainForm.AnNiu 3 2"), "ok");
  EXPECT_EQ(log, (QStringList{"AnNiu.MouseDown 0 1", "AnNiu.Click 0", "AnNiu.MouseDown 3 2"}));

  log.clear();
  f.AnNiu(0).Visible = false;  // 50 x 30 at 573, 730: its centre is 598, 745
  // The press is not refused for a hidden image. It goes to the place where the image lies, and
  // whatever is there receives it.
  EXPECT_EQ(RunInputLine("press AnNiu 0 1"), "ok");
  EXPECT_EQ(log, (QStringList{"Pic1.MouseDown 1 598,745"}));
}

TEST_F(InputSeam, PressAtAndMoveTakeThePixelsOfPic1) {
  // The point lies 2 across and 1 down inside the image, so the image takes the press and not Pic1
  // beneath it.
  EXPECT_EQ(RunInputLine("pressat 650 700 1"), "ok");  // AnNiu(1): 60 x 30 at 648, 699
  EXPECT_EQ(RunInputLine("move 5.5 6"), "ok");
  EXPECT_EQ(log, (QStringList{"AnNiu.MouseDown 1 1", "AnNiu.Click 1", "Pic1.MouseMove 0 5.5,6"}));
}

TEST_F(InputSeam, KeysGoToTheNamedControlOrTheFocusAndThroughKeyPreviewToTheForm) {
  EXPECT_EQ(RunInputLine("key 13 0 Chat"), "ok");
  EXPECT_EQ(RunInputLine("focus Chat"), "ok");
  // Without a control name the key goes to the focus, which the line before gave to Chat.
  EXPECT_EQ(RunInputLine("key 65 1"), "ok");
  EXPECT_EQ(log, (QStringList{"Chat.KeyDown 13 0", "Chat.KeyDown 65 1"}));

  dialog->Show();
  EXPECT_EQ(RunInputLine("key 112 0 Dialog.Text1"), "ok");
  // The key was aimed at Text1, yet the form has it too, through its key preview.
  EXPECT_EQ(dialog->keys, std::vector<int>{112});
  // The form reference is global, so without this the dialog would stay loaded for later tests.
  dialog.Unload();
}

TEST_F(InputSeam, TypeFillsTheTextBoxAndDblClickTakesAListRow) {
  // Everything after the control's name is the text, so its two blanks in a row are kept.
  EXPECT_EQ(RunInputLine("type Chat 你好  world"), "ok");
  EXPECT_EQ(f.Chat.Text, QString("你好  world"));

  f.Sysmsg(0).AddItem("first");
  f.Sysmsg(0).AddItem("second");
  log.clear();
  // Rows count from 0, so row 1 is "second". With no index given, the line means element 0 of
  // Sysmsg.
  EXPECT_EQ(RunInputLine("dblclick Sysmsg 1"), "ok");
  EXPECT_EQ(log, (QStringList{"Sysmsg.DblClick 0 1"}));
}

TEST_F(InputSeam, BadLinesAreAnsweredWithTheirReasonAndRunNothing) {
  // Several cases sit just past a limit: 1024 is the first pixel beyond a picture 1024 wide, and
  // shift 8 is one above Shift 1 + Ctrl 2 + Alt 4 = 7. nan needs its own refusal, because it is
  // neither below nor above any bound. Row 0 is out of range because the list is empty.
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {
      {"", "error empty line"},
      {"jump 1 2", "error unknown verb jump"},
      {"press AnNiu 0", "error usage: press [<form>.]<control> <index> <button>"},
      {"press AnNiu 0 1 1", "error usage: press [<form>.]<control> <index> <button>"},
      {"press Nobody 0 1", "error unknown control Nobody"},
      {"press AnNiu 9 1", "error index out of range 9"},
      {"press AnNiu x 1", "error bad number x"},
      {"press AnNiu 0 3", "error bad button 3"},
      {"press frmExit.Label2 0 1", "error unknown form frmExit"},
      {"press .AnNiu 0 1", "error bad control name .AnNiu"},
      {"pressat 1024 10 1", "error outside Pic1"},
      {"move -1 10", "error outside Pic1"},
      {"move nan 10", "error bad number nan"},
      {"key 255 0", "error unknown key code 255"},
      {"key 13 8", "error bad shift 8"},
      {"key 13 0 Bank", "error Bank takes no keys"},
      {"type Text1 abc", "error Text1 is hidden or disabled"},
      {"type Chat", "error usage: type [<form>.]<control> <text>"},
      {"focus Pic2", "error Pic2 is hidden or disabled"},
      {"dblclick Sysmsg 0", "error row out of range 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunInputLine(c.line), c.answer) << c.line;
  // One check after the loop is enough, as a handler run by any of the lines would have left an
  // entry.
  EXPECT_TRUE(log.isEmpty());
  EXPECT_EQ(f.Text1.Text, QString());
}

// The seam's socket in this process, with the state dump of the table.
struct InputSocket : InputSeam {
  // Must stay above the two paths: members are initialised in the order of declaration, and both
  // paths are built from the folder.
  QTemporaryDir dir;
  QString path = dir.filePath("input"), dump = dir.filePath("state.json");

  void SetUp() override {
    InputSeam::SetUp();
    AddTableToStateDump();
    qputenv("MORVAST_INPUT", QFile::encodeName(path));
    qputenv("MORVAST_STATE_DUMP", QFile::encodeName(dump));
  }
  // The variables belong to the whole process and would otherwise reach the tests that run later.
  void TearDown() override {
    qunsetenv("MORVAST_INPUT");
    qunsetenv("MORVAST_STATE_DUMP");
  }
  QByteArray Send(const QByteArray& bytes) {
    return testkit::SendInput(path, bytes, kAnswerTimeoutMs);
  }
  // A missing or unreadable dump gives an empty object, so the comparison fails instead of the
  // test crashing.
  QJsonObject ChatState() const {
    QFile file(dump);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
    return state["MainForm"]["controls"]["Chat"]["0"].toObject();
  }
};

TEST_F(InputSocket, ListensOwnerOnlyAndAnswersOnceTheLinesEffectIsInTheDump) {
  StartInputSeam();
  struct stat info {};
  // lstat looks at the path itself and would not follow a link to a socket elsewhere.
  ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  EXPECT_EQ(Send("type Chat abc\npress AnNiu 0 1\n"), "ok\n") << "only the first line runs";
  // Read at once, without waiting: the answer comes after the dump is written, so the new text
  // must already be there.
  EXPECT_EQ(ChatState()["text"], "abc");
  EXPECT_FALSE(log.contains("AnNiu.Click 0"));
  // Removed so that a file found afterwards can only come from the refused line.
  QFile::remove(dump);
  // The line may end in a carriage return and a line feed. Kept, the carriage return would become
  // part of the last number.
  EXPECT_EQ(Send("press Nobody 0 1\r\n"), "error unknown control Nobody\n");
  EXPECT_TRUE(QFile::exists(dump)) << "written after a refused line too";
}

TEST_F(InputSocket, UnreadableLinesAreRefusedAfterTheDumpToo) {
  StartInputSeam();
  // The bytes FF and FE never occur in UTF-8.
  EXPECT_EQ(Send("type Chat \xff\xfe\n"), "error line is not UTF-8\n");
  EXPECT_TRUE(QFile::exists(dump));
  // 5000 bytes with no line end: the refusal must come without waiting for one. The next line does
  // end, and is refused for its length all the same.
  EXPECT_EQ(Send(QByteArray(5000, 'a')), "error line too long\n");
  EXPECT_EQ(Send("type Chat " + QByteArray(4100, 'a') + "\n"), "error line too long\n");
  EXPECT_EQ(f.Chat.Text, QString());
}

TEST_F(InputSocket, AStaleSocketFileIsReplaced) {
  // A socket file nobody listens on any more, as a killed client leaves it.
  const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray native = QFile::encodeName(path);
  // Strictly less, so that one byte of the zeroed structure is left to end the path.
  ASSERT_LT(native.size(), static_cast<qsizetype>(sizeof address.sun_path));
  std::memcpy(address.sun_path, native.constData(), native.size());
  ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing the socket leaves its file behind, since bind created it and nothing has unlinked it.
  close(stale);
  ASSERT_TRUE(QFile::exists(path));

  StartInputSeam();
  EXPECT_EQ(Send("move 1 1\n"), "ok\n");
  EXPECT_EQ(log, (QStringList{"Pic1.MouseMove 0 1,1"}));
}

TEST_F(InputSocket, AFileAtThePathIsLeftAloneAndTheSeamStaysOff) {
  {
    // The inner scope closes the file, so its bytes are written out before the seam looks at the
    // path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
  }
  StartInputSeam();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "keep me");
  // The empty answer shows that nothing listens at the path.
  EXPECT_EQ(Send("move 1 1\n"), "");
}

}  // namespace
}  // namespace morvast
