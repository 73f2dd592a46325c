/*
 * Parses strictly, then tests the parts, since relative text such as "page.html" is a valid QUrl
 * without scheme or host.
 */
#include "platform/web/web_address.h"

namespace web {

std::optional<QUrl> WebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const QString scheme = url.scheme();  // QUrl keeps schemes in lowercase
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
  return url;
}

}  // namespace web
