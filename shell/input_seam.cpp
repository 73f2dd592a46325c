// The input seam: its line language and its socket.
#include "shell/input_seam.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStringDecoder>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>
#include <variant>

#include "ground/main_form.h"
#include "ground/state_dump.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/form.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/list_box.h"
#include "platform/ui/surface.h"
#include "platform/vb/end_program.h"
#include "platform/vbtime/event_entry.h"

namespace morvast {
namespace {

// Turns text lines from a local socket into mouse, key and focus input on the loaded forms, and
// answers each line that gets run or refused. StartInputSeam opens the listener; a connection then
// goes through OnNewConnection to OnReadable, which waits for a whole line, and to Run, which
// calls RunInputLine, writes the state dump and replies. RunInputLine finds the first word in
// kVerbs and hands that verb's function the rest as a Words cursor. A refusal travels as an
// InputError, thrown by the parsing and lookup helpers or returned by LineOf before any parsing.
const QString kDefaultForm = QStringLiteral("MainForm");
constexpr qint64 kMaxLineBytes = 4096;  // with the line feed
constexpr int kProbeTimeoutMs = 1000;
// A mask of three bits: 1 + 2 + 4 = 7 is the highest combination.
constexpr int kMaxShift = 7;

// Why a line is refused; caught in RunInputLine.
struct InputError {
  QString reason;
};

// The words of a line, separated by blanks.
class Words {
 public:
  // Keeps a view, not a copy, so the line must outlive this object and the words taken from it.
  explicit Words(QStringView line) : line_(line) {}

  // Comes before Next, Rest or End, since their error quotes this text.
  void SetUsage(const char* usage) { usage_ = QString::fromLatin1(usage); }
  QStringView Next() {
    const std::optional<QStringView> word = Optional();
    if (!word) throw UsageError();
    return *word;
  }
  // Runs of blanks count as one separator: in "move  3 4" the call after "move" starts at 4, skips
  // two blanks and returns "3", leaving pos_ at 7. A tab is part of a word.
  std::optional<QStringView> Optional() {
    while (pos_ < line_.size() && line_[pos_] == u' ') ++pos_;
    if (pos_ == line_.size()) return std::nullopt;
    const qsizetype start = pos_;
    while (pos_ < line_.size() && line_[pos_] != u' ') ++pos_;
    return line_.mid(start, pos_ - start);
  }
  // Everything after the blank that ends the last word, blanks included; never empty.
  QStringView Rest() {
    // pos_ stands on the blank that ended the last word, and just that one is skipped: after "type
    // Box", the remainder "  hi" gives " hi". The min keeps the start inside the line when the
    // last word ends it.
    const QStringView rest = line_.mid(std::min(pos_ + 1, line_.size()));
    if (rest.isEmpty()) throw UsageError();
    pos_ = line_.size();
    return rest;
  }
  // Verbs call this before they send input, so a surplus word refuses the line with nothing done.
  void End() {
    if (Optional()) throw UsageError();
  }

 private:
  InputError UsageError() const { return {QStringLiteral("usage: ") + usage_}; }

