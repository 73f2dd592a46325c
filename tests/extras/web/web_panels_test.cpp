// The web panels' events: a load error hides a panel for the run, a completed document shows it,
// an ended download keeps the panel's document, whose right clicks open no menu.
#include "extras/web/web_panels.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ground/data.h"
#include "ground/main_form.h"
#include "play/toolbar/toolbar.h"
#include "shell/table_window_events.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

class WebPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The error flags are globals that outlast a test. One left at -1 would keep a panel's
    // documents from showing it in the next test.
    web1Error = 0;
    web2Error = 0;
    InstallTableWindowEvents(MainForm.Get());
  }
  Session session;
};

TEST_F(WebPanelsTest, TheTablePageIsPlacedOverBirdAfterEveryCompletedDocument) {
  MainFormWindow& form = MainForm.Get();
  testkit::RecordingWebPanel& panel = session.WebBrowser1();
  const double width = panel.Width();
  for (int frame = 0; frame < 2; ++frame) {
    // The panel is moved away and hidden before each document, so the second pass cannot succeed
    // on what the first one left behind.
    panel.Move(0, 0, width, panel.Height());
    panel.SetVisible(false);
    panel.RaiseDocumentComplete();
    EXPECT_DOUBLE_EQ(panel.Left(), form.Bird.Left + 2) << frame;
    EXPECT_DOUBLE_EQ(panel.Top(), form.Bird.Top + 2) << frame;
    // Only the position follows Bird, with an offset of 2 both ways; the width has to stay as it
    // was.
    EXPECT_DOUBLE_EQ(panel.Width(), width);
    EXPECT_TRUE(panel.Visible());
  }
  // Two documents were completed, so each of them must have raised the panel once.
  EXPECT_EQ(panel.BroughtToFront(), 2);
}

TEST_F(WebPanelsTest, ALoadErrorHidesThePanelAndLaterDocumentsDoNotShowIt) {
  testkit::RecordingWebPanel& table = session.WebBrowser1();
  testkit::RecordingWebPanel& ad = session.WebBrowser2();
  table.SetVisible(true);
  ad.SetVisible(true);
  table.RaiseNavigateError();
  ad.RaiseNavigateError();
  EXPECT_EQ(web1Error, -1);
  EXPECT_EQ(web2Error, -1);
  EXPECT_FALSE(table.Visible());
  EXPECT_FALSE(ad.Visible());
  // Both panels are shown again by hand so that the effect of the next document is visible. The
  // handlers differ: the table panel is left as its opener set it, while the advertisement panel
  // is hidden once more.
  table.SetVisible(true);  // as a later login reply shows it
  ad.SetVisible(true);     // as the seat-change screen shows it
  table.RaiseDocumentComplete();
  ad.RaiseDocumentComplete();
  EXPECT_TRUE(table.Visible()) << "shown by its opener, no longer by a document";
  EXPECT_FALSE(ad.Visible()) << "the advertisement panel is hidden again";
}

TEST_F(WebPanelsTest, EachEndedDownloadKeepsThePanelsDocumentWhoseRightClicksOpenNoMenu) {
  MainFormWindow& form = MainForm.Get();
  // Holds references, so that dom always reads the form's current pointer. A copied pointer would
  // still name the earlier document after the second download.
  struct Panel {
    testkit::RecordingWebPanel& panel;
    std::shared_ptr<web::HtmlDocument>& dom;
  };
  for (const Panel& kept :
       {Panel{session.WebBrowser1(), form.M_Dom1}, Panel{session.WebBrowser2(), form.M_Dom2}}) {
    // The second address checks that a further download leaves the form with the panel's current
    // document and a working handler. The events are only raised, so no server is needed.
    for (const char* address : {"http://127.0.0.1:1/page", "http://127.0.0.1:1/next"}) {
      kept.panel.RaiseDownloadComplete(QUrl(address));
      ASSERT_NE(kept.dom, nullptr) << address;
      EXPECT_EQ(kept.dom, kept.panel.Document()) << address;
      ASSERT_TRUE(kept.dom->oncontextmenu) << "the document's events reach the table";
      // A result of false from the handler suppresses the browser's own context menu.
      EXPECT_FALSE(kept.panel.RightClick()) << address;
    }
  }
  // Each panel must store its document in its own variable; mixing them up would make the two
  // equal.
  EXPECT_NE(form.M_Dom1, form.M_Dom2);
}

TEST_F(WebPanelsTest, TheSeatChangeScreenLoadsTheAdvertisementEachTimeButNeverAnEmptyAddress) {
  testkit::RecordingWebPanel& ad = session.WebBrowser2();
  gameAdUrl.clear();
  ShowSeatChangeScreen();
  EXPECT_TRUE(ad.Loaded().isEmpty());
  // Gives a load error that is still queued the chance to arrive, otherwise the check of web2Error
  // would pass too early.
  QCoreApplication::processEvents();
  EXPECT_EQ(web2Error, 0) << "no load error for a page never asked";
  gameAdUrl = QStringLiteral("http://127.0.0.1:1/table.gamead");
  ShowSeatChangeScreen();
  ShowSeatChangeScreen();
  // Counts both openings of the screen: an unchanged address is loaded again and not skipped.
  EXPECT_EQ(ad.Loaded().size(), 2);
  EXPECT_TRUE(ad.Visible());
  // Switched off at the end so that it cannot tick on into a later test.
  MainForm->TimerShuffle.Enabled = false;
}

}  // namespace
}  // namespace morvast::testing
