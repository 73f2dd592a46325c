// The sound in the state dump.
#pragma once

namespace morvast {

// Registers the "sound" member: the last path asked of PlaySound and {file, loop} per channel.
void AddSoundToStateDump();

}  // namespace morvast
