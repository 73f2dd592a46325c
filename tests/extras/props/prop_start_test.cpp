// Starting the prop plug-in through the plug-in host with the fake plug-in in the program folder.
#include "extras/props/prop_start.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <memory>

#include "extras/props/prop_boxes.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/plugin/carvesh_loader.h"
#include "table/scale.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/web/recording_web_panel.h"

namespace morvast {
namespace {

// One row of the start table: the plug-in file, script and login flag that go in, and the module
// variables expected once InitGameDll has run. The 16-bit flags hold -1 for true and 0 for false,
// so they are compared as numbers and not as bool.
struct StartCase {
  const char* name;
  testkit::FakeCarveshFolder::Install install;
  const char* script;
  std::int16_t loggedInFlag;
  std::int16_t state;    // Prop_GameDllState afterwards
  bool objectKept;       // Prop_GameDll still set
  std::int16_t polling;  // Prop_Polling afterwards
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the namespace of
// StartCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

using Install = testkit::FakeCarveshFolder::Install;

// State -1 stands for no plug-in file, no login or an Initdll that throws; 0 for a refused
// creation or an Initdll that answers false; 1 and 2 for a running plug-in. InitdllFails is the
// one row that keeps the object without running, so objectKept cannot be derived from state.
const StartCase kStartCases[] = {
    {"NoPluginFile", Install::None, "", -1, -1, false, 0},
    {"NotLoggedIn", Install::Copy, "", 0, -1, false, 0},
    {"CreateFails", Install::Copy, "create-fail\n", -1, 0, false, 0},
    {"InitdllFalse", Install::Copy, "answer Initdll false\n", -1, 0, false, 0},
    {"InitdllFails", Install::Copy, "answer Initdll throw\n", -1, -1, true, 0},
    {"RunningWithoutBoxes", Install::Copy, "answer Initdll true\nanswer GetBaoInfo false\n", -1, 1,
     true, -1},
    {"RunningWithBoxes", Install::Copy, "answer Initdll true\nanswer GetBaoInfo true\n", -1, 2,
     true, -1},
};

class PropStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set ahead of the MainForm access below, so that a window loaded by that access already gets
    // recording panels instead of real web views.
    MainFormWindow::SetWebPanelFactory(
        [](QWidget& surface) { return std::make_unique<testkit::RecordingWebPanel>(&surface); });
    Prop_Account = QStringLiteral("player01");
    Prop_Credential = QStringLiteral("ticket-42");
    Prop_InitArg = 7;
    scaleY = kFullScale;
    // Hidden on purpose: InitGameDllTest expects the bank visible afterwards, which then can only
    // come from the start itself.
    MainForm->Bank.Visible = false;
  }
  void TearDown() override {
    // The object is released first, while its loader still exists. The loader pointer is cleared
    // next, because loader_ is destroyed with the fixture right after TearDown and the module
    // would otherwise keep a dangling pointer.
    ReleasePropObject();
    SetPluginLoader(nullptr);
    Prop_GameDllState = 0;
    Prop_Polling = 0;
    loggedIn = 0;
    RemoveBoxes();
    qunsetenv("MORVAST_APP_PATH");
  }

  // The program folder with the fake plug-in (or none) and its script.
  void UseFolder(Install install, const char* script) {
    // An ASSERT that fails in this helper returns from the helper only; the calling test runs on
    // and reports its own failures too.
    folder_ = std::make_unique<testkit::FakeCarveshFolder>(install);
    ASSERT_TRUE(folder_->Valid());
    ASSERT_TRUE(folder_->WriteScript(QString::fromUtf8(script)));
    qputenv("MORVAST_APP_PATH", folder_->AppPath().toUtf8());
    loader_ = std::make_unique<plugin::CarveshLoader>(folder_->AppPath());
    // Hands over a raw pointer only. The fixture keeps the ownership, so loader_ must live until
    // TearDown has reset the pointer.
    SetPluginLoader(loader_.get());
  }

  // Declared before loader_ and therefore destroyed after it, so the folder is still on disk while
  // the loader goes away.
  std::unique_ptr<testkit::FakeCarveshFolder> folder_;
  std::unique_ptr<plugin::CarveshLoader> loader_;
};

class InitGameDllTest : public PropStartTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(InitGameDllTest, SetsStateFromTheStart) {
  const StartCase& c = GetParam();
  UseFolder(c.install, c.script);
  loggedIn = c.loggedInFlag;

  // The return value is true for states 1 and 2 only. InitdllFalse with state 0 and NotLoggedIn
  // with state -1 both have to give false.
  EXPECT_EQ(InitGameDll(), c.state > 0);
  EXPECT_EQ(Prop_GameDllState, c.state);
  EXPECT_EQ(Prop_GameDll != nullptr, c.objectKept);
  EXPECT_EQ(Prop_Polling, c.polling);
  // Holds for each row, the failing starts included: the bank has to appear whether or not the
  // plug-in runs.
  EXPECT_TRUE(MainForm->Bank.Visible);
}

// The row names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Starts, InitGameDllTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PropStartTest, HandsAccountCredentialScaleAndArgumentToInitdll) {
  UseFolder(Install::Copy,
            "expect-credential ticket-42\nanswer Initdll true\nanswer GetBaoInfo false\n");
  loggedIn = -1;
  scaleY = kSmallScale;
  ASSERT_TRUE(InitGameDll());

