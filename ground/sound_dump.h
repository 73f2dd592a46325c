// The sound in the state dump.
#pragma once

namespace morvast {

// Registers the "sound" member: the last path asked of PlaySound, {file, loop} per channel and the
// three switches MusicOn, SystemSoundOn and SoundOn.
void AddSoundToStateDump();

}  // namespace morvast
