#include "platform/web/web_engine_panel.h"

#include <unistd.h>

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cmath>

namespace web {
namespace {

// Chromium's sandbox stays on, except that a process running as root cannot start the engine with
// it. Must run before the first engine object is created.
void PrepareEngine() {
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

int Pixels(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

WebEnginePanel::WebEnginePanel(QWidget* container, QObject* parent)
    : WebPanel(parent), container_(container) {}

WebEnginePanel::~WebEnginePanel() { delete view_.data(); }

void WebEnginePanel::CreateView() {
  PrepareEngine();
  view_ = new QWebEngineView(container_);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  connect(view_->page(), &QWebEnginePage::loadingChanged, this, &WebEnginePanel::OnLoadingChanged);
  Apply();
}

void WebEnginePanel::Load(const QUrl& address) {
  if (!view_) CreateView();
  view_->load(address);
}

void WebEnginePanel::Apply() {
  if (!view_) return;
  view_->setGeometry(Pixels(Left()), Pixels(Top()), Pixels(Width()), Pixels(Height()));
  view_->setVisible(Visible());
}

void WebEnginePanel::BringToFront() {
  if (view_) view_->raise();
}

void WebEnginePanel::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      emit DownloadComplete();
      emit DocumentComplete();
      return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      emit NavigateError();
      emit DownloadComplete();
      return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      emit DownloadComplete();
      return;
  }
}

}  // namespace web
