// The page view behind the program's web panels: a browser widget made by the web engine module
// (platform/web/engine), which a panel loads on its first load, so that a run that never navigates
// loads no browser engine.
#pragma once

#include <QUrl>
#include <QtPlugin>
#include <functional>
#include <memory>

class QWidget;

namespace web {

enum class LoadEnd { Succeeded, Failed, Stopped };

class PageView {
 public:
  virtual ~PageView() = default;
  // The page's widget, a child of the container it was made on (which may delete it first).
  virtual QWidget* Widget() const = 0;
  virtual void Load(const QUrl& address) = 0;
};

// The module's root object.
class PageViewMaker {
 public:
  virtual ~PageViewMaker() = default;
  // A page view on `container`, without a context menu; `ended` runs at the end of every load.
  virtual std::unique_ptr<PageView> Make(QWidget& container,
                                         std::function<void(LoadEnd)> ended) = 0;
};

}  // namespace web

#define MORVAST_PAGE_VIEW_MAKER_IID "org.morvast.web.PageViewMaker/1"
Q_DECLARE_INTERFACE(web::PageViewMaker, MORVAST_PAGE_VIEW_MAKER_IID)
