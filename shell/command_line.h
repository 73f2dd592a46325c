// The lobby's command line (fifteen fields, each ended by "$") and the login frame built from it.
//
// The line carries the credential and the proxy password: nothing here logs or reports field
// contents; a failure names only the field.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <variant>

#include "wire/msg_frame.h"

namespace morvast {

inline constexpr int kCommandLineFields = 15;

// The caption of the lobby's window outside custom-lobby mode.
QString DefaultLobbyCaption();

struct CommandLine {
  QString LoginName;               // 1: account name
  QString LoginTicket;             // 2: credential issued by the lobby
  QString ServerHost;              // 3
  std::uint16_t ServerPort = 0;    // 4: 1..65535
  QString RoomName;                // 5
  std::int16_t ProxyType = 0;      // 6: 0 direct, 5 SOCKS5, other values connect nowhere
  QString ProxyHost;               // 7
  std::int32_t ProxyPort = 0;      // 8: 1..65535 with SOCKS5, else -32768..65535
  QString ProxyUser;               // 9: at most 255 characters
  QString ProxyPass;               // 10: at most 255 characters
  std::int16_t customLobbyOn = 0;  // 11: -1 when the field reads as the number 1
  QString lobbyCaption;            // 12 in custom-lobby mode, else DefaultLobbyCaption()
  QString GameCaption;             // 13
  std::int16_t Prop_swicth = 0;    // 14
  std::int16_t Prop_InitArg = 0;   // 15
};

enum class CommandLineFault {
  NotFromLobby,        // the line is empty: "本游戏需从游戏大厅中启动！"
  MissingFinalDollar,  // the others fail start-up: "游戏启动失败！"
  TooFewFields,
  NotANumber,
  OutOfRange,
  TooLong,
  NotSingleByte,  // a character of the name or credential is not one byte (ASCII)
};

struct CommandLineFailure {
  CommandLineFault fault;
  int field = 0;  // 1..15, or 0 when the fault concerns the whole line
  bool operator==(const CommandLineFailure&) const = default;
};

using ParsedCommandLine = std::variant<CommandLine, CommandLineFailure>;

// "the lobby's command line: field 1 (account) holds a character that is not single-byte": the
// fault and the field's name, never its contents.
std::string CommandLineFailureText(const CommandLineFailure& failure);

// Reads the whole text: blanks around it are removed; it must be non-empty and end with "$"; the
// first fifteen "$" end the fields and the text after the fifteenth is ignored. Number fields may
// not be empty; a fraction is rounded half to even.
ParsedCommandLine ParseCommandLine(const QString& text);

// The lobby's caption from a line that may fail to parse later: field 12 when at least twelve
// fields are there and field 11 reads as 1, else DefaultLobbyCaption().
QString LobbyCaptionOf(const QString& text);

// The login frame, built once at start-up; sent straight on the socket, and turned into the
// reconnect frame in place after a lost link.
extern MsgFrame loginBuf;

// Byte 3 = 18, byte 14 = 1, the account name at 16..31 (at most 16 bytes: a longer name never
// reaches the credential's bytes), the credential at 32..271, one byte per character; all else 0.
MsgFrame LoginFrame(const QString& account, const QString& credential);

}  // namespace morvast
