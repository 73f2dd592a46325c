// The names of a player's voice clips, built from the voice codes of the player's record.
#pragma once

#include <QString>

#include "wire/player_records.h"

namespace morvast {

// Whether the text holds ASCII letters and digits only (true for the empty text): a piece of a clip
// name that stays in the voice folder.
bool IsVoiceCode(const QString& code);

// "v" & Dialect & VoiceSet & Sex & VoiceDigit & clip: the name of one of the player's clips in the
// voice folder; `clip` is the clip's own name ("12.wav"). Empty unless Dialect and VoiceSet are
// ASCII letters and digits only.
QString VoiceClipName(const UserInfo& player, const QString& clip);

}  // namespace morvast