  const QStringList calls = folder_->Calls();
  // Stops the test here if nothing was called, since first() on an empty list is undefined.
  ASSERT_FALSE(calls.isEmpty());
  const QString initdll = calls.first();
  EXPECT_TRUE(initdll.startsWith(QStringLiteral("Initdll")));
  // The fake logs the outcome of comparing the credential with the script's expect-credential
  // line, which is why the text looked for is a match and not the credential itself.
  for (const char* part : {"player01", "credential=match", "DLL", "newvnp"})
    EXPECT_TRUE(initdll.contains(QString::fromUtf8(part))) << part;
  EXPECT_TRUE(initdll.endsWith(QStringLiteral(" 2 7"))) << "scale 2 below full size, argument 7";

  // A second start with the object there creates no other one.
  const plugin::Carvesh* first = Prop_GameDll;
  InitGameDll();
  EXPECT_EQ(Prop_GameDll, first);

  FixBuffPos();
  EXPECT_TRUE(folder_->Calls().contains(QStringLiteral("FixBuffPos")));
}

// The geometry lands in the module's variables; the boxes are created hidden and disabled.
TEST_F(PropStartTest, FetchesTheBoxGeometryAndCreatesTheBoxesHidden) {
  QString places = QStringLiteral("bao-places");
  // Thirty numbers from 100 to 129 make fifteen x, y pairs. Box k gets x = 100 + 2k and y = 101 +
  // 2k, so box 14 ends with y = 129.
  for (int k = 0; k < 30; ++k) places += QStringLiteral(" %1").arg(100 + k);
  // The byte array behind constData() is a temporary that lives to the end of this whole call,
  // which is long enough because UseFolder uses the pointer only while it runs.
  UseFolder(Install::Copy,
            (QStringLiteral("answer Initdll true\nanswer GetBaoInfo true\n") + places +
             QStringLiteral("\nbao-center 512 300\nbao-seats 1 2 3 4 5 6 7 8\n"
                            "bao-label 500 200\nbao-pace 40 10\n"
                            "bao-closed-size 75 35\nbao-open-size 80 60\n"))
                .toUtf8()
                .constData());
  loggedIn = -1;
  // Both values are set to the opposite of what is expected below, so that a start which leaves
  // them alone fails the test.
  MainForm->KeyPreview = false;
  MainForm->ImgProp(0).Visible = true;
  ASSERT_TRUE(InitGameDll());

  EXPECT_EQ(Prop_GameDllState, 2);
  EXPECT_EQ(Prop_BaoPos(0, 0), 100);
  EXPECT_EQ(Prop_BaoPos(14, 1), 129);
  EXPECT_EQ(Prop_BaoCenter(0), 512);
  // The eight seat numbers are read as pairs: seat j gets 2j + 1 and 2j + 2, so seat 3 has 7 and
  // 8.
  EXPECT_EQ(Prop_SeatPos(3, 1), 8);
  EXPECT_EQ(Prop_LabelPos(1), 200);
  EXPECT_EQ(Prop_CoinPace(0), 40);
  EXPECT_EQ(Prop_CoinPace(1), 10);
  EXPECT_EQ(Prop_BaoSize(0), 75);
  EXPECT_EQ(Prop_OpenSize(1), 60);
  for (long k = 0; k <= kLastBox; ++k) {
    EXPECT_FALSE(MainForm->ImgProp(k).Visible) << k;
    EXPECT_FALSE(MainForm->ImgProp(k).Enabled) << k;
  }
  EXPECT_TRUE(MainForm->KeyPreview);
}

TEST_F(PropStartTest, ARefusedLibraryIsTriedAgainAtTheNextStart) {
  UseFolder(Install::Copy, "create-fail\n");
  loggedIn = -1;
  EXPECT_FALSE(InitGameDll());
  EXPECT_EQ(Prop_GameDllState, 0);
  // Only the script changes; folder and loader stay the same. The second start can succeed only if
  // state 0 does not block another attempt.
  ASSERT_TRUE(folder_->WriteScript("answer Initdll true\nanswer GetBaoInfo false\n"));
  EXPECT_TRUE(InitGameDll());
  EXPECT_EQ(Prop_GameDllState, 1);
  // filter() matches substrings, so both kinds of create line are caught. Exactly two lines show
  // that each start made one attempt.
  EXPECT_EQ(folder_->LogLines().filter(QStringLiteral("create")),
            (QStringList{"create refused", "create"}));
}

}  // namespace
}  // namespace morvast
