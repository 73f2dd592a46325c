/*
 * Checks a player's voice codes and joins them into a clip name.
 */
#include "wire/voice_clip_names.h"

#include <algorithm>

namespace morvast {

bool IsVoiceCode(const QString& code) {
  return std::all_of(code.begin(), code.end(), [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  });
}

QString VoiceClipName(const UserInfo& player, const QString& clip) {
  if (!IsVoiceCode(player.Dialect) || !IsVoiceCode(player.VoiceSet)) return QString();
  // Dialect "27", VoiceSet "10", Sex 1, VoiceDigit 3 and clip "12.wav" give "v27101312.wav".
  return QStringLiteral("v") + player.Dialect + player.VoiceSet + QString::number(player.Sex) +
         QString::number(player.VoiceDigit) + clip;
}

}  // namespace morvast
