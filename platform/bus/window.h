// A window that takes bus messages: it listens under its caption and hands every message to its
// window procedure on the thread that owns it, from the event loop (also inside nested waits, so a
// message can arrive while an earlier one is still being handled). The procedure runs from an
// event of its own, never inside a signal of the message's connection, so it may run nested waits
// of any length; a send whose sender has given up meanwhile gets no answer. The procedure can be
// replaced (the old one is returned, to be called for the messages the new one leaves alone).
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/bus/handles.h"
#include "platform/bus/record.h"

class QLocalSocket;

namespace bus {

using WindowProc = std::function<std::int32_t(Handle hWnd, std::uint32_t msg, std::int32_t wParam,
                                              std::int32_t lParam)>;

// Calls `proc` with the message; 0 when there is no procedure.
std::int32_t CallWindowProc(const WindowProc& proc, Handle hWnd, std::uint32_t msg,
                            std::int32_t wParam, std::int32_t lParam);

class Window : public QObject {
  Q_OBJECT

 public:
  explicit Window(QString caption, QObject* parent = nullptr);
  ~Window() override;

  // What the default procedure does with SC_RESTORE, SC_MINIMIZE and WM_CLOSE (set by the owner).
  std::function<void()> onRestore;
  std::function<void()> onMinimise;
  std::function<void()> onClose;

  // Starts taking messages. A socket file left by an endpoint that no longer answers is replaced;
  // one that a live window holds is not. False when the bus directory cannot be made private or
  // the caption is taken.
  bool Listen();
  // Stops taking messages and removes the socket file.
  void StopListening();
  bool IsListening() const { return server_.isListening(); }

  const QString& Caption() const { return caption_; }
  Handle hWnd() const { return handle_; }

  // Installs `proc` as the window procedure and returns the one it replaces.
  WindowProc SetWindowProc(WindowProc proc);
  // The default procedure: restores, minimises and closes through the callbacks above; 0 always.
  std::int32_t DefWindowProc(Handle hWnd, std::uint32_t msg, std::int32_t wParam,
                             std::int32_t lParam);

 private:
  void OnNewConnection();
  void OnReadable(QLocalSocket* socket);
  void OnPeerClosed(QLocalSocket* socket);
  // Calls the procedure with `record` from the event loop; a send's result goes to `answerTo`.
  void QueueCall(const Record& record, QLocalSocket* answerTo);
  void Call(const Record& record, const QPointer<QLocalSocket>& answerTo);

  QString caption_;
  Handle handle_;
  QLocalServer server_;
  WindowProc proc_;
};

}  // namespace bus
