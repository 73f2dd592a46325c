// The error exits' note of the command being dispatched or read (platform/vb/error_report.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/vb/error_report.h"

namespace morvast {

// "command 17 (ScoreSheet)"; "command 237" for a number outside the command list.
std::string CommandNoteText(std::int16_t cmd);

// Names the command for the object's span.
class CommandNote {
 public:
  explicit CommandNote(std::int16_t cmd) : note_(CommandNoteText(cmd)) {}

 private:
  vb::DispatchNote note_;
};

}  // namespace morvast
