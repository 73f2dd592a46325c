/*
 * Checks command line texts and words the reason when one is refused. The port, number and count
 * checks, and each part of a dotted address, go through one strict decimal reader; host names are
 * checked label by label. An empty result means the value is good, so callers test the text and
 * pass a reason on to the refusal printer, whose return value is the exit code. Nothing is kept
 * between calls.
 */
#include "tools/demo/demo_values.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace demo {
namespace {

constexpr qsizetype kNicknameChars = 16;
constexpr qsizetype kLabelChars = 63;
constexpr qsizetype kHostNameChars = 253;
constexpr int kMostDigits = 20;  // of a 64-bit number

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool AllDigits(const QString& text) {
  // std::all_of is true for an empty range, so emptiness is refused apart.
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Decimal digits only (no sign, no blanks), within `most`.
bool ReadDecimal(const QString& text, qulonglong most, qulonglong& value) {
  // The digits are checked first because toULongLong by itself would take a sign or surrounding
  // blanks. Leading zeros pass and count toward the length.
  if (!AllDigits(text) || text.size() > kMostDigits) return false;
  bool ok = false;
  value = text.toULongLong(&ok);
  // Twenty digits can still exceed 64 bits, as 99999999999999999999 does; `ok` is then false.
  return ok && value <= most;
}

// The split keeps empty parts, so "1..2.3" has four and fails on the empty one. "0" passes, "01"
// does not.
bool IsDottedAddress(const QString& text) {
  const QStringList parts = text.split(u'.');
  qulonglong part = 0;
  return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), [&](const QString& p) {
           return p.size() <= 3 && (p.size() == 1 || !p.startsWith(u'0')) &&
                  ReadDecimal(p, 255, part);
         });
}

// True for an empty text too, which therefore gets the address reason, not the host name one.
bool LooksNumeric(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return IsDigit(c) || c == u'.'; });
}

bool IsLabel(const QString& label) {
  const auto allowed = [](QChar c) {
    // isLetterOrNumber also accepts letters of other scripts, hence the ASCII bound.
    return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-');
  };
  return !label.isEmpty() && label.size() <= kLabelChars && !label.startsWith(u'-') &&
         !label.endsWith(u'-') && std::all_of(label.begin(), label.end(), allowed);
}

bool IsHostName(const QString& text) {
  const QStringList labels = text.split(u'.');
  // A trailing or doubled dot leaves an empty label, which IsLabel refuses.
  return text.size() <= kHostNameChars && std::all_of(labels.begin(), labels.end(), IsLabel);
}

}  // namespace

int Refuse(const char* program, const char* usage, const Refusal& refusal) {
  if (refusal.malformed) std::fprintf(stderr, "%s\n", usage);
  std::fprintf(stderr, "%s: %s\n", program, refusal.line.toLocal8Bit().constData());
  return 2;
}

int Help(const char* usage) {
  std::printf("%s\n", usage);
  return 0;
}

QString PortProblem(const QString& text, uint lowest) {
  qulonglong port = 0;
  if (ReadDecimal(text, 65535, port) && port >= lowest) return {};
  return QStringLiteral("give a port %1 to 65535").arg(lowest);
}

QString NumberProblem(const QString& text, qulonglong most) {
  qulonglong value = 0;
  if (ReadDecimal(text, most, value)) return {};
  return QStringLiteral("give a whole number 0 to %1").arg(most);
}

QString CountProblem(const QString& text, qulonglong most) {
  qulonglong value = 0;
  if (ReadDecimal(text, most, value) && value >= 1) return {};
  return QStringLiteral("give a whole number 1 to %1").arg(most);
}

QString DottedAddressProblem(const QString& text) {
  if (IsDottedAddress(text)) return {};
  if (!LooksNumeric(text) && IsHostName(text))
    return QStringLiteral("a host name; give a dotted IPv4 address such as 127.0.0.1");
  return QStringLiteral("not a dotted IPv4 address (four numbers 0 to 255, such as 127.0.0.1)");
}

QString ServerHostProblem(const QString& text) {
  if (IsDottedAddress(text) || (!LooksNumeric(text) && IsHostName(text))) return {};
  if (LooksNumeric(text))
    return QStringLiteral("not a dotted IPv4 address (four numbers 0 to 255, such as 127.0.0.1)");
  return QStringLiteral("neither a dotted IPv4 address such as 127.0.0.1 nor a host name");
}

QString NicknameProblem(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("give a nickname of 1 to 16 single-byte characters");
  // The first fault found is the one reported. Past this check each QChar is one byte, so the
  // length below counts bytes as well.
  if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x80; }))
    return QStringLiteral("a nickname is single-byte (ASCII) characters only");
  if (name.contains(u'$'))
    return QStringLiteral("a nickname holds no \"$\" (it ends each field of the client's line)");
  if (name.size() > kNicknameChars)
    return QStringLiteral("%1 characters; a nickname has at most 16").arg(name.size());
  return {};
}

}  // namespace demo
