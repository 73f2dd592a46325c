// The web engine module: page views on Qt WebEngine (Chromium). Loaded by the program's web panels
// on their first load.
#include <unistd.h>

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <optional>

#include "platform/web/engine/frame_loads.h"
#include "platform/web/page_view.h"

namespace web {
namespace {

// Chromium's sandbox stays on, except that a process running as root cannot start the engine with
// it. Must run before the first engine object is created.
void PrepareEngine() {
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

class WebEngineView final : public PageView {
 public:
  WebEngineView(QWidget& container, PageEvents& events) : view_(new QWebEngineView(&container)) {
    QWebEngineView* view = view_;
    // The engine asks for a context menu after a right click that the page did not cancel.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, view, [view, &events](QPoint at) {
      if (!events.ContextMenuRequested()) return;
      QMenu* menu = view->createStandardContextMenu();
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(view->mapToGlobal(at));
    });
    QObject::connect(view->page(), &QWebEnginePage::loadingChanged, view,
                     [&events](const QWebEngineLoadingInfo& info) {
                       if (const std::optional<LoadEnd> end = EndOf(info.status()))
                         events.LoadEnded(*end, info.url());
                     });
    ReportFrameLoads(*view->page(), events);
  }
  ~WebEngineView() override { delete view_.data(); }

  QWidget* Widget() const override { return view_; }
  void Load(const QUrl& address) override {
    if (view_) view_->load(address);
  }

 private:
  static std::optional<LoadEnd> EndOf(QWebEngineLoadingInfo::LoadStatus status) {
    switch (status) {
      case QWebEngineLoadingInfo::LoadStartedStatus:
        return std::nullopt;
      case QWebEngineLoadingInfo::LoadSucceededStatus:
        return LoadEnd::Succeeded;
      case QWebEngineLoadingInfo::LoadFailedStatus:
        return LoadEnd::Failed;
      case QWebEngineLoadingInfo::LoadStoppedStatus:
        return LoadEnd::Stopped;
    }
    return std::nullopt;
  }

  QPointer<QWebEngineView> view_;
};

}  // namespace

class WebEngineViewMaker final : public QObject, public PageViewMaker {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID MORVAST_PAGE_VIEW_MAKER_IID)
  Q_INTERFACES(web::PageViewMaker)

 public:
  std::unique_ptr<PageView> Make(QWidget& container, PageEvents& events) override {
    PrepareEngine();
    return std::make_unique<WebEngineView>(container, events);
  }
};

}  // namespace web

#include "web_engine_view.moc"
