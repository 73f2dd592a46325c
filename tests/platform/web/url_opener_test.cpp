// Opening pages in the user's browser: http and https only.
#include "platform/web/url_opener.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>

#include "testkit/web/recording_url_opener.h"

namespace {

// Both tests below run through this list, so the recording opener and the desktop one are held to
// the same refusals.
const char* const kRefused[] = {"file:///etc/passwd",
                                "javascript:alert(1)",
                                "data:text/html,x",
                                "about:blank",
                                "mailto:a@b.c",
                                "",
                                "/gameinfo/qelvorn/index.php"};
const char kAccepted[] = "http://game.example/gameinfo/qelvorn/index.php";

TEST(UrlOpener, HandsOnHttpAndHttpsAddressesOnly) {
  testkit::RecordingUrlOpener opener;
  for (const char* address : kRefused) EXPECT_FALSE(opener.Open(address)) << address;
  EXPECT_TRUE(opener.Open(kAccepted));
  EXPECT_TRUE(opener.Open("https://game.example/x"));
  // Comparing the whole list also checks the order and that no refused address was recorded.
  EXPECT_EQ(opener.Opened(), (QList<QUrl>{QUrl(kAccepted), QUrl("https://game.example/x")}));
}

// Stands in for the desktop's browser: QDesktopServices hands it the addresses of its schemes.
class DesktopHandler : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  // QDesktopServices calls this by the name "open" given to setUrlHandler, so it must stay a slot
  // that takes one QUrl.
  void open(const QUrl& url) { opened.append(url); }
};

TEST(DesktopUrlOpener, GivesTheDesktopOnlyWebAddresses) {
  DesktopHandler handler;
  const char* const schemes[] = {"http", "https", "file", "javascript", "data", "about", "mailto"};
  // The refused schemes get the handler too: an address let through by mistake then shows up in
  // `opened` instead of starting a real program.
  for (const char* scheme : schemes) QDesktopServices::setUrlHandler(scheme, &handler, "open");
  web::DesktopUrlOpener opener;
  for (const char* address : kRefused) EXPECT_FALSE(opener.Open(address)) << address;
  EXPECT_TRUE(opener.Open(kAccepted));
  // The registration is process-wide, so it is undone before `handler` goes out of scope.
  for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
  EXPECT_EQ(handler.opened, QList<QUrl>{QUrl(kAccepted)});
}

}  // namespace

#include "url_opener_test.moc"
