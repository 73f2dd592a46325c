// Opening a page in the user's own web browser.
#pragma once

#include <QString>
#include <QUrl>

namespace web {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Opens an http or https address; any other is refused. True when the address was handed on.
  bool Open(const QString& address);

 protected:
  virtual bool OpenWebAddress(const QUrl& address) = 0;
};

// Through the desktop's URL handler (QDesktopServices::openUrl).
class DesktopUrlOpener final : public UrlOpener {
 protected:
  bool OpenWebAddress(const QUrl& address) override;
};

}  // namespace web
