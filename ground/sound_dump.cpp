// The sound in the state dump.
#include "ground/sound_dump.h"

#include <QJsonArray>
#include <QJsonObject>

#include "ground/sound.h"
#include "ground/state_dump.h"

namespace morvast {

namespace {

QJsonValue SoundState() {
  QJsonArray channels;
  // Channels are listed in order, empty ones too, so the place in the array is the channel number.
  for (const ChannelSound& channel : channelSounds)
    channels.append(QJsonObject{{"file", channel.file}, {"loop", channel.loop}});
  return QJsonObject{{"lastPlaySound", lastSoundPath},
                     {"channels", channels},
                     {"MusicOn", MusicOn},
                     {"SystemSoundOn", SystemSoundOn},
                     {"SoundOn", SoundOn}};
}

}  // namespace

// Hands over the function, not its result, so each snapshot reads the sound state of that moment.
void AddSoundToStateDump() { AddStateContributor(QStringLiteral("sound"), SoundState); }

}  // namespace morvast