  QStringView line_;
  qsizetype pos_ = 0;
  QString usage_;
};

int IntegerOf(QStringView word) {
  bool ok = false;
  const int value = word.toInt(&ok);
  if (!ok) throw InputError{QStringLiteral("bad number %1").arg(word)};
  return value;
}

double PixelOf(QStringView word) {
  bool ok = false;
  const double value = word.toDouble(&ok);
  if (!ok || !std::isfinite(value)) throw InputError{QStringLiteral("bad number %1").arg(word)};
  return value;
}

Qt::MouseButton ButtonOf(QStringView word) {
  switch (IntegerOf(word)) {
    case 1:
      return Qt::LeftButton;
    case 2:
      return Qt::RightButton;
    default:
      throw InputError{QStringLiteral("bad button %1").arg(word)};
  }
}

int ShiftOf(QStringView word) {
  const int shift = IntegerOf(word);
  if (shift < 0 || shift > kMaxShift) throw InputError{QStringLiteral("bad shift %1").arg(word)};
  return shift;
}

ui::Form& LoadedForm(const QString& name) {
  ui::Form* form = ui::FindLoadedForm(name);
  if (form == nullptr) throw InputError{QStringLiteral("unknown form %1").arg(name)};
  return *form;
}

// `[<form>.]<control>` of a loaded form.
struct ControlName {
  ui::Form& form;
  QString name;
};

ControlName ControlNameOf(QStringView word) {
  // The first dot splits the word: "frmExit.List1" is List1 on frmExit, "a.b.c" is "b.c" on form
  // a, and a word without a dot belongs to MainForm. ".List1" and "frmExit." are refused.
  const qsizetype dot = word.indexOf(u'.');
  const QString name = (dot < 0 ? word : word.mid(dot + 1)).toString();
  if (name.isEmpty() || dot == 0) throw InputError{QStringLiteral("bad control name %1").arg(word)};
  return {LoadedForm(dot < 0 ? kDefaultForm : word.left(dot).toString()), name};
}

std::variant<ui::WindowlessControl*, ui::WindowedControl*> Find(const ControlName& control,
                                                                int index) {
  const ui::FoundControl found = ui::FindControl(control.form, control.name, index);
  if (const auto* fault = std::get_if<ui::LookupFault>(&found)) {
    // Any fault other than NoSuchName is reported as a bad index, so a new LookupFault value would
    // need its own case here.
    if (*fault == ui::LookupFault::NoSuchName)
      throw InputError{QStringLiteral("unknown control %1").arg(control.name)};
    throw InputError{QStringLiteral("index out of range ") + QString::number(index)};
  }
  if (const auto* windowed = std::get_if<ui::WindowedControl*>(&found)) return *windowed;
  return std::get<ui::WindowlessControl*>(found);
}

ui::WidgetPoint CentreOf(const ControlName& control, int index) {
  const auto found = Find(control, index);
  if (const auto* windowed = std::get_if<ui::WindowedControl*>(&found))
    return ui::CentreOf(**windowed);
  // A windowless control need not be a PlacedControl; one that is not gives no centre to aim at
  // and is refused.
  const auto* placed =
      dynamic_cast<const ui::PlacedControl*>(std::get<ui::WindowlessControl*>(found));
  if (placed == nullptr) throw InputError{control.name + QStringLiteral(" takes no mouse input")};
  return ui::CentreOf(*placed);
}

// A control that takes keys and the focus: windowed, visible and enabled within its window.
ui::WindowedControl& KeyboardControl(const ControlName& control) {
  // The index is fixed at 0, so key, type and focus cannot name another element of a control
  // array.
  const auto found = Find(control, 0);
  const auto* windowed = std::get_if<ui::WindowedControl*>(&found);
  if (windowed == nullptr) throw InputError{control.name + QStringLiteral(" takes no keys")};
  const QWidget& widget = (*windowed)->Widget();
  // Visibility and enabling are judged relative to the window, so a window that is itself not
  // shown does not cause a refusal.
  if (!widget.isVisibleTo(widget.window()) || !widget.isEnabledTo(widget.window()))
    throw InputError{control.name + QStringLiteral(" is hidden or disabled")};
  return **windowed;
}

// A pixel of the table surface Pic1.
ui::WidgetPoint TablePoint(Words& words) {
  const double x = PixelOf(words.Next());
  const double y = PixelOf(words.Next());
  if (!MainForm.IsLoaded()) throw InputError{QStringLiteral("unknown form ") + kDefaultForm};
  QWidget& table = MainForm->Pic1.ContainerSurface();
  // The far edges are excluded: at a width of 800, x may be 0 or 799.5 but not 800.
  if (x < 0 || y < 0 || x >= table.width() || y >= table.height())
    throw InputError{QStringLiteral("outside Pic1")};
  return {&table, {x, y}};
}

void Press(Words& words) {
  const ControlName control = ControlNameOf(words.Next());
  const int index = IntegerOf(words.Next());
  const Qt::MouseButton button = ButtonOf(words.Next());
  words.End();
  ui::ClickAt(CentreOf(control, index), button);
}

void PressAt(Words& words) {
  const ui::WidgetPoint point = TablePoint(words);
  const Qt::MouseButton button = ButtonOf(words.Next());
  words.End();
  ui::ClickAt(point, button);
}

void Move(Words& words) {
  const ui::WidgetPoint point = TablePoint(words);
  words.End();
  ui::MoveTo(point);
}

// For a list box the number is a row of element 0, else the control's index.
void DblClick(Words& words) {
  const ControlName control = ControlNameOf(words.Next());
  const int number = IntegerOf(words.Next());
  words.End();
  // This lookup serves just to recognise a list box. A fault here is not reported: list stays null
  // and CentreOf looks again with the real number, raising its own error. So "dblclick X 3" means
  // row 3 if element 0 is a list box, else element 3.
  const ui::FoundControl first = ui::FindControl(control.form, control.name, 0);
  const auto* windowed = std::get_if<ui::WindowedControl*>(&first);
  auto* list = windowed != nullptr ? dynamic_cast<ui::ListBox*>(*windowed) : nullptr;
  if (list == nullptr) return ui::DoubleClickAt(CentreOf(control, number));
  // Rows count from 0: five rows allow 0 to 4, and an empty list refuses every number.
  if (number < 0 || number >= list->ListCount())
    throw InputError{QStringLiteral("row out of range ") + QString::number(number)};
  ui::DoubleClickAt(ui::RowCentreOf(*list, number));
}

void Key(Words& words) {
  const int code = IntegerOf(words.Next());
  const int shift = ShiftOf(words.Next());
  const std::optional<QStringView> target = words.Optional();
  words.End();
  // A named target must pass KeyboardControl's checks; without one, KeyTarget picks the widget
  // from MainForm.
  QWidget& widget = target ? KeyboardControl(ControlNameOf(*target)).Widget()
                           : ui::KeyTarget(LoadedForm(kDefaultForm));
  if (!ui::PressKey(widget, code, shift))
    throw InputError{QStringLiteral("unknown key code ") + QString::number(code)};
}

void Type(Words& words) {
  const ControlName control = ControlNameOf(words.Next());
  // Read before the control is looked up, so a line without text gets the usage error even when
  // the control is unknown.
  const QString text = words.Rest().toString();
  ui::TypeText(KeyboardControl(control).Widget(), text);
}

void Focus(Words& words) {
  const ControlName control = ControlNameOf(words.Next());
  words.End();
  KeyboardControl(control).SetFocus();
}

struct Verb {
  const char* name;
  const char* usage;
  void (*run)(Words&);
};

// RunInputLine compares the whole first word, case included, so "press" does not match "pressat"
// and the order of rows does not matter.
constexpr Verb kVerbs[] = {
    {"press", "press [<form>.]<control> <index> <button>", Press},
    {"pressat", "pressat <x> <y> <button>", PressAt},
    {"move", "move <x> <y>", Move},
    {"dblclick", "dblclick [<form>.]<control> <index or row>", DblClick},
    {"key", "key <code> <shift> [[<form>.]<control>]", Key},
    {"type", "type [<form>.]<control> <text>", Type},
    {"focus", "focus [<form>.]<control>", Focus},
};

// The line without its line feed, or why it cannot be read.
std::variant<QString, InputError> LineOf(QByteArray bytes) {
  // The read buffer holds one byte more than the limit, so a line of 4097 bytes can arrive
  // complete and is refused here.
  if (bytes.size() > kMaxLineBytes) return InputError{QStringLiteral("line too long")};
  // Drops the line feed unseen: the caller must pass a complete line, which OnReadable makes sure
  // of with canReadLine.
  bytes.chop(1);
  if (bytes.endsWith('\r')) bytes.chop(1);
  // Stateless makes a character cut off at the end of the line an error instead of a remainder
  // kept for a next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Naming the type QString forces the decoding now. The decoder's call returns a lazy result, and
  // with auto the hasError test would run before anything was decoded.
  QString line = utf8(bytes);
  if (utf8.hasError()) return InputError{QStringLiteral("line is not UTF-8")};
  return line;
}

void Answer(QLocalSocket* socket, const QString& answer) {
  if (socket->state() != QLocalSocket::ConnectedState) return socket->deleteLater();
  socket->write(answer.toUtf8() + '\n');
  socket->disconnectFromServer();  // written out first; `disconnected` deletes the socket
}

// Runs the line, or refuses it, writes the dump and answers.
void Run(QLocalSocket* socket, const std::variant<QString, InputError>& line) {
  QPointer<QLocalSocket> connection(socket);
  // Stands when RunEventHandler comes back without the lambda having stored an answer.
  QString answer = QStringLiteral("error the program is ending");
  if (const auto* error = std::get_if<InputError>(&line))
    answer = QStringLiteral("error ") + error->reason;
  else
    vbtime::RunEventHandler("input line", [&] { answer = RunInputLine(std::get<QString>(line)); });
  // Written for refused lines too, and before the answer, so a client that has read the reply
  // finds the dump finished. A failed write replaces even "ok", although the input has already
  // taken effect.
  if (!WriteStateDump()) answer = QStringLiteral("error state dump not written");
  // The handlers may have run nested event loops: the peer may be gone.
  if (connection) Answer(connection, answer);
}

// One line per connection: the first one is run, anything after it is ignored.
void OnReadable(QLocalSocket* socket) {
  const bool complete = socket->canReadLine();
  if (!complete && socket->bytesAvailable() <= kMaxLineBytes) return;  // more is to come
  // Must precede Run: its handlers may run nested event loops, where further bytes would otherwise
  // enter this function again and run a second line.
  QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
  Run(socket, complete ? LineOf(socket->readLine()) : InputError{QStringLiteral("line too long")});
}

void OnNewConnection(QLocalServer& server) {
  // One signal can stand for several waiting connections, so the queue is emptied.
  while (QLocalSocket* socket = server.nextPendingConnection()) {
    // The extra byte lets OnReadable see that a line is too long. With a buffer of exactly 4096,
    // an endless line would never pass the limit and the connection would hang.
    socket->setReadBufferSize(kMaxLineBytes + 1);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { OnReadable(socket); });
    // Bytes that came in before readyRead was connected may raise no further signal, so they are
    // handled at once.
    if (socket->bytesAvailable() > 0) OnReadable(socket);
  }
}

// Why the path cannot be listened on; empty when it is free (a stale socket file is removed).
QString ClearPath(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat info {};
  // lstat looks at the path itself: a symbolic link, even one to a socket, fails the next test and
  // is left in place.
  if (lstat(native.constData(), &info) != 0)
    return errno == ENOENT ? QString() : QStringLiteral("cannot examine the path");
  if (!S_ISSOCK(info.st_mode)) return QStringLiteral("something other than a socket is there");
  QLocalSocket probe;
  probe.connectToServer(path);
  // A socket file can outlast the process that made it. A connection proves a listener; if none
  // comes within the timeout, the file is taken as stale.
  if (probe.waitForConnected(kProbeTimeoutMs)) return QStringLiteral("a live listener holds it");
  if (unlink(native.constData()) != 0) return QStringLiteral("cannot remove the stale socket");
  return {};
}

// Listens owner-only from the first moment (Qt binds in a private directory and renames the socket
// into place), then narrows the mode to 0600. Returns why it failed, empty on success.
QString Listen(QLocalServer& server, const QString& path) {
  QString fault = ClearPath(path);
  if (!fault.isEmpty()) return fault;
  // Has to be set before listen, as it does not affect a server already listening.
  server.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server.listen(path)) return server.errorString();
  if (chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR) == 0) return {};
  server.close();
  return QStringLiteral("cannot set mode 0600");
}

}  // namespace

