// The program's web panel: a Chromium page view on the container, made by the web engine module on
// the first load, so that a run that never navigates loads no browser engine.
#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "platform/web/page_view.h"
#include "platform/web/web_panel.h"

class QWidget;

namespace web {

class WebEnginePanel final : public WebPanel, private PageEvents {
  Q_OBJECT

 public:
  // The program's web engine module, <program folder>/modules/web_engine.so.
  static QString ProgramModule();

  // `container` owns the page view once it exists; it must outlive this panel or delete the view.
  // `modulePath`: the web engine module loaded on the first load. When it cannot be loaded, every
  // load fails (NavigateError, then DownloadComplete, from the event loop).
  explicit WebEnginePanel(QWidget* container, QString modulePath = ProgramModule(),
                          QObject* parent = nullptr);
  ~WebEnginePanel() override;

  void BringToFront() override;
  // The page's widget (a QWebEngineView), null before the first load or without the module.
  QWidget* View() const { return view_ ? view_->Widget() : nullptr; }

 protected:
  void Load(const QUrl& address) override;
  void Apply() override;

 private:
  bool CreateView();
  void LoadEnded(LoadEnd end, const QUrl& document) override;
  void FrameCompleted() override;
  void FrameFailed() override;
  bool ContextMenuRequested() override;

  QPointer<QWidget> container_;
  QString modulePath_;
  std::unique_ptr<PageView> view_;
};

}  // namespace web
