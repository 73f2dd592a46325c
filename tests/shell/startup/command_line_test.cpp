/*
 * Feeds "$"-separated start lines to ParseCommandLine and checks either the CommandLine it yields
 * or the fault and field number of the CommandLineFailure. The lines come from one good set of
 * fifteen fields: a case replaces fields by number, Line joins them again, and a table-driven loop
 * compares the outcome. LobbyCaptionOf is run on the same kind of text, including lines the parser
 * rejects. The last test compares LoginFrame with a frame filled in byte by byte.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

namespace morvast {
namespace {

// A line that starts: the fifteen fields in order, each ended by "$".
QStringList GoodFields() {
  // Field numbers count from 1, so "8000" is field 4 and "1080" is field 8. Field 11, the custom
  // lobby switch, is "0", which lets the two captions after it stay empty.
  return {"alice", "t0k3n", "10.0.0.5", "8000", "一号桌", "0", "", "1080",
          "",      "",      "0",        "",     "",       "1", "0"};
}

// join puts "$" between fields only; the extra one ends the last field, and without it the parser
// reports MissingFinalDollar.
QString Line(const QStringList& fields) { return fields.join(u'$') + u'$'; }

// A good line with some fields changed: (field number, text) pairs.
QString LineWith(std::initializer_list<std::pair<int, QString>> changes) {
  // Each call starts from a fresh list, so a change made for one case cannot reach another.
  QStringList fields = GoodFields();
  // Field numbers are one-based and the list is zero-based: {4, "40000"} writes fields[3]. Numbers
  // outside 1 to 15 would index past the list.
  for (const auto& [field, text] : changes) fields[field - 1] = text;
  return Line(fields);
}

QString LineWith(int field, const QString& text) { return LineWith({{field, text}}); }

// For lines that must parse. A failure is recorded with its fault and field, and the caller goes
// on with a default CommandLine, so its own expectations may then fail as well.
CommandLine Parsed(const QString& text) {
  const ParsedCommandLine parsed = ParseCommandLine(text);
  if (const auto* failure = std::get_if<CommandLineFailure>(&parsed)) {
    // ADD_FAILURE is used because the ASSERT macros return without a value, which does not compile
    // in a function that returns a CommandLine.
    ADD_FAILURE() << "failed: fault " << static_cast<int>(failure->fault) << " field "
                  << failure->field;
    return {};
  }
  return std::get<CommandLine>(parsed);
}

TEST(ParseCommandLine, ReadsTheFifteenFields) {
  const CommandLine line = Parsed(Line(GoodFields()));
  EXPECT_EQ(line.LoginName, "alice");
  EXPECT_EQ(line.LoginTicket, "t0k3n");
  EXPECT_EQ(line.ServerHost, "10.0.0.5");
  EXPECT_EQ(line.ServerPort, 8000);
  EXPECT_EQ(line.RoomName, QStringLiteral("一号桌"));
  EXPECT_EQ(line.ProxyType, 0);
  EXPECT_EQ(line.ProxyPort, 1080);
  EXPECT_EQ(line.customLobbyOn, 0);
  // With the custom lobby switch at 0 the caption is the built-in one, not the empty text of field
  // 12.
  EXPECT_EQ(line.lobbyCaption, QStringLiteral("Vantro山庄"));
  EXPECT_EQ(line.Prop_swicth, 1);
  EXPECT_EQ(line.Prop_InitArg, 0);
}

TEST(ParseCommandLine, AcceptedLines) {
  struct Case {
    const char* name;
    QString text;
    // Looks at just the field the case is about; the other fields keep their good values.
    std::function<void(const CommandLine&)> check;
  };
  // Values at the edge of what is accepted. A proxy port may run from -32768 to 65535 while the
  // proxy type is 0 or 3, but with type 5 the lowest accepted value here is 1. Fractions round to
  // the nearest whole number and halves go to the even neighbour: 2.5 gives 2, -1.5 gives -2 and
  // 8000.5 gives 8000.
  const Case cases[] = {
      {"TextAfterTheFifteenthFieldIgnored", Line(GoodFields()) + "extra$more$",
       [](const CommandLine& l) { EXPECT_EQ(l.Prop_InitArg, 0); }},
      {"BlanksAroundTheLineRemoved", "  " + Line(GoodFields()) + "  ",
       [](const CommandLine& l) { EXPECT_EQ(l.LoginName, "alice"); }},
      {"Port40000", LineWith(4, "40000"),
       [](const CommandLine& l) { EXPECT_EQ(l.ServerPort, 40000); }},
      {"Port65535", LineWith(8, "65535"),
       [](const CommandLine& l) { EXPECT_EQ(l.ProxyPort, 65535); }},
      {"UnusedProxyPortZero", LineWith(8, "0"),
       [](const CommandLine& l) { EXPECT_EQ(l.ProxyPort, 0); }},
      {"UnusedProxyPortLowest", LineWith(8, "-32768"),
       [](const CommandLine& l) { EXPECT_EQ(l.ProxyPort, -32768); }},
      {"UnusedProxyPortOfAnUnknownType", LineWith({{6, "3"}, {8, "-1"}}),
       [](const CommandLine& l) { EXPECT_EQ(l.ProxyPort, -1); }},
      {"SocksProxyPortOne", LineWith({{6, "5"}, {8, "1"}}),
       [](const CommandLine& l) { EXPECT_EQ(l.ProxyPort, 1); }},
      {"HalfRoundsToEven", LineWith(14, "2.5"),
       [](const CommandLine& l) { EXPECT_EQ(l.Prop_swicth, 2); }},
      {"NegativeHalfRoundsToEven", LineWith(15, "-1.5"),
       [](const CommandLine& l) { EXPECT_EQ(l.Prop_InitArg, -2); }},
      {"PortFractionRounds", LineWith(4, "8000.5"),
       [](const CommandLine& l) { EXPECT_EQ(l.ServerPort, 8000); }},
      {"ProxyTypeThree", LineWith(6, "3"), [](const CommandLine& l) { EXPECT_EQ(l.ProxyType, 3); }},
      {"Credential240Characters", LineWith(2, QString(240, u'c')),
       [](const CommandLine& l) { EXPECT_EQ(l.LoginTicket.size(), 240); }},
      {"ProxyUser255Characters", LineWith(9, QString(255, u'u')),
       [](const CommandLine& l) { EXPECT_EQ(l.ProxyUser.size(), 255); }},
      {"LongAccountNameKeptWhole", LineWith(1, QString(20, u'n')),
       [](const CommandLine& l) { EXPECT_EQ(l.LoginName.size(), 20); }},
  };
  for (const Case& c : cases) {
    // The checks run inside lambdas and Parsed, which don't know the case, so the trace adds its
    // name to their failures.
    SCOPED_TRACE(c.name);
    c.check(Parsed(c.text));
  }
}

// The switch is compared as a number, so "01" and "1.0" count as 1. Empty or non-numeric text
// means "not custom" and does not fail the line, unlike the same text in a port field.
TEST(ParseCommandLine, CustomLobbyModeWhenField11ReadsAsOne) {
  struct Case {
    const char* field11;
    bool custom;
  };
  const Case cases[] = {{"1", true},  {"01", true}, {"1.0", true},
                        {"2", false}, {"", false},  {"abc", false}};
  for (const Case& c : cases) {
    QStringList fields = GoodFields();
    // Indexes 10, 11 and 12 are fields 11, 12 and 13: the switch, the lobby caption and the game
    // caption.
    fields[10] = c.field11;
    fields[11] = QStringLiteral("自建大厅");
    fields[12] = "My Game";
    const CommandLine line = Parsed(Line(fields));
    // True is stored as -1, so a test against 1 would not match.
    EXPECT_EQ(line.customLobbyOn, c.custom ? -1 : 0) << c.field11;
    EXPECT_EQ(line.lobbyCaption,
              c.custom ? QStringLiteral("自建大厅") : QStringLiteral("Vantro山庄"))
        << c.field11;
    // The game caption is taken from field 13 in both modes; the switch affects the lobby caption
    // alone.
    EXPECT_EQ(line.GameCaption, "My Game") << c.field11;
  }
}

TEST(ParseCommandLine, FailingLinesNameTheirFault) {
  QStringList fourteen = GoodFields();
  // Line still ends the fourteenth field with "$", so the count is what fails and not the final
  // dollar.
  fourteen.removeLast();
  struct Case {
    const char* name;
    QString text;
    // Field 0 marks a fault of the line as a whole; other faults carry the one-based field number.
    CommandLineFailure failure;
  };
  using F = CommandLineFault;
  // The counterparts of the accepted edges. 32767.5 rounds to the even 32768, one above the 16-bit
  // maximum. "1e999" overflows a double and fails field 11, although plain text there is accepted.
  // An empty proxy port fails even with proxy type 0, where the port is not used.
  const Case cases[] = {
      {"EmptyLineIsNotFromTheLobby", "", {F::NotFromLobby, 0}},
      {"BlankLineIsNotFromTheLobby", "   ", {F::NotFromLobby, 0}},
      {"NoFinalDollar", Line(GoodFields()).chopped(1), {F::MissingFinalDollar, 0}},
      {"FourteenFields", Line(fourteen), {F::TooFewFields, 0}},
      {"EmptyField14", LineWith(14, ""), {F::NotANumber, 14}},
      {"EmptyField15", LineWith(15, ""), {F::NotANumber, 15}},
      {"EmptyProxyPortOfADirectConnection", LineWith(8, ""), {F::NotANumber, 8}},
      {"TextInAPortField", LineWith(4, "80a"), {F::NotANumber, 4}},
      {"Port70000", LineWith(4, "70000"), {F::OutOfRange, 4}},
      {"PortZero", LineWith(4, "0"), {F::OutOfRange, 4}},
      {"UnusedProxyPortBelow16Bits", LineWith(8, "-32769"), {F::OutOfRange, 8}},
      {"UnusedProxyPortAbove65535", LineWith(8, "65536"), {F::OutOfRange, 8}},
      {"SocksProxyPortZero", LineWith({{6, "5"}, {8, "0"}}), {F::OutOfRange, 8}},
      {"SocksProxyPortNegative", LineWith({{6, "5"}, {8, "-1"}}), {F::OutOfRange, 8}},
      {"SocksProxyPort65536", LineWith({{6, "5"}, {8, "65536"}}), {F::OutOfRange, 8}},
      {"ProxyTypeOutside16Bits", LineWith(6, "40000"), {F::OutOfRange, 6}},
      {"PropArgumentOutside16Bits", LineWith(15, "32767.5"), {F::OutOfRange, 15}},
      {"Credential241Characters", LineWith(2, QString(241, u'c')), {F::TooLong, 2}},
      {"ProxyUser256Characters", LineWith(9, QString(256, u'u')), {F::TooLong, 9}},
      {"ProxyPassword256Characters", LineWith(10, QString(256, u'p')), {F::TooLong, 10}},
      {"NonAsciiAccountName", LineWith(1, QStringLiteral("张三")), {F::NotSingleByte, 1}},
      {"CustomLobbySwitchBeyondADouble", LineWith(11, "1e999"), {F::OutOfRange, 11}},
      {"NonAsciiCredential", LineWith(2, QStringLiteral("tök")), {F::NotSingleByte, 2}},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.text);
    const auto* failure = std::get_if<CommandLineFailure>(&parsed);
    // ASSERT ends the test here, since the next two lines dereference the pointer.
    ASSERT_NE(failure, nullptr) << c.name;
    EXPECT_EQ(failure->fault, c.failure.fault) << c.name;
    EXPECT_EQ(failure->field, c.failure.field) << c.name;
  }
}

TEST(LobbyCaptionOf, IsKnownBeforeTheLineIsParsed) {
  QStringList custom = GoodFields();
  custom[10] = "1";
  custom[11] = QStringLiteral("自建大厅");
  QStringList customBadTail = custom;
  customBadTail[13] = "";  // fails later at field 14
  struct Case {
    const char* name;
    QString text;
    QString caption;
  };
  // The custom caption needs the switch and field 12 to be present, but neither a valid tail nor
  // the final "$". Eleven fields with the switch at 1 still give the default caption, and so does
  // a switch that overflows a double.
  const Case cases[] = {
      {"CustomLobby", Line(custom), QStringLiteral("自建大厅")},
      {"CustomLobbyOfAFailingLine", Line(customBadTail), QStringLiteral("自建大厅")},
      {"CustomLobbyWithoutFinalDollar", Line(custom).chopped(1), QStringLiteral("自建大厅")},
      {"DefaultLobby", Line(GoodFields()), QStringLiteral("Vantro山庄")},
      {"FewerThanTwelveFields", "a$b$c$d$e$f$g$h$i$j$1$", QStringLiteral("Vantro山庄")},
      {"EmptyLine", "", QStringLiteral("Vantro山庄")},
      {"CustomLobbySwitchBeyondADouble", "a$b$c$d$e$f$g$h$i$j$1e999$x$",
       QStringLiteral("Vantro山庄")},
  };
  for (const Case& c : cases) EXPECT_EQ(LobbyCaptionOf(c.text), c.caption) << c.name;
}

// Builds the frame without using LoginFrame: account bytes from 16, credential bytes from 32.
// Nothing is cut here, so an account longer than 16 bytes would run into the credential; callers
// pass the text already shortened.
MsgFrame ExpectedLogin(const QByteArray& account, const QByteArray& credential) {
  MsgFrame msg;
  msg(3) = 18;
  msg(14) = 1;
  for (qsizetype i = 0; i < account.size(); ++i) msg(16 + long(i)) = std::uint8_t(account[i]);
  for (qsizetype i = 0; i < credential.size(); ++i) msg(32 + long(i)) = std::uint8_t(credential[i]);
  return msg;
}

TEST(LoginFrame, HoldsTheAccountAndCredentialOneBytePerCharacter) {
  struct Case {
    const char* name;
    QString account;
    QString credential;
    QByteArray accountBytes;
    QByteArray credentialBytes;
  };
  // Sixteen name bytes fill 16 to 31. The twenty-character name must stop after "p", or its last
  // four letters would reach 32 to 35, where the credential starts. A 240-character credential
  // fills 32 to 271.
  const Case cases[] = {
      {"Short", "alice", "s3cret", "alice", "s3cret"},
      {"SixteenCharacterNameFillsItsBytes", "abcdefghijklmnop", "x", "abcdefghijklmnop", "x"},
      {"LongerNameStopsAtSixteenBytes", "abcdefghijklmnopqrst", "x", "abcdefghijklmnop", "x"},
      {"CredentialReachesTheFrameEnd", "a", QString(240, u'k'), "a", QByteArray(240, 'k')},
      {"EmptyFields", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoginFrame(c.account, c.credential), ExpectedLogin(c.accountBytes, c.credentialBytes))
        << c.name;
  }
}

}  // namespace
}  // namespace morvast
