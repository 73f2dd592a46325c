// The two page views of the whole program against a loopback web server: the table page over Bird
// from the login reply with its document kept, a load error that hides it for the run, a page with
// frames, the seat-change screen's page and its frame completing after the screen closed, and
// addresses the views refuse.
#include <QJsonObject>
#include <string>
#include <vector>

#include "testkit/server/continue_frames.h"
#include "testkit/server/wait_until.h"
#include "testkit/web/page_server.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

constexpr int kEngineWaitMs = 60000;  // the first load starts the engine's processes

class WebPanelsRun : public SessionRun {
 protected:
  void SetUp() override {
    SessionRun::SetUp();
    ASSERT_TRUE(pages_.Listening());
    // The real page view under the address sanitizer.
    qputenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0:new_delete_type_mismatch=0");
  }
  // Logged in with `address` as the table page.
  void LogIn(const QByteArray& address) {
    StartClient();
    ASSERT_TRUE(WaitForLogin());
    server_.SendFrame(LoginReply(1).Bytes(16, address));
    ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
    server_.UseRollingToken(0x0200);
  }
  bool Requested(const QString& path) const {
    return testkit::WaitUntil(
        [&] { return pages_.Requests().contains(QStringLiteral("GET %1 HTTP/1.1").arg(path)); },
        kEngineWaitMs);
  }
  QJsonObject DumpOnceIt(const std::function<bool(const QJsonObject&)>& holds) {
    return SendUntil(holds, kEngineWaitMs);
  }
  QJsonObject NextDump() {
    return SendUntil([](const QJsonObject&) { return true; });
  }
  static int PanelError(const QJsonObject& dump, const char* flag) {
    return At(dump, {"webPanels", flag}).toInt(99);
  }
  // The address of the document M_Dom1 or M_Dom2 keeps.
  static QString Kept(const QJsonObject& dump, const char* dom) {
    return At(dump, {"webPanels", dom}).toString();
  }
  static QJsonObject Panel(const QJsonObject& dump, const char* name) {
    return ControlEntry(dump, "MainForm", name);
  }
  static void ExpectOverBird(const QJsonObject& dump) {
    const QJsonObject bird = ControlEntry(dump, "MainForm", "Bird");
    const QJsonObject panel = Panel(dump, "WebBrowser1");
    EXPECT_TRUE(panel["visible"].toBool());
    EXPECT_DOUBLE_EQ(panel["left"].toDouble(), bird["left"].toDouble() + 2);
    EXPECT_DOUBLE_EQ(panel["top"].toDouble(), bird["top"].toDouble() + 2);
  }

  testkit::PageServer pages_{{
      {"/table", "<html><body><p>table</p></body></html>"},
      {"/frames",
       "<html><body><iframe src='/f1'></iframe><iframe src='/f2'></iframe></body></html>"},
      {"/f1", "<p>one</p>"},
      {"/f2", "<p>two</p>"},
      {"/table.gamead", "<p>seats</p>"},
      {"/framed", "<p>table</p>"},
      // A frame added once the page has loaded and /go has been answered.
      {"/framed.gamead",
       "<html><body><script>fetch('/go').then(function () { var f = "
       "document.createElement('iframe'); f.src = '/late'; document.body.appendChild(f); });"
       "</script></body></html>"},
      {"/go", "go"},
      {"/late", "<p>late</p>"},
  }};
};

struct ShownPage {
  const char* name;
  const char* path;
  std::vector<const char*> requested;  // every document of the page
};

class ShownPageRun : public WebPanelsRun, public ::testing::WithParamInterface<ShownPage> {};

