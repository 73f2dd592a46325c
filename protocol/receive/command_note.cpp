/*
 * Builds the text that names a command; without a known name the number stands alone.
 */
#include "protocol/receive/command_note.h"

#include "wire/commands.h"

namespace morvast {

std::string CommandNoteText(std::int16_t cmd) {
  std::string text = "command " + std::to_string(cmd);
  const std::string name = CommandName(cmd);
  if (!name.empty()) text += " (" + name + ")";
  return text;
}

}  // namespace morvast
