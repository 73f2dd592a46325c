#include "platform/vb/guard.h"

#include <cstdio>
#include <new>

namespace vb {
namespace {

// The VB error number of an escaped exception: its own for a run-time error, 7 for memory, else 0.
int ErrorNumberOf(const std::exception* error) {
  if (const auto* runtime = dynamic_cast<const RuntimeError*>(error)) return runtime->code();
  if (dynamic_cast<const std::bad_alloc*>(error) != nullptr) {
    return static_cast<int>(ErrorNumber::OutOfMemory);
  }
  return 0;
}

}  // namespace

void ReportUnhandled(const char* where, const std::exception* error) {
  std::fprintf(stderr, "morvast: unhandled run-time error %d in %s\n", ErrorNumberOf(error),
               where != nullptr ? where : "?");
  std::fflush(stderr);
  EndProgram(ExitCode::UnhandledError);
}

}  // namespace vb
