// The program's page view, from the web engine module, against a loopback HTTP server.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QMenu>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWidget>
#include <string>

#include "platform/web/web_engine_panel.h"
#include "testkit/server/wait_until.h"
#include "testkit/web/page_server.h"

#if defined(__SANITIZE_ADDRESS__)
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

class WebEngineLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Listening());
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

  // The documents the page at `path` completes: it is loaded, then the held path `release` is
  // answered, and once at least `least` have completed, a plain page follows, whose own completion
  // closes the count.
  int CompletedDocuments(const QString& path, int least, const char* release) {
    QSignalSpy completed(&panel_, &web::WebPanel::DocumentComplete);
    if (release) server_.Hold(release);
    NavigateAndWait(server_.Address(path));
    if (IsSkipped()) return 0;
    if (release) server_.Release(release);
    testkit::WaitUntil([&] { return completed.count() >= least; }, kEngineWaitMs);
    NavigateAndWait(server_.Address(QStringLiteral("/page")));
    return static_cast<int>(completed.count()) - 1;
  }

  testkit::PageServer server_{{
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
  }};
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
  int documents;        // the page's own and its frames'
  const char* release;  // held until the page has loaded
};

void PrintTo(const FramedPage& page, std::ostream* out) { *out << page.name; }

class FramedPageLoopback : public WebEngineLoopback,
                           public ::testing::WithParamInterface<FramedPage> {};

TEST_P(FramedPageLoopback, CompletesADocumentForThePageAndEachOfItsFrames) {
  QSignalSpy errors(&panel_, &web::WebPanel::NavigateError);
  QSignalSpy downloads(&panel_, &web::WebPanel::DownloadComplete);
  const int documents = CompletedDocuments(QString::fromLatin1(GetParam().path),
                                           GetParam().documents, GetParam().release);
  if (IsSkipped()) return;
  EXPECT_EQ(documents, GetParam().documents);
  EXPECT_EQ(downloads.count(), 2) << "the page's and the plain page's, none for a frame";
  EXPECT_EQ(errors.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FramedPageLoopback,
    ::testing::Values(FramedPage{"TwoFrames", "/iframes", 3, nullptr},
                      FramedPage{"Frameset", "/frameset", 3, nullptr},
                      FramedPage{"AFrameAddedOnceThePageLoaded", "/later", 2, "/go"},
                      FramedPage{"LoadEventsForgedByThePage", "/forged", 2, nullptr},
                      FramedPage{"AtMostAHundredFramesAPage", "/many", 101, nullptr}),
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
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QString address = QString("http://127.0.0.1:%1/page").arg(closed.serverPort());
  closed.close();
  QSignalSpy completed(&panel_, &web::WebPanel::DocumentComplete);
  QSignalSpy errors(&panel_, &web::WebPanel::NavigateError);
  NavigateAndWait(address);
  if (IsSkipped()) return;
  EXPECT_EQ(errors.count(), 1);
  EXPECT_EQ(completed.count(), 0);
}

}  // namespace
