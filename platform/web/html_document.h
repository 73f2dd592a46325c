// The document a web panel loaded, with its events: the object the table keeps in M_Dom1 and
// M_Dom2.
#pragma once

#include <QUrl>
#include <functional>
#include <utility>

namespace web {

class HtmlDocument {
 public:
  explicit HtmlDocument(QUrl url) : url_(std::move(url)) {}

  const QUrl& Url() const { return url_; }

  // A right click in the page asks for its context menu; the menu opens only when the handler
  // answers true, so never without one.
  std::function<bool()> oncontextmenu;
  bool ContextMenuOpens() const { return oncontextmenu && oncontextmenu(); }

 private:
  QUrl url_;
};

}  // namespace web
