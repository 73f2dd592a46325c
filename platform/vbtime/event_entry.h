// Entry points from the event loop (timers, mouse, keys) and the nested loop of the waits.
// Every handler runs through vb::Guarded. The orderly end that tests observe (vb::ProgramEnded)
// must not cross Qt's event loop: it is held, every nested wait loop is left, and the wait that
// ran the loop throws it again once the loop has returned.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/vb/end_program.h"

namespace vbtime {

// Runs a handler from the event loop. A vb::ProgramEnded is held (see TakeProgramEnded).
void RunEventHandler(const char* where, const std::function<void()>& handler);

// Processes events (every handler may run) until TickCount() has passed `deadline` by more than 0,
// or the program ended (then throws the held vb::ProgramEnded).
void ProcessEventsUntil(std::int64_t deadline);

// The end held from a handler, if any (cleared by the call).
std::optional<vb::ProgramEnded> TakeProgramEnded();
// Throws the held end, if any.
void ThrowIfProgramEnded();

}  // namespace vbtime
