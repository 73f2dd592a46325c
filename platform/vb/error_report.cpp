/*
 * Builds the single stderr line that explains why the process is ending. A DispatchNote keeps the
 * current command in one process-wide string for as long as it lives, and the error line reads
 * that string when it is written. The exception contributes just its number, which is then turned
 * into a fixed message. The line must therefore be written while the note is still in scope, or
 * the outer command, if there is one, is named instead.
 */
#include "platform/vb/error_report.h"

#include <cstdio>
#include <new>
#include <utility>

#include "platform/vb/runtime_error.h"

namespace vb {
namespace {

std::string& CurrentCommand() {
  static std::string command;
  return command;
}

// VB's own message for the numbers the program raises.
const char* ErrorName(int number) {
  switch (number) {
    case 5:
      return "invalid procedure call or argument";
    case 6:
      return "overflow";
    case 7:
      return "out of memory";
    case 9:
      return "subscript out of range";
    case 11:
      return "division by zero";
    case 13:
      return "type mismatch";
    case 53:
      return "file not found";
    case 424:
      return "object required";
    case 429:
      return "component can't create object";
    case 440:
      return "automation error";
    case 40006:
      return "wrong protocol or connection state";
    case 40020:
      return "invalid operation at current state";
    case 0:
      return "not a VB run-time error";
    default:
      return "application-defined error";
  }
}

// Its own number for a RuntimeError, 7 for memory, else 0.
int ErrorNumberOf(const std::exception* error) {
  // A null error is fine here: dynamic_cast of a null pointer gives null, so both tests fail and
  // the number is 0.
  if (const auto* runtime = dynamic_cast<const RuntimeError*>(error)) return runtime->code();
  if (dynamic_cast<const std::bad_alloc*>(error) != nullptr) {
    return static_cast<int>(ErrorNumber::OutOfMemory);
  }
  return 0;
}

}  // namespace

// The exchange installs the new command and keeps the previous one in outer_, so notes must end in
// the reverse order of their creation, as locals do.
DispatchNote::DispatchNote(std::string command)
    : outer_(std::exchange(CurrentCommand(), std::move(command))) {}

DispatchNote::~DispatchNote() { CurrentCommand() = std::move(outer_); }

void WriteErrorExitLine(ExitCode code, const char* origin, const std::exception* error) {
  const int number = ErrorNumberOf(error);
  const std::string& command = CurrentCommand();
  // The temporary string joined for the command lives until fprintf returns, so its c_str() stays
  // valid for the call.
  std::fprintf(
      stderr, "morvast: exit %d: run-time error %d (%s) in %s, %s\n", static_cast<int>(code),
      number, ErrorName(number), origin != nullptr ? origin : "?",
      command.empty() ? "no command being dispatched" : ("dispatching " + command).c_str());
  std::fflush(stderr);
}

void WriteExitLine(ExitCode code, const std::string& reason) {
  std::fprintf(stderr, "morvast: exit %d: %s\n", static_cast<int>(code), reason.c_str());
  std::fflush(stderr);
}

}  // namespace vb