QString RunInputLine(const QString& line) {
  try {
    Words words(line);
    // Optional rather than Next, because no usage text is set yet; a line of blanks alone ends up
    // here as empty.
    const std::optional<QStringView> name = words.Optional();
    if (!name) throw InputError{QStringLiteral("empty line")};
    for (const Verb& verb : kVerbs) {
      if (*name != QLatin1String(verb.name)) continue;
      words.SetUsage(verb.usage);
      verb.run(words);
      return QStringLiteral("ok");
    }
    throw InputError{QStringLiteral("unknown verb %1").arg(*name)};
  } catch (const InputError& error) {
    return QStringLiteral("error ") + error.reason;
  }
}

void StartInputSeam() {
  const QString path = qEnvironmentVariable("MORVAST_INPUT");
  if (path.isEmpty()) return;
  static auto* const server = new QLocalServer();  // lives until the process ends
  const QString fault = Listen(*server, path);
  if (!fault.isEmpty()) {
    std::fprintf(stderr, "morvast: MORVAST_INPUT %s: %s\n", qPrintable(path), qPrintable(fault));
    return;
  }
  QObject::connect(server, &QLocalServer::newConnection, server, [] { OnNewConnection(*server); });
  // The server is never deleted, so no destructor would close it.
  vb::AddShutdownStep([] { server->close(); });
}

}  // namespace morvast
