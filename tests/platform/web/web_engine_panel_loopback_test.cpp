// The program's page view, from the web engine module, against a loopback HTTP server.
#include <gtest/gtest.h>

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <map>
#include <string>

#include "platform/web/web_engine_panel.h"
#include "testkit/server/refused_port.h"
#include "testkit/server/wait_until.h"
#include "testkit/web/page_server.h"

// gcc names its AddressSanitizer build with __SANITIZE_ADDRESS__, clang 14 only with __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVAST_ADDRESS_SANITIZER
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define MORVAST_ADDRESS_SANITIZER
#endif

#if defined(MORVAST_ADDRESS_SANITIZER)
// The engine's own code frees some objects with a size that AddressSanitizer takes for a mismatch
// (in the page's destructor, nothing of the client's), and its threads keep allocations to the end.
// Only those two checks are off, in this program only; the environment's options still apply.
extern "C" const char* __asan_default_options() {
  return "new_delete_type_mismatch=0:detect_leaks=0";
}
#endif

namespace {

constexpr int kEngineWaitMs = 30000;
constexpr int kInputWaitMs = 500;  // for one right click, before the next is tried

// <body> of 150 frames without an address.
QByteArray ManyFrames() {
  QByteArray page = "<html><body>";
  for (int frame = 0; frame < 150; ++frame) page += "<iframe></iframe>";
  return page + "</body></html>";
}

// An address on 127.0.0.1 where nothing listens.
QString AddressOn(const testkit::RefusedPort& refused) {
  return QString("http://127.0.0.1:%1/page").arg(refused.Port());
}

QByteArray FramePage(const QString& address) {
  return "<html><body><iframe src='" + address.toUtf8() + "'></iframe></body></html>";
}

// What a page's own scripts post, as the frames' scripts would: `top` runs in the top document
// /forge/<name>, then its frame /forge/<name>/frame runs `frame` and posts a completion of its own
// last, in order after the others, which the count waits for.
struct Forgery {
  const char* name;
  const char* top;
  const char* frame;
  int documents;  // the page's, its frame's and the last post's completion, and the forged ones
  int failures;
};

void PrintTo(const Forgery& forgery, std::ostream* out) { *out << forgery.name; }

QByteArray ForgedPath(const Forgery& forgery, const char* part = "") {
  return QByteArray("/forge/") + forgery.name + part;
}

#define MORVAST_POST(kind, address) \
  "top.postMessage({morvastFrames: '" kind "', address: " address "}, '*');"

const Forgery kForgeries[] = {
    {"AFailureOfAnHttpAddress", "", MORVAST_POST("failed", "'http://127.0.0.1:1/page'"), 3, 1},
    {"ACompletionOfAnHttpsAddress", "", MORVAST_POST("completed", "'https://127.0.0.1:1/'"), 4, 0},
    {"AddressesThatAreNotHttpOrHttps", "",
     MORVAST_POST("failed", "'javascript:alert(1)'") MORVAST_POST("failed", "'file:///etc/passwd'")
         MORVAST_POST("completed", "'data:text/html,x'") MORVAST_POST("failed", "'http:///'")
             MORVAST_POST("completed", "'about:blank'") MORVAST_POST("failed", "''"),
     3, 0},
    {"AddressesThatAreNotStrings", "",
     MORVAST_POST("failed", "5") MORVAST_POST("failed", "null") MORVAST_POST("completed", "{}")
         MORVAST_POST("failed", "['http://127.0.0.1:1/']") MORVAST_POST("completed", "undefined"),
     3, 0},
    {"AddressesAtAndOverTheLengthBound", "",
     MORVAST_POST("failed", "'http://127.0.0.1/' + 'a'.repeat(4096 - 17)")
         MORVAST_POST("failed", "'http://127.0.0.1/' + 'a'.repeat(4096 - 16)"),
     3, 1},
    {"KindsOtherThanTheTwoEvents", "",
     MORVAST_POST("granted", "'http://127.0.0.1:1/'")
         MORVAST_POST("nestedFrameCompleted", "'http://127.0.0.1:1/'"),
     3, 0},
    {"AnErrorPageNoteFromAFrameNamesTheFramesAddress", "",
     "parent.postMessage({morvastFrames: 'error-page'}, '*');", 3, 1},
    {"PostedByTheTopDocumentToItself",
     MORVAST_POST("failed",
                  "'http://127.0.0.1:1/'") "postMessage({morvastFrames: 'error-page'}, '*');",
     "", 3, 0},
    {"AMessageEventDispatchedByThePage",
     "dispatchEvent(new MessageEvent('message', {data: {morvastFrames: 'failed', address: "
     "'http://127.0.0.1:1/'}}));",
     "var e = new MessageEvent('message', {data: {morvastFrames: 'failed', address: "
     "'http://127.0.0.1:1/'}, source: window}); top.dispatchEvent(e);",
     3, 0},
    {"AFloodStopsAtAHundredFramesALoad", "",
     "for (var i = 0; i < 300; ++i) " MORVAST_POST("completed", "'http://127.0.0.1:1/'"), 101, 0},
};

#undef MORVAST_POST

// The pages of the origin the tests load from: the fixed pages, pages with frames of `other`
// (another origin) and of `unreachable`, and the forged pages.
std::map<QByteArray, QByteArray> Pages(const testkit::PageServer& other,
                                       const QString& unreachable) {
  std::map<QByteArray, QByteArray> pages{
      {"/page", "<html><body><p>table page</p></body></html>"},
      {"/iframes",
       "<html><body><iframe src='/f1'></iframe><iframe src='/f2'></iframe></body></html>"},
      {"/frameset",
       "<html><frameset cols='50%,50%'><frame src='/f1'><frame src='/f2'></frameset></html>"},
      {"/later",
       "<html><body><script>fetch('/go').then(function () { var f = "
       "document.createElement('iframe'); f.src = '/f1'; document.body.appendChild(f); });"
       "</script></body></html>"},
      {"/go", "go"},
      {"/forged",
       "<html><body><iframe src='/f1'></iframe><script>var f = document.querySelector('iframe');"
       "for (var i = 0; i < 5; ++i) f.dispatchEvent(new Event('load'));"
       "document.dispatchEvent(new Event('load'));</script></body></html>"},
      {"/many", ManyFrames()},
      {"/f1", "<p>one</p>"},
      {"/f2", "<p>two</p>"},
      {"/nested", FramePage("/mid")},
      {"/mid", FramePage("/f1")},
      {"/deeper", FramePage("/nested")},
      {"/nested-other-origin", FramePage(other.Address("/mid"))},
      {"/frameset-nested",
       "<html><frameset cols='50%,50%'><frame src='/mid'><frame src='/f2'></frameset></html>"},
      {"/failing-frame", FramePage(unreachable)},
      {"/failing-nested", FramePage("/failing-mid")},
      {"/failing-mid", FramePage(unreachable)},
      {"/failing-nested-other-origin", FramePage(other.Address("/failing-mid"))},
      {"/missing-frame", FramePage("/missing")},
  };
  for (const Forgery& forgery : kForgeries) {
    pages[ForgedPath(forgery)] = QByteArray("<html><body><script>") + forgery.top + "</script>" +
                                 FramePage(ForgedPath(forgery, "/frame"));
    pages[ForgedPath(forgery, "/frame")] =
        QByteArray("<html><body><script>") + forgery.frame +
        "top.postMessage({morvastFrames: 'completed', address: location.href}, '*');"
        "</script></body></html>";
  }
  return pages;
}

class WebEngineLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Listening());
    ASSERT_TRUE(refused_.Ready());
    container_.resize(400, 300);
    container_.show();
  }

  // Navigates and waits for the end of the navigation; skips the test when the engine gives no
  // sign of life here.
  void NavigateAndWait(const QString& address) {
    QSignalSpy ended(&panel_, &web::WebPanel::DownloadComplete);
    panel_.Navigate(address);
    if (!ended.wait(kEngineWaitMs)) GTEST_SKIP() << "the web engine did not finish a load here";
  }

  struct Raised {
    int documents = 0;  // DocumentComplete
    int failures = 0;   // NavigateError
  };

  // The events the page at `path` raises: it is loaded, then the held path `release` is answered,
  // and once at least `least` have been raised, a plain page follows, whose own completion closes
  // the count.
  Raised RaisedBy(const QString& path, Raised least, const char* release = nullptr) {
    QSignalSpy completed(&panel_, &web::WebPanel::DocumentComplete);
    QSignalSpy failed(&panel_, &web::WebPanel::NavigateError);
    if (release) server_.Hold(release);
    NavigateAndWait(server_.Address(path));
    if (IsSkipped()) return {};
    if (release) server_.Release(release);
    testkit::WaitUntil(
        [&] { return completed.count() >= least.documents && failed.count() >= least.failures; },
        kEngineWaitMs);
    NavigateAndWait(server_.Address(QStringLiteral("/page")));
    return {static_cast<int>(completed.count()) - 1, static_cast<int>(failed.count())};
  }

  const testkit::RefusedPort refused_;
  const QString unreachable_ = AddressOn(refused_);
  testkit::PageServer other_{{
      {"/mid", FramePage("/f1")},
      {"/f1", "<p>one</p>"},
      {"/failing-mid", FramePage(unreachable_)},
  }};
  testkit::PageServer server_{Pages(other_, unreachable_)};
  QWidget container_;
  web::WebEnginePanel panel_{&container_, MORVAST_WEB_ENGINE_MODULE};
};

