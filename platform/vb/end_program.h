// Ending the program in an orderly way from anywhere, also from inside a nested wait.
#pragma once

#include <functional>

#include "platform/vb/exit_code.h"

namespace vb {

// A shutdown step (stop the sound, close the socket, release the plug-in ...). Steps run once, the
// last registered first, when the program ends; a step that throws is passed over.
void AddShutdownStep(std::function<void()> step);

// Runs the shutdown steps, then ends the process with the code through the installed terminator.
// A second call while ending does nothing more than the terminator.
[[noreturn]] void EndProgram(ExitCode code);

// Tests install a terminator that records the code and throws ProgramEnded instead of exiting.
struct ProgramEnded {
  ExitCode code;
};
using Terminator = std::function<void(ExitCode)>;
void SetTerminator(Terminator terminator);
// Clears the steps and the ending state (for tests that end the program more than once).
void ResetEndProgramForTests();

}  // namespace vb
