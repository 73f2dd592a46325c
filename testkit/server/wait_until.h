// Runs the event loop until a condition holds or a time-out passes (the fakes and the code under
// test run meanwhile).
#pragma once

#include <functional>

namespace testkit {

// True when `condition` held before `timeoutMs` milliseconds had passed.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);

// As WaitUntil, without pausing between the event loop's runs: for peers in the same process, whose
// events are ready at once (the fuzz targets).
bool SpinUntil(const std::function<bool()>& condition, int timeoutMs);

// Runs the event loop for `ms` milliseconds.
void RunEventsFor(int ms);

}  // namespace testkit
