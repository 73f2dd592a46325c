// The window, Pic1 and the scale the binary chooses for four screens (geometry in twips).
#include "tests/e2e/client_run.h"

namespace e2e {
namespace {

struct Rect {
  double left, top, width, height;
};

// `name` becomes part of the gtest test name, so it must be unique in its table and hold only
// letters, digits and underscores; `screen` is the size handed to the client.
struct ScreenCase {
  const char* name;
  const char* screen;
  Rect window;
  Rect pic1;
  double scale;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ScreenCase;
// without it a failure would print the struct's raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

// The small table against the full one: 12000 / 15360 and 9000 / 11520 both give 0.78125.
constexpr double kSmall = 0.78125;

// A pixel is 15 twips here, so 1024x768 is 15360 by 11520. A full frame adds 120 on the left and
// right (15600) and 300 above plus 120 below (11940). At 1280x720 only the width is framed: the
// height stays at the screen's 720 * 15 = 10800, Pic1 starts at top 0, and the small scale applies
// although Pic1 keeps its full width.
const ScreenCase kScreenCases[] = {
    {"Table1024x768", "1024x768", {0, 0, 15360, 11520}, {0, 0, 15360, 11520}, 1.0},
    {"Framed1280x1024", "1280x1024", {0, 0, 15600, 11940}, {120, 300, 15360, 11520}, 1.0},
    {"FramedAcross1280x720", "1280x720", {0, 0, 15600, 10800}, {120, 0, 15360, 10800}, kSmall},
    {"Small800x600", "800x600", {0, 0, 12000, 9000}, {0, 0, 12000, 9000}, kSmall},
};

class ScreenRun : public ClientRun, public ::testing::WithParamInterface<ScreenCase> {};

// A missing value reads as 0, so an absent control still fails, on its width and height.
void ExpectRect(const QJsonObject& geometry, const Rect& expected) {
  EXPECT_DOUBLE_EQ(geometry.value("left").toDouble(), expected.left);
  EXPECT_DOUBLE_EQ(geometry.value("top").toDouble(), expected.top);
  EXPECT_DOUBLE_EQ(geometry.value("width").toDouble(), expected.width);
  EXPECT_DOUBLE_EQ(geometry.value("height").toDouble(), expected.height);
}

TEST_P(ScreenRun, SizesWindowAndTableAndChoosesScale) {
  const ScreenCase& c = GetParam();
  auto lobby = StartLobby();
  testkit::ClientProcess client(ClientBinary());
  Start(client, GoodLine(server_.Port()).Text(), Seams(QString::fromLatin1(c.screen)));
  const auto dump = WaitForStateDump(stateDump_);
  ASSERT_TRUE(dump);
  {
    // ExpectRect's failures point at lines inside the helper, so the trace tells which rectangle
    // was wrong; the block ends it before the next one.
    SCOPED_TRACE("window");
    ExpectRect(At(*dump, {"startup", "window"}).toObject(), c.window);
  }
  {
    SCOPED_TRACE("Pic1");
    ExpectRect(ControlEntry(*dump, "MainForm", "Pic1"), c.pic1);
  }
  // Both axes must have the same scale, even where only one direction of the screen is too small.
  EXPECT_DOUBLE_EQ(At(*dump, {"startup", "scaleX"}).toDouble(), c.scale);
  EXPECT_DOUBLE_EQ(At(*dump, {"startup", "scaleY"}).toDouble(), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenRun, ::testing::ValuesIn(kScreenCases),
                         [](const auto& test) { return std::string(test.param.name); });

// On a framed window the close button lies 70 twips in from the right edge, the minimise button
// 30 twips left of it, and the drag strip runs from 290 twips to the minimise button.
TEST_F(ClientRun, FramedWindowPlacesTitleControls) {
  auto lobby = StartLobby();
  testkit::ClientProcess client(ClientBinary());
  Start(client, GoodLine(server_.Port()).Text(), Seams(QStringLiteral("1280x1024")));
  const auto dump = WaitForStateDump(stateDump_);
  ASSERT_TRUE(dump);
  const QJsonObject close = ControlEntry(*dump, "MainForm", "ImgClose");
  const QJsonObject minimise = ControlEntry(*dump, "MainForm", "ImgMin");
  const QJsonObject strip = ControlEntry(*dump, "MainForm", "LbMove");
  // Stops here when a control is not in the dump, instead of comparing positions read as 0.
  ASSERT_FALSE(close.isEmpty() || minimise.isEmpty() || strip.isEmpty());
  // 240 is the button's width, so its left edge is 15290.
  EXPECT_DOUBLE_EQ(close.value("left").toDouble(), 15600 - 240 - 70);
  EXPECT_DOUBLE_EQ(close.value("top").toDouble(), 25);
  // Another button width and the gap of 30 further left: 15020, which is also where the strip ends
  // below.
  EXPECT_DOUBLE_EQ(minimise.value("left").toDouble(), 15600 - 240 - 70 - 240 - 30);
  EXPECT_DOUBLE_EQ(strip.value("left").toDouble(), 290);
  EXPECT_DOUBLE_EQ(strip.value("width").toDouble(), 15020 - 290);
  EXPECT_DOUBLE_EQ(strip.value("height").toDouble(), 240 + 50);
  EXPECT_TRUE(close.value("visible").toBool());
  // The default of true makes a missing value fail, so element 1 must be present in the dump and
  // hidden. The line above fails on a missing value too, as its default is false.
  EXPECT_FALSE(ControlEntry(*dump, "MainForm", "ImgClose", 1).value("visible").toBool(true));
}

// A screen taller but not wider than the table frames the window's height only: the title controls
// follow the window's final width.
TEST_F(ClientRun, TallScreenPlacesTheCloseButtonAtTheFinalWidth) {
  auto lobby = StartLobby();
  testkit::ClientProcess client(ClientBinary());
  Start(client, GoodLine(server_.Port()).Text(), Seams(QStringLiteral("1024x1280")));
  const auto dump = WaitForStateDump(stateDump_);
  ASSERT_TRUE(dump);
  const double width = At(*dump, {"startup", "window"}).toObject().value("width").toDouble();
  // 1024 * 15, with no side frame added; the positions below are worked out from this width.
  EXPECT_DOUBLE_EQ(width, 15360);
  EXPECT_DOUBLE_EQ(ControlEntry(*dump, "MainForm", "ImgClose").value("left").toDouble(),
                   width - 240 - 70);
  // The close button starts at 15360 - 310 = 15050 and the minimise button at 14780; less the
  // strip's own start at 290, that leaves 14490.
  EXPECT_DOUBLE_EQ(ControlEntry(*dump, "MainForm", "LbMove").value("width").toDouble(),
                   width - 310 - 240 - 30 - 290);
}

struct RoomNameCase {
  const char* name;
  const char* screen;
  int characters;
  double fontSize;
};

void PrintTo(const RoomNameCase& c, std::ostream* out) { *out << c.name; }

// Ten characters are the longest name in the larger font, and the eleventh costs two points. The
// small screen takes two points off both sizes, so 10 is expected for a long name on the full size
// and for a short one on the small.
const RoomNameCase kRoomNameCases[] = {
    {"TenOnFullSize", "1024x768", 10, 12},
    {"ElevenOnFullSize", "1024x768", 11, 10},
    {"TenOnSmall", "800x600", 10, 10},
    {"ElevenOnSmall", "800x600", 11, 8},
};

class RoomNameRun : public ClientRun, public ::testing::WithParamInterface<RoomNameCase> {};

TEST_P(RoomNameRun, LongNameGetsSmallerFont) {
  const RoomNameCase& c = GetParam();
  auto lobby = StartLobby();
  StartLine line = GoodLine(server_.Port());
  // One character repeated, from the basic plane, so the QString's length is exactly `characters`.
  line.Field(5) = QString(c.characters, QChar(u'房'));
  testkit::ClientProcess client(ClientBinary());
  Start(client, line.Text(), Seams(QString::fromLatin1(c.screen)));
  const auto dump = WaitForStateDump(stateDump_);
  ASSERT_TRUE(dump);
  // The whole name must arrive uncut; only its font shrinks.
  EXPECT_EQ(At(*dump, {"startup", "RoomName"}).toString(), line.Field(5));
  EXPECT_DOUBLE_EQ(At(*dump, {"startup", "LocationFontSize"}).toDouble(), c.fontSize);
}

INSTANTIATE_TEST_SUITE_P(RoomNames, RoomNameRun, ::testing::ValuesIn(kRoomNameCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
