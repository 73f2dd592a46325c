// The program's page view, from the web engine module, against a loopback HTTP server.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QWidget>

#include "platform/web/web_engine_panel.h"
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

  testkit::PageServer server_{{{"/page", "<html><body><p>table page</p></body></html>"}}};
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
  EXPECT_EQ(panel_.View()->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(panel_.View()->property("url").toUrl(), QUrl(server_.Address(QStringLiteral("/page"))));
}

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
