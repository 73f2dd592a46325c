// The page view behind the program's web panels: a browser widget made by the web engine module
// (platform/web/engine), which a panel loads on its first load, so that a run that never navigates
// loads no browser engine.
#pragma once

#include <QUrl>
#include <QtPlugin>
#include <memory>

class QWidget;

namespace web {

enum class LoadEnd { Succeeded, Failed, Stopped };

// What a page view tells its panel, on the event loop.
class PageEvents {
 public:
  virtual ~PageEvents() = default;
  // The end of every load of the page, with the address of the document it left.
  virtual void LoadEnded(LoadEnd end, const QUrl& document) = 0;
  // One of the page's frames completed its document.
  virtual void FrameCompleted() = 0;
  // One of the page's frames failed to load.
  virtual void FrameFailed() = 0;
  // A right click in the page asked for its context menu: whether it opens.
  virtual bool ContextMenuRequested() = 0;
};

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
  // A page view on `container` telling `events`, which must outlive it.
  virtual std::unique_ptr<PageView> Make(QWidget& container, PageEvents& events) = 0;
};

}  // namespace web

#define MORVAST_PAGE_VIEW_MAKER_IID "org.morvast.web.PageViewMaker/3"
Q_DECLARE_INTERFACE(web::PageViewMaker, MORVAST_PAGE_VIEW_MAKER_IID)
