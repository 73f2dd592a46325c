/*
 * Logs each device call before deciding its outcome, so refused calls show up in the log as well.
 * Load collects the paths that Play requires, and Play, Stop, SetVolume and Close change the
 * channel array that Playing reads.
 */
#include "testkit/sound/recording_device.h"

#include <QFileInfo>
#include <algorithm>

namespace testkit {

bool RecordingDevice::Open() {
  calls_.push_back({SoundCall::Kind::Open});
  return !failOpen;
}

bool RecordingDevice::Load(const QString& path) {
  calls_.push_back({SoundCall::Kind::Load, -1, path});
  if (!QFileInfo(path).isFile()) return false;
  if (std::find(loaded_.begin(), loaded_.end(), path) == loaded_.end()) loaded_.push_back(path);
  return true;
}

bool RecordingDevice::Play(int channel, const QString& path, bool looping) {
  calls_.push_back({SoundCall::Kind::Play, channel, path, looping});
  const bool loaded = std::find(loaded_.begin(), loaded_.end(), path) != loaded_.end();
  if (failDevice || !Channel(channel) || !loaded) return false;
  // The new sound replaces whatever the channel held and starts at volume 0, so a volume set for
  // the earlier sound does not carry over.
  channels_[channel] = ChannelSound{path, looping, 0};
  return true;
}

bool RecordingDevice::Stop(int channel) {
  calls_.push_back({SoundCall::Kind::Stop, channel});
  if (failDevice || !Channel(channel)) return false;
  channels_[channel].reset();
  return true;
}

bool RecordingDevice::SetVolume(int channel, int hundredthsOfDecibel) {
  calls_.push_back({SoundCall::Kind::Volume, channel, QString(), false, hundredthsOfDecibel});
  if (failDevice || !Channel(channel)) return false;
  // On a silent channel the call succeeds but the volume is not kept.
  if (channels_[channel]) channels_[channel]->volume = hundredthsOfDecibel;
  return true;
}

void RecordingDevice::Close() {
  calls_.push_back({SoundCall::Kind::Close});
  // The loaded paths stay listed.
  channels_.fill(std::nullopt);
}

std::optional<ChannelSound> RecordingDevice::Playing(int channel) const {
  return Channel(channel) ? channels_[channel] : std::nullopt;
}

}  // namespace testkit
