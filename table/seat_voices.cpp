#include "table/seat_voices.h"

#include <algorithm>

#include "ground/sound.h"
#include "platform/vb/rnd.h"
#include "wire/player_records.h"
#include "wire/voice_clip_names.h"

namespace morvast {

vb::VbArray<std::int16_t, 0, 3> manVoiceUsed;
vb::VbArray<std::int16_t, 0, 3> womanVoiceUsed;

namespace {

constexpr long kVoiceSets = 4;
constexpr int kFullVolume = 3000;

// A set drawn at random; when the sex has it already, the first it has not (the drawn one when
// none is left). The set is marked given.
long DrawVoiceSet(vb::VbArray<std::int16_t, 0, 3>& used) {
  long set = static_cast<long>(vb::Rnd() * kVoiceSets);
  if (used(set) == -1) {
    const auto free = std::find(used.begin(), used.end(), 0);
    if (free != used.end()) set = free - used.begin();
  }
  used(set) = -1;
  return set;
}

}  // namespace

void AssignVoices() {
  manVoiceUsed.Fill(0);
  womanVoiceUsed.Fill(0);
  vb::Randomize();
  for (UserInfo& player : players) {
    if (player.Sex == 0 || player.Sex == 1) {
      const long set = DrawVoiceSet(player.Sex == 1 ? manVoiceUsed : womanVoiceUsed);
      player.Dialect = QStringLiteral("27");
      player.VoiceSet = QString::number(10 * (set + 1));
    }
    player.VoiceDigit = player.Sex != 0 ? 3 : 2;
  }
}

QString VoiceClip(std::int16_t pos, const QString& clip) {
  const QString name = VoiceClipName(players(pos), clip);
  if (name.isEmpty()) return QString();
  return voicePath + name;
}

void PlaySeatClip(std::int16_t pos, const QString& clip) {
  if (SoundOn == 0) return;
  PlaySound(VoiceClip(pos, clip), 0);
  SetSoundVolume(kFullVolume);
}

}  // namespace morvast
