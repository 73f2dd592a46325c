// A fuzz target's own finding: a property that must hold for every input. When it fails, the
// condition and its place are written and the process aborts, which the fuzzer reports as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>

#define MORVAST_FUZZ_CHECK(condition)                                                    \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
