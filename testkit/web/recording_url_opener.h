// A URL opener that opens nothing: it records the addresses it would hand to the browser.
#pragma once

#include <QList>
#include <QUrl>

#include "platform/web/url_opener.h"

namespace testkit {

class RecordingUrlOpener final : public web::UrlOpener {
 public:
  // The addresses opened, in order (refused ones are not among them).
  const QList<QUrl>& Opened() const { return opened_; }

 protected:
  bool OpenWebAddress(const QUrl& address) override {
    opened_.append(address);
    return true;
  }

 private:
  QList<QUrl> opened_;
};

}  // namespace testkit
