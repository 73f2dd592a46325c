// The guard every entry point from the event loop runs through (timer, socket, mouse, key, lobby
// message, plug-in poll): no C++ exception ever crosses Qt's event loop.
#pragma once

#include <exception>
#include <utility>

#include "platform/vb/end_program.h"
#include "platform/vb/runtime_error.h"

namespace vb {

// Reports an error that escaped every handler of its own and ends the program
// (ExitCode::UnhandledError). `where` names the entry point; the line is the error exits' one
// (platform/vb/error_report.h), nothing of the error's data. Returns only by the test terminator's
// ProgramEnded.
[[noreturn]] void ReportUnhandled(const char* where, const std::exception* error);

// Runs an event handler. A RuntimeError or other exception that no handler of its own caught ends
// the program through ReportUnhandled; ProgramEnded (tests) is let through to the test.
template <typename Handler>
void Guarded(const char* where, Handler&& handler) noexcept(false) {
  try {
    std::forward<Handler>(handler)();
  } catch (const ProgramEnded&) {
    throw;
  } catch (const std::exception& e) {
    ReportUnhandled(where, &e);
  } catch (...) {
    ReportUnhandled(where, nullptr);
  }
}

// "Errors are passed over" (VB's On Error Resume Next): each statement is a Step; a run-time error
// in it skips the rest of that statement only, and the next Step runs.
template <typename Statement>
void Step(Statement&& statement) {
  try {
    std::forward<Statement>(statement)();
  } catch (const ProgramEnded&) {
    throw;
  } catch (const std::exception&) {
  }
}

}  // namespace vb