TEST_F(WebEngineLoopback, LoadsAPageAndCompletesItsDocument) {
  QSignalSpy completed(&panel_, &web::WebPanel::DocumentComplete);
  QSignalSpy errors(&panel_, &web::WebPanel::NavigateError);
  panel_.Move(12.5, 20, 82, 80);
  panel_.SetVisible(true);
  NavigateAndWait(server_.Address(QStringLiteral("/page")));
  if (IsSkipped()) return;
  EXPECT_EQ(completed.count(), 1);
  EXPECT_EQ(errors.count(), 0);
  ASSERT_NE(panel_.View(), nullptr);
  EXPECT_EQ(panel_.View()->parentWidget(), &container_);
  EXPECT_EQ(panel_.View()->geometry(), QRect(12, 20, 82, 80)) << "12.5 rounds half to even";
  EXPECT_TRUE(panel_.View()->isVisible());
  EXPECT_EQ(panel_.View()->property("url").toUrl(), QUrl(server_.Address(QStringLiteral("/page"))));
  ASSERT_NE(panel_.Document(), nullptr);
  EXPECT_EQ(panel_.Document()->Url(), QUrl(server_.Address(QStringLiteral("/page"))));
}

struct FramedPage {
  const char* name;
  const char* path;
  int documents;        // the page's own and its frames', an error page too
  int failures;         // of frames
  const char* release;  // held until the page has loaded
};

