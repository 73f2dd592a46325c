// A second process on the lobby bus for the bus tests.
//   bus_peer listen <caption> <result> [hang]   prints "ready", then "<msg> <wParam> <lParam>" per
//                                               message; answers <result> (after 4 s with hang);
//                                               ends on WM_CLOSE
//   bus_peer post|send <caption> <msg> <wParam> <lParam>   prints the call's result
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "platform/bus/messages.h"
#include "platform/bus/window.h"

namespace {

int Listen(const QString& caption, std::int32_t result, bool hang) {
  bus::Window window(caption);
  window.onClose = [] { QCoreApplication::quit(); };
  const bus::WindowProc defaultProc = window.SetWindowProc({});
  window.SetWindowProc([&](bus::Handle hWnd, std::uint32_t msg, std::int32_t w, std::int32_t l) {
    std::printf("%u %d %d\n", msg, w, l);
    std::fflush(stdout);
    if (hang) QThread::sleep(4);
    return msg == 0x10 ? bus::CallWindowProc(defaultProc, hWnd, msg, w, l) : result;
  });
  if (!window.Listen()) return 2;
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}

// args: post|send, caption, msg, wParam, lParam.
int Deliver(const QStringList& args) {
  const bus::Handle window = bus::FindWindow(args.at(1));
  const auto msg = static_cast<std::uint32_t>(args.at(2).toUInt());
  const std::int32_t w = args.at(3).toInt(), l = args.at(4).toInt();
  const std::int32_t result = args.at(0) == "post" ? bus::PostMessage(window, msg, w, l)
                                                   : bus::SendMessage(window, msg, w, l);
  std::printf("%d\n", result);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 4 && args.at(1) == "listen")
    return Listen(args.at(2), args.at(3).toInt(), args.size() > 4 && args.at(4) == "hang");
  if (args.size() == 6 && (args.at(1) == "post" || args.at(1) == "send"))
    return Deliver(args.mid(1));
  return 64;
}
