#include "platform/web/web_panel.h"

#include <QMetaObject>

#include "platform/web/web_address.h"

namespace web {

void WebPanel::Navigate(const QString& address) {
  if (const std::optional<QUrl> url = WebAddress(address)) {
    Load(*url);
    return;
  }
  // Queued, so that a panel shown right after Navigate is hidden again by the error, as after a
  // load that failed.
  QMetaObject::invokeMethod(this, &WebPanel::NavigateError, Qt::QueuedConnection);
}

void WebPanel::EndDownload(const QUrl& url) {
  document_ = std::make_shared<HtmlDocument>(url);
  emit DownloadComplete();
}

void WebPanel::SetVisible(bool visible) {
  visible_ = visible;
  Apply();
}

void WebPanel::Move(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Apply();
}

}  // namespace web