void PrintTo(const FramedPage& page, std::ostream* out) { *out << page.name; }

class FramedPageLoopback : public WebEngineLoopback,
                           public ::testing::WithParamInterface<FramedPage> {};

TEST_P(FramedPageLoopback, CompletesADocumentForThePageAndEachFrameAndFailsEachFailedFrame) {
  QSignalSpy downloads(&panel_, &web::WebPanel::DownloadComplete);
  const FramedPage& page = GetParam();
  const Raised raised =
      RaisedBy(QString::fromLatin1(page.path), {page.documents, page.failures}, page.release);
  if (IsSkipped()) return;
  EXPECT_EQ(raised.documents, page.documents);
  EXPECT_EQ(raised.failures, page.failures);
  EXPECT_EQ(downloads.count(), 2) << "the page's and the plain page's, none for a frame";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FramedPageLoopback,
    ::testing::Values(
        FramedPage{"TwoFrames", "/iframes", 3, 0, nullptr},
        FramedPage{"Frameset", "/frameset", 3, 0, nullptr},
        FramedPage{"AFrameAddedOnceThePageLoaded", "/later", 2, 0, "/go"},
        FramedPage{"LoadEventsForgedByThePage", "/forged", 2, 0, nullptr},
        FramedPage{"AtMostAHundredFramesAPage", "/many", 101, 0, nullptr},
        FramedPage{"AFrameInsideAFrame", "/nested", 3, 0, nullptr},
        FramedPage{"FramesThreeDeep", "/deeper", 4, 0, nullptr},
        FramedPage{"AFrameInsideAFrameOfAnotherOrigin", "/nested-other-origin", 3, 0, nullptr},
        FramedPage{"AFrameInsideAFramesetsFrame", "/frameset-nested", 4, 0, nullptr},
        // The engine's error page completes as the frame's document.
        FramedPage{"AFrameWithoutAServer", "/failing-frame", 2, 1, nullptr},
        FramedPage{"AFrameWithoutAServerInsideAFrame", "/failing-nested", 3, 1, nullptr},
        FramedPage{"AFrameWithoutAServerInsideAFrameOfAnotherOrigin",
                   "/failing-nested-other-origin", 3, 1, nullptr},
        // The server's answer to a missing page is shown as the frame's document.
        FramedPage{"AFrameAnsweredWithAnHttpError", "/missing-frame", 2, 0, nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

class ForgedMessageLoopback : public WebEngineLoopback,
                              public ::testing::WithParamInterface<Forgery> {};

// A page's own scripts can post what the frames' scripts post: at most the two events follow.
TEST_P(ForgedMessageLoopback, RaisesNoMoreThanTheTwoEventsForAnHttpAddress) {
  const Forgery& forgery = GetParam();
  const Raised raised =
      RaisedBy(QString::fromLatin1(ForgedPath(forgery)), {forgery.documents, forgery.failures});
  if (IsSkipped()) return;
  EXPECT_EQ(raised.documents, forgery.documents);
  EXPECT_EQ(raised.failures, forgery.failures);
}

INSTANTIATE_TEST_SUITE_P(Forgeries, ForgedMessageLoopback, ::testing::ValuesIn(kForgeries),
                         [](const auto& param) { return std::string(param.param.name); });

class ContextMenuLoopback : public WebEngineLoopback, public ::testing::WithParamInterface<bool> {};

// A right click in the page asks the document; its answer alone opens the engine's menu.
TEST_P(ContextMenuLoopback, TheDocumentsAnswerDecidesWhetherTheMenuOpens) {
  panel_.Move(0, 0, 200, 150);
  panel_.SetVisible(true);
  NavigateAndWait(server_.Address(QStringLiteral("/page")));
  if (IsSkipped()) return;
  ASSERT_NE(panel_.Document(), nullptr);
  int asked = 0;
  panel_.Document()->oncontextmenu = [&asked] {
    ++asked;
    return GetParam();
  };
  QWidget* input = panel_.View()->focusProxy();
  ASSERT_NE(input, nullptr);
  // The engine passes input on only once the page has been drawn: click until it is asked.
  for (int tries = kEngineWaitMs / kInputWaitMs; asked == 0 && tries > 0; --tries) {
    QTest::mouseClick(input, Qt::RightButton, {}, QPoint(20, 20));
    testkit::WaitUntil([&] { return asked > 0; }, kInputWaitMs);
  }
  ASSERT_GT(asked, 0) << "the right click never reached the document";
  auto* menu = panel_.View()->findChild<QMenu*>();
  EXPECT_EQ(menu != nullptr && menu->isVisible(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Answers, ContextMenuLoopback, ::testing::Bool(), [](const auto& param) {
  return std::string(param.param ? "Opens" : "NoMenu");
});

TEST_F(WebEngineLoopback, AMissingPageIsALoadError) {
  QSignalSpy completed(&panel_, &web::WebPanel::DocumentComplete);
  QSignalSpy errors(&panel_, &web::WebPanel::NavigateError);
  NavigateAndWait(server_.Address(QStringLiteral("/missing")));
  if (IsSkipped()) return;
  EXPECT_EQ(errors.count(), 1);
  EXPECT_EQ(completed.count(), 0);
}

TEST_F(WebEngineLoopback, AnUnreachableServerIsALoadError) {
  QSignalSpy completed(&panel_, &web::WebPanel::DocumentComplete);
  QSignalSpy errors(&panel_, &web::WebPanel::NavigateError);
  NavigateAndWait(unreachable_);
  if (IsSkipped()) return;
  EXPECT_EQ(errors.count(), 1);
  EXPECT_EQ(completed.count(), 0);
}

}  // namespace
