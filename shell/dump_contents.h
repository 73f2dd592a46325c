// What the state dump shows, registered in one place: "session" (login, session and hand flags) and
// "tick" (the main tick's run counters, gates and timers). None of it holds a secret.
#pragma once

namespace morvast {

void AddStateDumpContents();

}  // namespace morvast
