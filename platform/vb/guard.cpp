/*
 * Writes the error line before EndProgram, since no code after that call runs.
 */
#include "platform/vb/guard.h"

#include "platform/vb/error_report.h"

namespace vb {

void ReportUnhandled(const char* where, const std::exception* error) {
  WriteErrorExitLine(ExitCode::UnhandledError, where, error);
  EndProgram(ExitCode::UnhandledError);
}

}  // namespace vb
