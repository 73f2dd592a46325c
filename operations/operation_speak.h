// What an announced operation says: another seat's speech bubble with the word picture of the
// operation and its voice, and the win voice of any seat.
#pragma once

#include <QString>
#include <cstdint>

#include "operations/announced_tiles.h"

namespace morvast {

// Places the bubble Speak(rel - 1) of another seat (rel 1..3) by its avatar, the word picture
// Words inside it, and shows both in front. No handling of its own: failures reach the caller.
void PlaceBubble(std::uint8_t rel);

// The rest of another seat's announcement, each statement passed over when it fails: the discard
// sound and the operation's voice (while SoundOn), the word picture, and the bubble timer
// (speakOn, speakTick, speakIndex; the other bubbles hidden at once).
void SpeakOperation(std::uint8_t rel, std::int16_t op, const AnnouncedTiles& tiles);

// The own seat's win voice, while SoundOn.
void PlayOwnWinVoice();

// The clip pattern of the last win announced: huPattern(0..3) as upper-case hexadecimal pairs,
// with the seven patterns that have no clip of their own replaced.
QString WinPattern();

// The file of the win voice of the player at `pos`: the pattern's clip as found in the voice folder
// without regard to case, else the player's "09.wav".
QString WinVoice(std::uint8_t pos);

}  // namespace morvast
