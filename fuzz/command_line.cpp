// The lobby's command line and the environment seams for the screen size and the time scale. The
// input is up to three NUL-ended texts: the line (UTF-8), MORVAST_SCREEN and MORVAST_TIME_SCALE.
// A line either parses or names one fault, which decides start-up's reaction: the empty line ends
// the program (exit 2), any other fault fails start-up (exit 4) after restoring the lobby under
// the caption known before the parse. A parsed line holds its fields, reads the same when written
// back, and its login frame holds the name and credential and nothing else.
#include "shell/command_line.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

#include "fuzz/support/check.h"
#include "fuzz/support/fuzz_application.h"
#include "platform/text/gbk.h"
#include "platform/ui/app.h"
#include "platform/vb/strings.h"
#include "platform/vbtime/time_scale.h"
#include "wire/msg_frame.h"

namespace {

using morvast::CommandLine;
using morvast::CommandLineFailure;
using morvast::CommandLineFault;

constexpr int kFields = morvast::kCommandLineFields;
constexpr std::int32_t kHighestPort = 65535;

// The line's first fifteen "$"-ended fields.
QStringList RawFields(const QString& line) { return line.split(u'$').mid(0, kFields); }

// Writes the fields in the order the parser reads them. The caption is left empty without a custom
// lobby, because lobbyCaption then holds the default text and not a field of the line.
QString Written(const CommandLine& l) {
  const QStringList fields = {l.LoginName,
                              l.LoginTicket,
                              l.ServerHost,
                              QString::number(l.ServerPort),
                              l.RoomName,
                              QString::number(l.ProxyType),
                              l.ProxyHost,
                              QString::number(l.ProxyPort),
                              l.ProxyUser,
                              l.ProxyPass,
                              l.customLobbyOn ? QStringLiteral("1") : QStringLiteral("0"),
                              l.customLobbyOn ? l.lobbyCaption : QString(),
                              l.GameCaption,
                              QString::number(l.Prop_swicth),
                              QString::number(l.Prop_InitArg)};
  // join puts "$" only between fields, so the final one, without which the line would be faulted,
  // is added by hand.
  return fields.join(u'$') + u'$';
}

// Compares the values one by one, so a field added to CommandLine must be added both here and in
// Written for the round trip to cover it.
bool SameLine(const CommandLine& a, const CommandLine& b) {
  return a.LoginName == b.LoginName && a.LoginTicket == b.LoginTicket &&
         a.ServerHost == b.ServerHost && a.ServerPort == b.ServerPort && a.RoomName == b.RoomName &&
         a.ProxyType == b.ProxyType && a.ProxyHost == b.ProxyHost && a.ProxyPort == b.ProxyPort &&
         a.ProxyUser == b.ProxyUser && a.ProxyPass == b.ProxyPass &&
         a.customLobbyOn == b.customLobbyOn && a.lobbyCaption == b.lobbyCaption &&
         a.GameCaption == b.GameCaption && a.Prop_swicth == b.Prop_swicth &&
         a.Prop_InitArg == b.Prop_InitArg;
}

// Works out the expected value of every byte from 0 to 271, so a stray byte outside the known
// fields fails as surely as a wrong one inside them.
void CheckLoginFrame(const CommandLine& line) {
  const morvast::MsgFrame login = morvast::LoginFrame(line.LoginName, line.LoginTicket);
  // A long name is expected to be cut to kAccountBytes. The credential is taken whole, because
  // CheckParsed has already held it to kCredentialBytes.
  const QByteArray account = line.LoginName.toLatin1().left(morvast::frame::kAccountBytes);
  const QByteArray credential = line.LoginTicket.toLatin1();
  for (long i = 0; i <= 271; ++i) {
    std::uint8_t expected = 0;
    if (i == morvast::frame::kCommandLow) expected = 18;
    if (i == morvast::frame::kLoginFlag) expected = 1;
    // Offset of byte i within the name, negative before it. For a three-letter name offsets 0 to 2
    // pick its letters, and offset 3 is expected to be 0.
    const qsizetype inAccount = i - morvast::frame::kAccount;
    if (inAccount >= 0 && inAccount < account.size())
      expected = static_cast<std::uint8_t>(account[inAccount]);
    const qsizetype inCredential = i - morvast::frame::kCredential;
    if (inCredential >= 0 && inCredential < credential.size())
      expected = static_cast<std::uint8_t>(credential[inCredential]);
    MORVAST_FUZZ_CHECK(login(i) == expected);
  }
}

// Expects the line already trimmed, as CheckCommandLine passes it; otherwise outer blanks would
// end up in the raw fields and the comparisons would fail.
void CheckParsed(const QString& line, const CommandLine& parsed) {
  const QStringList raw = RawFields(line);
  // RawFields stops at fifteen, so a longer line passes and a shorter one fails. The indexing
  // below relies on this.
  MORVAST_FUZZ_CHECK(raw.size() == kFields);
  const QString texts[] = {parsed.LoginName, parsed.LoginTicket, parsed.ServerHost,
                           parsed.RoomName,  parsed.ProxyHost,   parsed.ProxyUser,
                           parsed.ProxyPass, parsed.GameCaption};
  // Field numbers counted from 1, in the order of texts; the numeric fields and the custom lobby's
  // two are checked elsewhere. GameCaption is field 13 and so is compared with raw[12].
  const int textFields[] = {1, 2, 3, 5, 7, 9, 10, 13};
  for (int i = 0; i < 8; ++i) MORVAST_FUZZ_CHECK(texts[i] == raw[textFields[i] - 1]);
  // With ASCII alone, toLatin1 in CheckLoginFrame loses nothing and gives one byte per character,
  // so the size check below counts bytes too.
  for (const QString* ascii : {&parsed.LoginName, &parsed.LoginTicket}) {
    for (const QChar c : *ascii) MORVAST_FUZZ_CHECK(c.unicode() < 0x80);
  }
  MORVAST_FUZZ_CHECK(parsed.LoginTicket.size() <= morvast::frame::kCredentialBytes);
  MORVAST_FUZZ_CHECK(parsed.ProxyUser.size() <= 255 && parsed.ProxyPass.size() <= 255);
  MORVAST_FUZZ_CHECK(parsed.ServerPort >= 1);
  // Only proxy type 5 needs a port of at least 1; with other types the value may go down to the
  // lowest signed 16-bit number.
  MORVAST_FUZZ_CHECK(parsed.ProxyPort >= (parsed.ProxyType == 5 ? 1 : -32768));
  MORVAST_FUZZ_CHECK(parsed.ProxyPort <= kHighestPort);
  MORVAST_FUZZ_CHECK(parsed.lobbyCaption ==
                     (parsed.customLobbyOn ? raw[11] : morvast::DefaultLobbyCaption()));
  // LobbyCaptionOf works from the line and not from the parsed result, so this holds the two ways
  // of finding the caption together.
  MORVAST_FUZZ_CHECK(morvast::LobbyCaptionOf(line) == parsed.lobbyCaption);

  // The round trip compares values and not text, since a number need not be written back with the
  // same characters it was read from.
  const morvast::ParsedCommandLine again = morvast::ParseCommandLine(Written(parsed));
  const auto* rewritten = std::get_if<CommandLine>(&again);
  MORVAST_FUZZ_CHECK(rewritten != nullptr && SameLine(*rewritten, parsed));
  CheckLoginFrame(parsed);
}

void CheckFailure(const QString& line, const CommandLineFailure& failure) {
  const QString trimmed = vb::Trim(line);
  // These three faults concern the line as a whole and carry field 0; the others must name a field
  // from 1 to 15.
  const bool wholeLine = failure.fault == CommandLineFault::NotFromLobby ||
                         failure.fault == CommandLineFault::MissingFinalDollar ||
                         failure.fault == CommandLineFault::TooFewFields;
  MORVAST_FUZZ_CHECK(wholeLine ? failure.field == 0 : failure.field >= 1 && failure.field <= 15);
  // The equality checks both directions: a blank line must give this fault, and no other line may.
  MORVAST_FUZZ_CHECK((failure.fault == CommandLineFault::NotFromLobby) == trimmed.isEmpty());
  // A blank line lacks the final "$" as well, but NotFromLobby takes precedence, so the next rule
  // is left to lines with text.
  if (!trimmed.isEmpty()) {
    MORVAST_FUZZ_CHECK((failure.fault == CommandLineFault::MissingFinalDollar) ==
                       !trimmed.endsWith(u'$'));
  }
  if (failure.fault == CommandLineFault::TooFewFields) {
    // Checked in one direction only, because a short line that also lacks its final "$" is
    // reported as MissingFinalDollar.
    MORVAST_FUZZ_CHECK(trimmed.count(u'$') < kFields);
  }
  // The caption start-up restores the lobby under: field 12 or the default, never a throw.
  const QString caption = morvast::LobbyCaptionOf(line);
  const QStringList raw = RawFields(trimmed);
  // A faulty line may have fewer than twelve fields, so the size is tested before raw[11] is read.
  MORVAST_FUZZ_CHECK(caption == morvast::DefaultLobbyCaption() ||
                     (raw.size() >= 12 && caption == raw[11]));
}

void CheckCommandLine(const QString& line) {
  const morvast::ParsedCommandLine parsed = morvast::ParseCommandLine(line);
  if (const auto* read = std::get_if<CommandLine>(&parsed)) {
    // CheckFailure gets the line untrimmed below, as it trims its own copy and also tries
    // LobbyCaptionOf on the original.
    CheckParsed(vb::Trim(line), *read);
  } else {
    CheckFailure(line, std::get<CommandLineFailure>(parsed));
  }
}

// "WIDTHxHEIGHT", one to five ASCII digits each, both above 0.
std::optional<QSize> WellFormedScreen(const QByteArray& text) {
  const QList<QByteArray> sides = text.split('x');
  // "800x600x1" splits into three parts and is refused, as is a text without an "x".
  if (sides.size() != 2) return std::nullopt;
  int values[2] = {};
  for (int i = 0; i < 2; ++i) {
    const QByteArray& side = sides[i];
    // Five digits at most keep the value built below at or under 99999, well inside an int.
    if (side.isEmpty() || side.size() > 5) return std::nullopt;
    for (const char c : side) {
      if (c < '0' || c > '9') return std::nullopt;
      values[i] = values[i] * 10 + (c - '0');
    }
    if (values[i] == 0) return std::nullopt;
  }
  return QSize(values[0], values[1]);
}

// MORVAST_SCREEN: the screen the program sees is the one the text names when well formed, else
// the primary screen.
void CheckScreen(const QByteArray& text) {
  // Static, so the primary screen is measured on the first call, before this function has set the
  // variable; measured later, it would have to rely on the variable being unset.
  static const QSize primary = QSize(ui::Screen.WidthPixels(), ui::Screen.HeightPixels());
  const std::optional<QSize> expected = WellFormedScreen(text);
  MORVAST_FUZZ_CHECK(ui::ParseScreenSize(QString::fromUtf8(text)) == expected);
  qputenv("MORVAST_SCREEN", text);
  // The size has to be read between setting and unsetting the variable; unsetting it keeps this
  // text from reaching the next input.
  const QSize seen(ui::Screen.WidthPixels(), ui::Screen.HeightPixels());
  qunsetenv("MORVAST_SCREEN");
  MORVAST_FUZZ_CHECK(seen == expected.value_or(primary));
}

// MORVAST_TIME_SCALE: a positive finite number, 1 for anything that is not one.
void CheckTimeScale(const QByteArray& text) {
  const double scale = timescale::Parse(text.constData());
  MORVAST_FUZZ_CHECK(std::isfinite(scale) && scale > 0);
  bool number = false;
  const double read = text.toDouble(&number);
  // Texts with outer whitespace are left out, since the two readers need not agree on them; for
  // "2.5" both must give 2.5.
  if (number && std::isfinite(read) && read > 0 && text.trimmed() == text) {
    MORVAST_FUZZ_CHECK(scale == read);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvast::fuzz::StartApplication();
  // Texts after the third are ignored. When there are fewer, value() returns an empty array for
  // the rest, so even an empty input goes through all three checks.
  const QList<QByteArray> texts =
      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0');
  CheckCommandLine(QString::fromUtf8(texts.value(0)));
  CheckScreen(texts.value(1));
  CheckTimeScale(texts.value(2));
  return 0;
}
