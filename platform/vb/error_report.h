// The one line every error exit writes to stderr, so that a player's report can be read: the exit
// code, the run-time error's number and its VB name, the handler, job or entry point it came from,
// and the command being dispatched. Never the error's own text, which may carry frame or account
// data, and never a frame.
#pragma once

#include <exception>
#include <string>

#include "platform/vb/exit_code.h"

namespace vb {

// Names the command being dispatched for the object's span ("command 17 (ScoreSheet)"): its
// number and name only. A nested note names its own command; the outer one comes back at its end.
class DispatchNote {
 public:
  explicit DispatchNote(std::string command);
  ~DispatchNote();
  DispatchNote(const DispatchNote&) = delete;
  DispatchNote& operator=(const DispatchNote&) = delete;

 private:
  std::string outer_;
};

// "morvast: exit 7: run-time error 9 (subscript out of range) in HandleSettle, dispatching command
// 9 (Settle)" ("no command being dispatched" outside a dispatch), flushed at once. `origin` names
// where the error was caught.
void WriteErrorExitLine(ExitCode code, const char* origin, const std::exception* error);

// "morvast: exit 4: <reason>" for an exit that is no run-time error, flushed at once. The reason
// names what failed, never a value that may carry account data.
void WriteExitLine(ExitCode code, const std::string& reason);

}  // namespace vb
