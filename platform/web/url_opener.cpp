/*
 * Splits opening into a fixed check and a virtual hand-over, which receives the parsed QUrl
 * instead of the text.
 */
#include "platform/web/url_opener.h"

#include <QDesktopServices>

#include "platform/web/web_address.h"

namespace web {

bool UrlOpener::Open(const QString& address) {
  const std::optional<QUrl> url = WebAddress(address);
  return url && OpenWebAddress(*url);
}

bool DesktopUrlOpener::OpenWebAddress(const QUrl& address) {
  return QDesktopServices::openUrl(address);
}

}  // namespace web
