// The web panel's address rule (shared by every panel) and the program's lazily created page view.
#include "platform/web/web_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QWidget>

#include "platform/web/web_engine_panel.h"
#include "testkit/web/recording_web_panel.h"

namespace {

// With `loaded` true the address must reach the panel once and raise no error; with false it must
// raise one error and never reach the panel.
struct AddressCase {
  const char* name;
  const char* address;
  bool loaded;
};

// GoogleTest finds this by argument lookup and names a failing case with it, instead of dumping
// the struct's bytes.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class PanelAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PanelAddress, LoadsOnlyHttpAndHttpsAndReportsOthersAsALoadError) {
  testkit::RecordingWebPanel panel;
  QSignalSpy errors(&panel, &web::WebPanel::NavigateError);
  panel.Navigate(GetParam().address);
  // Checked before any event is processed: a panel that raised the error inside Navigate would
  // already count 1 here.
  EXPECT_EQ(errors.count(), 0)
      << "the error must come from the event loop, after the caller's show";
  QCoreApplication::processEvents();
  if (GetParam().loaded) {
    // Must be fatal, since front() on an empty list is undefined.
    ASSERT_EQ(panel.Loaded().size(), 1);
    EXPECT_EQ(panel.Loaded().front(), QUrl(GetParam().address));
    EXPECT_EQ(errors.count(), 0);
  } else {
    EXPECT_TRUE(panel.Loaded().isEmpty());
    EXPECT_EQ(errors.count(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PanelAddress,
    ::testing::Values(AddressCase{"Http", "http://127.0.0.1:8080/table/page.php?seat=2", true},
                      AddressCase{"Https", "https://game.example/gamead", true},
                      AddressCase{"UpperCaseScheme", "HTTP://game.example/x", true},
                      AddressCase{"File", "file:///etc/passwd", false},
                      AddressCase{"FileWithHost", "file://localhost/etc/passwd", false},
                      AddressCase{"Javascript", "javascript:alert(document.cookie)", false},
                      AddressCase{"Data", "data:text/html,<script>alert(1)</script>", false},
                      AddressCase{"About", "about:blank", false},
                      AddressCase{"Ftp", "ftp://game.example/x", false},
                      AddressCase{"SchemeRelative", "//game.example/x", false},
                      AddressCase{"HttpWithoutHost", "http:///x", false},
                      AddressCase{"Empty", "", false},
                      AddressCase{"AdEndingOnly", ".gamead", false}),
    [](const auto& test) { return std::string(test.param.name); });

// The document of each ended download replaces the one before; only its handler opens a menu.
TEST(PanelDocument, EachEndedDownloadReplacesTheDocumentWhoseHandlerAloneOpensTheMenu) {
  testkit::RecordingWebPanel panel;
  QSignalSpy ended(&panel, &web::WebPanel::DownloadComplete);
  EXPECT_EQ(panel.Document(), nullptr);
  EXPECT_FALSE(panel.RightClick()) << "no document, no menu";
  panel.RaiseDownloadComplete(QUrl("http://127.0.0.1:1/first"));
  // Holding the shared pointer keeps the first document alive after its replacement, so the later
  // comparison cannot be fooled by a new document at the same memory address.
  const std::shared_ptr<web::HtmlDocument> first = panel.Document();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Url(), QUrl("http://127.0.0.1:1/first"));
  EXPECT_EQ(ended.count(), 1);
  EXPECT_FALSE(panel.RightClick()) << "a document without a handler opens no menu";
  // The handler belongs to this document object, not to the panel, which is why the second
  // download leaves the panel without one.
  first->oncontextmenu = [] { return true; };
  EXPECT_TRUE(panel.RightClick());
  panel.RaiseDownloadComplete(QUrl("http://127.0.0.1:1/second"));
  EXPECT_NE(panel.Document(), first);
  EXPECT_EQ(panel.Document()->Url(), QUrl("http://127.0.0.1:1/second"));
  EXPECT_FALSE(panel.RightClick()) << "the earlier document's handler is no longer asked";
}

// Whether a library whose file name contains `name` is mapped into this process.
bool Mapped(const char* name) {
  // Linux lists every file mapped into the process here, with its path, so a substring of the
  // library's name is enough to find it.
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

TEST(WebEnginePanel, LoadsNoEngineUntilAnAddressIsLoaded) {
  QWidget container;
  web::WebEnginePanel panel(&container, MORVAST_WEB_ENGINE_MODULE);
  QSignalSpy errors(&panel, &web::WebPanel::NavigateError);
  // 0.78125 is 25/32, so the products 64.0625 and 62.5 are exact in binary and the width can be
  // compared with == at the end.
  panel.Move(10, 20, 82 * 0.78125, 80 * 0.78125);
  panel.SetVisible(true);
  panel.BringToFront();
  // Refused addresses go through the error path alone: two errors are counted below, yet no view,
  // child widget or engine library appears.
  panel.Navigate("file:///etc/passwd");
  panel.Navigate("javascript:alert(1)");
  QCoreApplication::processEvents();
  EXPECT_EQ(errors.count(), 2);
  EXPECT_EQ(panel.View(), nullptr);
  EXPECT_EQ(container.findChild<QWidget*>(), nullptr);
  // The mapping is a property of the whole process, so this holds only while no earlier test in
  // the same program has loaded the engine.
  EXPECT_FALSE(Mapped("web_engine.so"));
  EXPECT_FALSE(Mapped("libQt6WebEngineCore"));
  EXPECT_EQ(panel.Width(), 82 * 0.78125) << "geometry is kept exactly as set";
}

TEST(WebEnginePanel, WithoutItsModuleEveryLoadFails) {
  QWidget container;
  web::WebEnginePanel panel(&container, QStringLiteral("/nonexistent/modules/web_engine.so"));
  QSignalSpy errors(&panel, &web::WebPanel::NavigateError);
  QSignalSpy ended(&panel, &web::WebPanel::DownloadComplete);
  QSignalSpy completed(&panel, &web::WebPanel::DocumentComplete);
  panel.SetVisible(true);
  // The second pass shows that a failed module load is reported again for the next address, not
  // just the first time.
  for (int load = 1; load <= 2; ++load) {
    panel.Navigate("http://127.0.0.1:9/page");
    // Only the earlier passes count so far: 0 in the first, 1 in the second.
    EXPECT_EQ(errors.count(), load - 1) << "reported from the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(errors.count(), load);
    // A failed load still ends its download, which is what gives the panel a document below, but
    // it completes no document.
    EXPECT_EQ(ended.count(), load);
  }
  EXPECT_EQ(completed.count(), 0);
  EXPECT_EQ(panel.View(), nullptr);
  ASSERT_NE(panel.Document(), nullptr);
  EXPECT_EQ(panel.Document()->Url(), QUrl("http://127.0.0.1:9/page")) << "the address that failed";
}

}  // namespace
