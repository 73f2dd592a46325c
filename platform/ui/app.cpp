// The application, the screen and message boxes.
#include "platform/ui/app.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>

#include "platform/bus/bus_directory.h"
#include "platform/vbtime/event_entry.h"

namespace ui {
namespace {

// -1 unknown, 0 no other instance, 1 another instance holds the lock.
int prevInstance = -1;

bool TakeInstanceLock() {
  // An empty path or a lock file that cannot be opened counts as success, so PrevInstance then
  // reports no other instance.
  const QString directory = bus::EnsureDirectory();
  if (directory.isEmpty()) return true;
  const QByteArray path = QFile::encodeName(directory + "/instance.lock");
  // Held open (and locked) for the life of the process; not inherited by children.
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  // LOCK_NB makes flock return at once when another process holds the lock; without it the call
  // would wait for that lock to be released.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  ::close(fd);
  return false;
}

QString EscapeLine(QString text) {
  text.replace('\n', QStringLiteral("\\n"));
  text.replace('\r', QStringLiteral("\\r"));
  text.replace('\t', QStringLiteral("\\t"));
  return text;
}

QMessageBox::StandardButtons ButtonsOf(int style) {
  // The low three bits hold one number, not separate flags: 36 (vbYesNo + vbQuestion) gives 36 & 7
  // = 4, so Yes and No. The values 6 and 7 fall to a lone OK button.
  switch (style & 7) {
    case vbOKCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case vbAbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case vbYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case vbYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case vbRetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

QMessageBox::Icon IconOf(int style) {
  // Compared as a whole field because vbExclamation (48) has the bits of both vbCritical (16) and
  // vbQuestion (32); 36 & 0x70 = 32 gives the question icon.
  switch (style & 0x70) {
    case vbCritical:
      return QMessageBox::Critical;
    case vbQuestion:
      return QMessageBox::Question;
    case vbExclamation:
      return QMessageBox::Warning;
    case vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

int AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Cancel:
      return vbCancel;
    case QMessageBox::Abort:
      return vbAbort;
    case QMessageBox::Retry:
      return vbRetry;
    case QMessageBox::Ignore:
      return vbIgnore;
    case QMessageBox::Yes:
      return vbYes;
    case QMessageBox::No:
      return vbNo;
    default:
      return vbOK;
  }
}

}  // namespace

QString Application::Path() const {
  const QString overridden = qEnvironmentVariable("MORVAST_APP_PATH");
  if (!overridden.isEmpty()) return overridden;
  return QCoreApplication::applicationDirPath();
}

bool Application::PrevInstance() const {
  // The result is kept because flock ties the lock to one opening of the file: a second
  // TakeInstanceLock in this process would be refused by its own first lock.
  if (prevInstance < 0) prevInstance = TakeInstanceLock() ? 0 : 1;
  return prevInstance == 1;
}

QString Command() {
  QStringList arguments = QCoreApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  return arguments.join(' ');
}

std::optional<QSize> ParseScreenSize(const QString& text) {
  // Anchored to the whole text: "$" alone would also match before a final line break.
  static const QRegularExpression pattern(
      QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,5})x([0-9]{1,5})")));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  // At most five digits keep toInt in range, so only zero is left to reject: "1280x720" gives 1280
  // by 720, "0x600" gives nullopt.
  const int width = match.captured(1).toInt(), height = match.captured(2).toInt();
  if (width <= 0 || height <= 0) return std::nullopt;
  return QSize(width, height);
}

static QSize ScreenPixels() {
  // Read again on each call; an unset or malformed value falls through to the primary screen, and
  // 1024 by 768 is used when Qt has none.
  if (auto size = ParseScreenSize(qEnvironmentVariable("MORVAST_SCREEN"))) return *size;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(1024, 768);
}

int ScreenInfo::WidthPixels() const { return ScreenPixels().width(); }
int ScreenInfo::HeightPixels() const { return ScreenPixels().height(); }

int MsgBox(const QString& prompt, int buttons, const QString& title) {
  const QString logPath = qEnvironmentVariable("MORVAST_MSGBOX_LOG");
  if (!logPath.isEmpty()) {
    QFile log(logPath);
    if (log.open(QIODevice::Append | QIODevice::WriteOnly))
      log.write((EscapeLine(title) + '\t' + EscapeLine(prompt) + '\n').toUtf8());
    // The answer is OK for every button set, also vbYesNo, and even when the log could not be
    // opened.
    return vbOK;
  }
  QMessageBox box(IconOf(buttons), title.isEmpty() ? QCoreApplication::applicationName() : title,
                  prompt, ButtonsOf(buttons));
  // By default Qt guesses the format, so a prompt containing tags could be shown as rich text.
  box.setTextFormat(Qt::PlainText);
  const int answer = AnswerOf(box.exec());
  // exec() runs a nested event loop in which other handlers can run, so the check follows it; when
  // it throws, the caller gets no answer.
  vbtime::ThrowIfProgramEnded();
  return answer;
}

}  // namespace ui
