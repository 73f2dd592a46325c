/*
 * Turns the lobby's "$"-ended text into a CommandLine or a failure, and builds the login frame
 * from two of its fields. ParseCommandLine checks the line as a whole, splits it and lets
 * ReadFields take typed values from a FieldReader; the first bad field throws Failed, which ends
 * there as a returned failure. LoginFrame depends on those checks, since it cuts overlong text
 * silently and expects ASCII. LobbyCaptionOf goes its own way, so a caption can be had from a line
 * that does not parse.
 */
#include "shell/command_line.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "platform/text/gbk.h"
#include "platform/vb/numbers.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "wire/commands.h"

namespace morvast {

MsgFrame loginBuf;

namespace {

constexpr QChar kFieldEnd = u'$';
constexpr qsizetype kProxyTextChars = 255;
constexpr qsizetype kCredentialChars = frame::kCredentialBytes;
constexpr std::int32_t kLowestPort = 1;
constexpr std::int32_t kHighestPort = 65535;
// A proxy port that the connection does not use may be any number a 16-bit field holds, signed or
// not: a lobby sends "0" there.
constexpr std::int32_t kLowestUnusedPort = -32768;
constexpr std::int16_t kSocks5 = 5;
constexpr int kCustomLobbyField = 11;
constexpr int kLobbyCaptionField = 12;

// Raised inside the parser, caught at its top.
struct Failed {
  CommandLineFailure failure;
};

// Being noreturn, it lets ReadsAsOne end in a catch block without returning a value.
[[noreturn]] void Fail(CommandLineFault fault, int field) { throw Failed{{fault, field}}; }

// Up to `count` "$"-ended fields from the left; fewer when the text runs out of "$".
QStringList SplitFields(const QString& text, int count) {
  QStringList fields;
  qsizetype start = 0;
  while (fields.size() < count) {
    const qsizetype end = text.indexOf(kFieldEnd, start);
    // A field counts only once its "$" is found: "a$b$c" gives "a" and "b" and drops "c", while
    // "a$$" gives "a" and an empty field. Callers must compare the size with the count they asked
    // for before indexing.
    if (end < 0) break;
    fields.append(text.mid(start, end - start));
    start = end + 1;
  }
  return fields;
}

// Field 11: leading numeric text, other text counts as 0. Val raises error 6 for a number beyond a
// Double's range.
bool ValIsOne(const QString& text) { return vb::Val(text) == 1.0; }

class FieldReader {
 public:
  explicit FieldReader(QStringList fields) : fields_(std::move(fields)) {}

  // Numbers start at 1, as in CommandLine, and are not checked here; ParseCommandLine builds a
  // reader only when all fifteen fields are there.
  const QString& Text(int field) const { return fields_[field - 1]; }

  QString LimitedText(int field, qsizetype maxChars) const {
    if (Text(field).size() > maxChars) Fail(CommandLineFault::TooLong, field);
    return Text(field);
  }

  // A text the login frame carries one byte per character: ASCII only.
  QString SingleByteText(int field) const {
    const QString& text = Text(field);
    const bool singleByte =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!singleByte) Fail(CommandLineFault::NotSingleByte, field);
    return text;
  }

  bool ReadsAsOne(int field) const {
    try {
      return ValIsOne(Text(field));
    } catch (const vb::RuntimeError&) {
      Fail(CommandLineFault::OutOfRange, field);
    }
  }

  // A whole number within low..high (a fraction rounded half to even).
  std::int32_t WholeNumber(int field, std::int32_t low, std::int32_t high) const {
    std::int32_t number = 0;
    try {
      number = vb::CLng(Text(field));
    } catch (const vb::RuntimeError& e) {
      // "3000000000" overflows inside CLng and counts as OutOfRange, while "abc" is NotANumber.
      Fail(e.number() == vb::ErrorNumber::Overflow ? CommandLineFault::OutOfRange
                                                   : CommandLineFault::NotANumber,
           field);
    }
    // Tests the rounded number: for a port, "0.4" has become 0 and fails, "1.5" has become 2 and
    // passes, "70000" fails here and not in CLng.
    if (number < low || number > high) Fail(CommandLineFault::OutOfRange, field);
    return number;
  }

  std::int16_t Integer(int field) const {
    return static_cast<std::int16_t>(WholeNumber(field, INT16_MIN, INT16_MAX));
  }

