#include "platform/vb/end_program.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

namespace vb {
namespace {

// Flushes what the program has written and leaves at once: no static destructors run, so ending
// from inside a nested event loop cannot meet a half-destroyed Qt application.
[[noreturn]] void ExitProcess(ExitCode code) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(static_cast<int>(code));
}

struct EndState {
  std::vector<std::function<void()>> steps;
  bool ending = false;
  Terminator terminator;
};

EndState& State() {
  static EndState state;
  return state;
}

// Each step is taken off the list before it runs, so a step that ends the program again cannot run
// any step a second time.
void RunShutdownSteps() {
  auto& steps = State().steps;
  while (!steps.empty()) {
    std::function<void()> step = std::move(steps.back());
    steps.pop_back();
    try {
      if (step) step();
    } catch (...) {
    }
  }
}

}  // namespace

void AddShutdownStep(std::function<void()> step) { State().steps.push_back(std::move(step)); }

void EndProgram(ExitCode code) {
  EndState& state = State();
  if (!state.ending) {
    state.ending = true;
    RunShutdownSteps();
  }
  if (state.terminator) state.terminator(code);
  // A terminator that returns does not keep the program alive.
  ExitProcess(code);
}

void SetTerminator(Terminator terminator) { State().terminator = std::move(terminator); }

void ResetEndProgramForTests() {
  State().steps.clear();
  State().ending = false;
}

}  // namespace vb
