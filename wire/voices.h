// The players' voice clips: the voice sets given at each new line-up and the clip file names built
// from a player record's voice codes.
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

// Whether the text holds ASCII letters and digits only (true for the empty text): a piece of a clip
// name that stays in the voice folder.
bool IsVoiceCode(const QString& code);

// voicePath & "v" & Dialect & VoiceSet & Sex & VoiceDigit & clip: the file of one of the player's
// clips; `clip` is the clip's own name ("12.wav"). Empty, so that nothing plays, unless Dialect and
// VoiceSet are ASCII letters and digits only. The sound layer finds the file without regard to
// case.
QString VoiceClip(std::int16_t pos, const QString& clip);

// While SoundOn: the player's clip once on the shared channel (PlaySound, cutting the sound before
// it), then full volume.
void PlaySeatClip(std::int16_t pos, const QString& clip);

}  // namespace morvast
