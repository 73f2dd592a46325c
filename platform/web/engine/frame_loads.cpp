#include "platform/web/engine/frame_loads.h"

#include <QFile>
#include <QJsonValue>
#include <QObject>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "platform/web/page_view.h"
#include "platform/web/web_address.h"

namespace web {
namespace {

constexpr int kMostFramesPerLoad = 100;
// Longer relayed addresses are dropped; far above any frame address a service page uses.
constexpr qsizetype kLongestFrameAddress = 4096;

// A relayed frame address: a string of at most kLongestFrameAddress characters that WebAddress
// takes.
bool IsFrameAddress(const QJsonValue& address) {
  return address.isString() && address.toString().size() <= kLongestFrameAddress &&
         WebAddress(address.toString()).has_value();
}

// The object the top document's script calls; only the channel refers to it.
class FrameLoadReceiver final : public QObject {
  Q_OBJECT

 public:
  FrameLoadReceiver(QWebEnginePage& page, PageEvents& events) : QObject(&page), events_(events) {
    connect(&page, &QWebEnginePage::loadStarted, this, [this] { reported_ = 0; });
  }

  // A frame of the top document completed, as told by a trusted load event.
  Q_INVOKABLE void frameCompleted() { Raise(&PageEvents::FrameCompleted); }
  // Relayed from a message: a frame inside a frame completed.
  Q_INVOKABLE void nestedFrameCompleted(const QJsonValue& address) {
    if (IsFrameAddress(address)) Raise(&PageEvents::FrameCompleted);
  }
  // Relayed from a message: a frame at `address` shows the engine's error page.
  Q_INVOKABLE void frameFailed(const QJsonValue& address) {
    if (IsFrameAddress(address)) Raise(&PageEvents::FrameFailed);
  }

 private:
  void Raise(void (PageEvents::*raise)()) {
    if (reported_ >= kMostFramesPerLoad) return;
    ++reported_;
    (events_.*raise)();
  }

  PageEvents& events_;
  int reported_ = 0;
};

QString Resource(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The shared watch and `body` in one function, so that the two scripts' names stay apart in the
// world they share.
QString FrameScript(const QString& body) {
  return QStringLiteral("(function () {\n") +
         Resource(QStringLiteral(":/morvast/web/frame_watch.js")) + Resource(body) +
         QStringLiteral("\n})();\n");
}

// Runs in the isolated world at the creation of each document of the page (`subFrames`) or of
// each top document.
void InsertScript(QWebEnginePage& page, const QString& name, const QString& source,
                  bool subFrames) {
  QWebEngineScript script;
  script.setName(name);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(subFrames);
  script.setSourceCode(source);
  page.scripts().insert(script);
}

}  // namespace

void ReportFrameLoads(QWebEnginePage& page, PageEvents& events) {
  auto* channel = new QWebChannel(&page);
  channel->registerObject(QStringLiteral("frameLoads"), new FrameLoadReceiver(page, events));
  page.setWebChannel(channel, QWebEngineScript::ApplicationWorld);

  InsertScript(page, QStringLiteral("morvast-frame-loads"),
               Resource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                   FrameScript(QStringLiteral(":/morvast/web/top_frame.js")),
               false);
  InsertScript(page, QStringLiteral("morvast-sub-frame-loads"),
               FrameScript(QStringLiteral(":/morvast/web/sub_frame.js")), true);
}

}  // namespace web

#include "frame_loads.moc"
