#include "platform/web/engine/frame_loads.h"

#include <QFile>
#include <QObject>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <utility>

namespace web {
namespace {

constexpr int kMostFramesPerLoad = 100;

// Runs at the creation of each top document, after Qt's qwebchannel.js.
constexpr char kFrameLoadScript[] = R"js(
(function () {
  if (typeof qt === 'undefined') return;
  var pending = 0, receiver = null;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    receiver = channel.objects.frameLoads;
    for (; pending > 0; --pending) receiver.complete();
  });
  // Element load events do not pass the window: the document is the first on their way.
  document.addEventListener('load', function (event) {
    var name = event.target.localName;
    if (!event.isTrusted || (name !== 'iframe' && name !== 'frame')) return;
    if (receiver) receiver.complete(); else ++pending;
  }, true);
})();
)js";

// The object the script calls; only the channel refers to it.
class FrameLoadReceiver final : public QObject {
  Q_OBJECT

 public:
  FrameLoadReceiver(QWebEnginePage& page, std::function<void()> completed)
      : QObject(&page), completed_(std::move(completed)) {
    connect(&page, &QWebEnginePage::loadStarted, this, [this] { reported_ = 0; });
  }

  Q_INVOKABLE void complete() {
    if (reported_ >= kMostFramesPerLoad) return;
    ++reported_;
    completed_();
  }

 private:
  std::function<void()> completed_;
  int reported_ = 0;
};

QString ChannelLibrary() {
  QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  return library.open(QIODevice::ReadOnly) ? QString::fromUtf8(library.readAll()) : QString();
}

}  // namespace

void ReportFrameLoads(QWebEnginePage& page, std::function<void()> completed) {
  auto* channel = new QWebChannel(&page);
  channel->registerObject(QStringLiteral("frameLoads"),
                          new FrameLoadReceiver(page, std::move(completed)));
  page.setWebChannel(channel, QWebEngineScript::ApplicationWorld);

  QWebEngineScript script;
  script.setName(QStringLiteral("morvast-frame-loads"));
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(ChannelLibrary() + QLatin1String(kFrameLoadScript));
  page.scripts().insert(script);
}

}  // namespace web

#include "frame_loads.moc"
