#include "platform/web/web_engine_panel.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QOpenGLContext>
#include <QWidget>
#include <cmath>

#include "platform/modules/program_module.h"

QT_BEGIN_NAMESPACE
// QtGui's hooks for the context that every OpenGL context shares with (Qt WebEngine uses them too).
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace web {
namespace {

int Pixels(double value) { return static_cast<int>(std::nearbyint(value)); }

// The engine draws through OpenGL contexts that share with one global context. Qt makes that
// context at start only when asked before the QApplication exists, which would open the OpenGL
// driver in every run; it is made here, before the engine's first load, as Qt would have made it
// (without OpenGL, as offscreen, its creation fails and the engine draws in software).
void ShareOpenGLContexts() {
  if (qt_gl_global_share_context()) return;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  auto* context = new QOpenGLContext(QCoreApplication::instance());
  context->create();
  qt_gl_set_global_share_context(context);
}

}  // namespace

QString WebEnginePanel::ProgramModule() {
  return modules::ProgramModulePath(QStringLiteral("web_engine"));
}

WebEnginePanel::WebEnginePanel(QWidget* container, QString modulePath, QObject* parent)
    : WebPanel(parent), container_(container), modulePath_(std::move(modulePath)) {}

WebEnginePanel::~WebEnginePanel() = default;

bool WebEnginePanel::CreateView() {
  ShareOpenGLContexts();
  auto* maker = modules::ModuleInterface<PageViewMaker>(modulePath_);
  if (!maker || !container_) return false;
  view_ = maker->Make(*container_, *this);
  Apply();
  return true;
}

void WebEnginePanel::Load(const QUrl& address) {
  if (view_ || CreateView()) {
    view_->Load(address);
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, address] { LoadEnded(LoadEnd::Failed, address); }, Qt::QueuedConnection);
}

void WebEnginePanel::Apply() {
  QWidget* view = View();
  if (!view) return;
  view->setGeometry(Pixels(Left()), Pixels(Top()), Pixels(Width()), Pixels(Height()));
  view->setVisible(Visible());
}

void WebEnginePanel::BringToFront() {
  if (QWidget* view = View()) view->raise();
}

void WebEnginePanel::LoadEnded(LoadEnd end, const QUrl& document) {
  if (end == LoadEnd::Failed) emit NavigateError();
  EndDownload(document);
  if (end == LoadEnd::Succeeded) emit DocumentComplete();
}

void WebEnginePanel::FrameCompleted() { emit DocumentComplete(); }

void WebEnginePanel::FrameFailed() { emit NavigateError(); }

bool WebEnginePanel::ContextMenuRequested() { return ContextMenuOpens(); }

}  // namespace web
