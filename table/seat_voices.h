// The seats' voices: the voice sets given at each new line-up, and the files of the players' clips
// in the voice folder and their playing.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/vb/vb_array.h"

namespace morvast {

// By voice set 0..3 ("10", "20", "30", "40"): -1 once the current line-up gave it to a male,
// respectively female, player.
extern vb::VbArray<std::int16_t, 0, 3> manVoiceUsed;
extern vb::VbArray<std::int16_t, 0, 3> womanVoiceUsed;

// For positions 0..3 in turn: a player of Sex 1 or 0 (an empty position counts as female) gets
// Dialect "27" and a voice set drawn at random among those his sex has not been given yet (the
// drawn one when none is left); any other Sex keeps the frame's codes. Every position's VoiceDigit
// becomes 3, or 2 for Sex 0. The generator is seeded from the clock first (vb::Randomize).
void AssignVoices();

// voicePath & the clip's name (wire/voice_clip_names.h): the file of one of the player's clips;
// `clip` is the clip's own name ("12.wav"). Empty, so that nothing plays, when the name is. The
// sound layer finds the file without regard to case.
QString VoiceClip(std::int16_t pos, const QString& clip);

// While SoundOn: the player's clip once on the shared channel (PlaySound, cutting the sound before
// it), then full volume.
void PlaySeatClip(std::int16_t pos, const QString& clip);

}  // namespace morvast