TEST_P(ShownPageRun, TheTablePageShowsOverBird) {
  const QString address = pages_.Address(QString::fromLatin1(GetParam().path));
  LogIn(address.toLatin1());
  if (HasFatalFailure()) return;
  for (const char* path : GetParam().requested) ASSERT_TRUE(Requested(QString::fromLatin1(path)));
  const QJsonObject dump =
      DumpOnceIt([&](const QJsonObject& d) { return Kept(d, "M_Dom1") == address; });
  EXPECT_EQ(Kept(dump, "M_Dom1"), address) << "the downloaded document is kept";
  ExpectOverBird(dump);
  EXPECT_EQ(PanelError(dump, "web1Error"), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, ShownPageRun,
                         ::testing::Values(ShownPage{"Page", "/table", {"/table"}},
                                           ShownPage{"Frames", "/frames", {"/f1", "/f2"}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WebPanelsRun, AMissingTablePageHidesThePanel) {
  LogIn(pages_.Address(QStringLiteral("/gone")).toLatin1());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Requested(QStringLiteral("/gone")));
  const QJsonObject dump =
      DumpOnceIt([](const QJsonObject& d) { return PanelError(d, "web1Error") == -1; });
  EXPECT_EQ(PanelError(dump, "web1Error"), -1);
  EXPECT_FALSE(Panel(dump, "WebBrowser1")["visible"].toBool());
}

TEST_F(WebPanelsRun, TheSeatChangeScreenShowsTheTablePagesGameAdPage) {
  LogIn(pages_.Address(QStringLiteral("/table")).toLatin1());
  if (HasFatalFailure()) return;
  Send(testkit::ContinueAskFrame(1, 1));
  ASSERT_TRUE(Requested(QStringLiteral("/table.gamead")));
  const QJsonObject dump = NextDump();
  EXPECT_TRUE(Panel(dump, "WebBrowser2")["visible"].toBool());
  EXPECT_EQ(PanelError(dump, "web2Error"), 0);
}

// A frame of the advertisement page that completes after the seat-change screen closed shows the
// panel again.
TEST_F(WebPanelsRun, AFrameCompletedAfterTheSeatChangeScreenClosedShowsTheAdvertisementAgain) {
  pages_.Hold("/go");
  LogIn(pages_.Address(QStringLiteral("/framed")).toLatin1());
  if (HasFatalFailure()) return;
  Send(testkit::ContinueAskFrame(1, 1));
  const QString ad = pages_.Address(QStringLiteral("/framed.gamead"));
  const QJsonObject loaded =
      DumpOnceIt([&](const QJsonObject& d) { return Kept(d, "M_Dom2") == ad; });
  ASSERT_EQ(Kept(loaded, "M_Dom2"), ad);
  EXPECT_TRUE(Panel(loaded, "WebBrowser2")["visible"].toBool());
  ASSERT_TRUE(Requested(QStringLiteral("/go")));
  const QJsonObject closed = SendNames(0, 0);
  EXPECT_FALSE(Panel(closed, "WebBrowser2")["visible"].toBool()) << "command 3 closes the screen";
  pages_.Release("/go");
  const QJsonObject shown =
      DumpOnceIt([](const QJsonObject& d) { return Panel(d, "WebBrowser2")["visible"].toBool(); });
  EXPECT_TRUE(Panel(shown, "WebBrowser2")["visible"].toBool());
  EXPECT_EQ(PanelError(shown, "web2Error"), 0);
}

class NoTablePageRun : public WebPanelsRun, public ::testing::WithParamInterface<bool> {};

// A script address is no table page, as an empty one: the panels navigate nothing.
TEST_P(NoTablePageRun, TheSeatChangeScreenNavigatesNothing) {
  // Run as a script, the address would ask the page server for "/ran".
  const QByteArray address =
      GetParam() ? "javascript:location='" + pages_.Address(QStringLiteral("/ran")).toLatin1() + "'"
                 : QByteArray();
  LogIn(address);
  if (HasFatalFailure()) return;
  const QJsonObject loggedIn = NextDump();
  EXPECT_EQ(At(loggedIn, {"session", "gameAdUrl"}).toString(), QString());
  EXPECT_FALSE(Panel(loggedIn, "WebBrowser1")["visible"].toBool());
  Send(testkit::ContinueAskFrame(1, 1));
  const QJsonObject dump = NextDump();
  EXPECT_EQ(PanelError(dump, "web1Error"), 0);
  EXPECT_EQ(PanelError(dump, "web2Error"), 0) << "no load, so no load error";
  EXPECT_TRUE(pages_.Requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Addresses, NoTablePageRun, ::testing::Bool(), [](const auto& param) {
  return std::string(param.param ? "Script" : "Empty");
});

}  // namespace
}  // namespace e2e
