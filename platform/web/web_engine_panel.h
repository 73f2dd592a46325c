// The program's web panel: a Chromium page view on the container, created on the first load, so
// that a run that never navigates starts no browser engine.
#pragma once

#include <QPointer>
#include <QWebEngineView>
#include <QWidget>

#include "platform/web/web_panel.h"

class QWebEngineLoadingInfo;

namespace web {

class WebEnginePanel final : public WebPanel {
  Q_OBJECT

 public:
  // `container` owns the page view once it exists; it must outlive this panel or delete the view.
  explicit WebEnginePanel(QWidget* container, QObject* parent = nullptr);
  ~WebEnginePanel() override;

  void BringToFront() override;
  // The page view, null before the first load.
  QWebEngineView* View() const { return view_; }

 protected:
  void Load(const QUrl& address) override;
  void Apply() override;

 private:
  void CreateView();
  void OnLoadingChanged(const QWebEngineLoadingInfo& info);

  QPointer<QWidget> container_;
  QPointer<QWebEngineView> view_;
};

}  // namespace web