 private:
  QStringList fields_;
};

// Reads in field order, so of several bad fields the lowest number is the one reported.
CommandLine ReadFields(const FieldReader& in) {
  CommandLine line;
  line.LoginName = in.SingleByteText(1);
  line.LoginTicket = in.SingleByteText(2);
  // Characters equal bytes once SingleByteText has passed. Without this limit LoginFrame would
  // send a shortened credential; the account has no limit here and is cut to its 16 bytes there.
  in.LimitedText(2, kCredentialChars);
  line.ServerHost = in.Text(3);
  line.ServerPort = static_cast<std::uint16_t>(in.WholeNumber(4, kLowestPort, kHighestPort));
  line.RoomName = in.Text(5);
  line.ProxyType = in.Integer(6);
  line.ProxyHost = in.Text(7);
  // Needs ProxyType read first: "0" passes with type 0 but fails with type 5, where the port is
  // really used.
  line.ProxyPort =
      in.WholeNumber(8, line.ProxyType == kSocks5 ? kLowestPort : kLowestUnusedPort, kHighestPort);
  line.ProxyUser = in.LimitedText(9, kProxyTextChars);
  line.ProxyPass = in.LimitedText(10, kProxyTextChars);
  line.customLobbyOn = in.ReadsAsOne(kCustomLobbyField) ? -1 : 0;
  line.lobbyCaption = line.customLobbyOn ? in.Text(kLobbyCaptionField) : DefaultLobbyCaption();
  line.GameCaption = in.Text(13);
  line.Prop_swicth = in.Integer(14);
  line.Prop_InitArg = in.Integer(15);
  return line;
}

// Writes at most maxBytes from index `first` and leaves the rest of the field as it was, so the
// zero padding comes from the fresh frame. A 20-character account fills its 16 bytes and loses the
// last four.
void WriteOneBytePerCharacter(MsgFrame& msg, long first, long maxBytes, const QString& text) {
  const QByteArray bytes = text::ToAnsiBytes(text);
  const qsizetype count = std::min<qsizetype>(maxBytes, bytes.size());
  for (qsizetype i = 0; i < count; ++i) {
    msg(first + static_cast<long>(i)) = static_cast<std::uint8_t>(bytes[i]);
  }
}

// The names stand in field order and must be extended together with kCommandLineFields, or the new
// entries would be null pointers.
const char* FieldName(int field) {
  static const char* const kNames[kCommandLineFields] = {
      "account",        "credential",     "server address",      "server port",
      "room name",      "proxy type",     "proxy address",       "proxy port",
      "proxy user",     "proxy password", "custom-lobby switch", "lobby caption",
      "window caption", "props switch",   "prop argument"};
  return field >= 1 && field <= kCommandLineFields ? kNames[field - 1] : "?";
}

// Each text continues a sentence begun by CommandLineFailureText, for example "the lobby's command
// line: field 4 (server port) is out of range".
const char* FaultText(CommandLineFault fault) {
  switch (fault) {
    case CommandLineFault::NotFromLobby:
      return "is empty";
    case CommandLineFault::MissingFinalDollar:
      return "does not end with \"$\"";
    case CommandLineFault::TooFewFields:
      return "has fewer than fifteen fields";
    case CommandLineFault::NotANumber:
      return "is not a number";
    case CommandLineFault::OutOfRange:
      return "is out of range";
    case CommandLineFault::TooLong:
      return "is too long";
    case CommandLineFault::NotSingleByte:
      return "holds a character that is not single-byte (ASCII)";
  }
  return "is refused";
}

}  // namespace

std::string CommandLineFailureText(const CommandLineFailure& failure) {
  std::string text = "the lobby's command line";
  if (failure.field != 0)
    text += std::string(": field ") + std::to_string(failure.field) + " (" +
            FieldName(failure.field) + ")";
  return text + " " + FaultText(failure.fault);
}

QString DefaultLobbyCaption() { return QStringLiteral("Vantro山庄"); }

ParsedCommandLine ParseCommandLine(const QString& text) {
  const QString line = vb::Trim(text);
  if (line.isEmpty()) return CommandLineFailure{CommandLineFault::NotFromLobby};
  if (!line.endsWith(kFieldEnd)) return CommandLineFailure{CommandLineFault::MissingFinalDollar};
  QStringList fields = SplitFields(line, kCommandLineFields);
  // The final "$" alone proves little: "a$b$" gets this far with two fields.
  if (fields.size() < kCommandLineFields) {
    return CommandLineFailure{CommandLineFault::TooFewFields};
  }
  try {
    return ReadFields(FieldReader(std::move(fields)));
  } catch (const Failed& failed) {
    return failed.failure;
  }
}

// Unlike ParseCommandLine, this needs neither a final "$" nor fields 13 to 15, and a bad port or
// credential does not matter.
QString LobbyCaptionOf(const QString& text) {
  const QStringList fields = SplitFields(vb::Trim(text), kLobbyCaptionField);
  if (fields.size() < kLobbyCaptionField) return DefaultLobbyCaption();
  try {
    if (ValIsOne(fields[kCustomLobbyField - 1])) return fields[kLobbyCaptionField - 1];
  } catch (const vb::RuntimeError&) {
    // A field 11 beyond a Double's range fails the line; it is no custom-lobby switch.
  }
  return DefaultLobbyCaption();
}

// Expects texts that passed ParseCommandLine; a character taking two bytes would shift those after
// it and could be cut in half at the field's end.
MsgFrame LoginFrame(const QString& account, const QString& credential) {
  MsgFrame msg;
  msg(frame::kCommandLow) = static_cast<std::uint8_t>(CmdLogin);
  msg(frame::kLoginFlag) = 1;
  WriteOneBytePerCharacter(msg, frame::kAccount, frame::kAccountBytes, account);
  WriteOneBytePerCharacter(msg, frame::kCredential, frame::kCredentialBytes, credential);
  return msg;
}

}  // namespace morvast
