// The demo programs' checks of the values on their command lines. Each gives the reason a value is
// refused, as the end of the one line that names it ("<program>: --name a$b: <reason>"), or an
// empty text when the value is good.
#pragma once

#include <QString>

namespace demo {

// Why a command line is refused: `line` names the value and its fault; a malformed command (an
// unknown option, a missing value) also gets the program's usage line.
struct Refusal {
  QString line;
  bool malformed = false;
};

// Writes the refusal to stderr ("<program>: <line>", after `usage` for a malformed command) and
// gives the exit code 2.
int Refuse(const char* program, const char* usage, const Refusal& refusal);

// Writes the usage line to stdout (--help) and gives the exit code 0.
int Help(const char* usage);

// A port of `lowest`..65535, written in decimal.
QString PortProblem(const QString& text, uint lowest = 1);

// A whole number of 0..`most`, written in decimal.
QString NumberProblem(const QString& text, qulonglong most);

// A whole number of 1..`most`, written in decimal.
QString CountProblem(const QString& text, qulonglong most);

// A dotted IPv4 address: four numbers of 0..255 without leading zeros ("127.0.0.1"); a host name
// gets a word of its own.
QString DottedAddressProblem(const QString& text);

// The table's address as the client's direct connection takes it: a dotted IPv4 address or a host
// name (letters, digits and "-" in labels of 1 to 63 characters, joined by ".").
QString ServerHostProblem(const QString& text);

// The account the client logs in with: 1 to 16 single-byte (ASCII) characters, no "$" (the end of
// each field of the client's command line).
QString NicknameProblem(const QString& name);

}  // namespace demo
