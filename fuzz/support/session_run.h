// What a fuzz target that plays every input at one test-kit session keeps for the whole process.
#pragma once

#include <functional>

#include "fuzz/support/check.h"
#include "fuzz/support/fuzz_application.h"
#include "testkit/session/clean_state.h"
#include "testkit/session/session.h"

namespace morvast::fuzz {

// The session, and the check that the reset before each input leaves the client as the first
// input found it.
struct SessionRun {
  testing::Session session;
  testing::CleanState clean{64};

  // The state dump compared with the first input's, on the first input and every 64th after it;
  // returns whether it was compared.
  bool CheckClean() {
    const bool due = clean.Due();
    if (due) MORVAST_FUZZ_CHECK(clean.Same());
    return due;
  }
};

// A target's Run (a SessionRun): the application started, `beforeSession` run (what must come
// before the session's set-up; may be empty), then the Run made and handed to `setUp`. It lives as
// long as the process; a target keeps it in a static.
template <typename Run>
Run& MakeSessionRun(const std::function<void()>& beforeSession,
                    const std::function<void(Run*)>& setUp) {
  StartApplication();
  if (beforeSession) beforeSession();
  auto* run = new Run;
  setUp(run);
  return *run;
}

}  // namespace morvast::fuzz
