// The sound device on SDL2_mixer (SDL's audio subsystem only): mixer channel n is device channel n.
#pragma once

#include <QHash>

#include "platform/sound/device.h"

struct Mix_Chunk;

namespace sound {

// SDL_mixer's channel volume 0..128 for a volume in hundredths of a decibel (0 = 128; clamped to
// -10000..0).
int MixerVolume(int hundredthsOfDecibel);

class SdlDevice final : public Device {
 public:
  SdlDevice() = default;
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  // A failure writes one line to stderr with SDL's reason; ALSA's own lines are kept quiet.
  bool Open() override;
  bool Load(const QString& path) override;
  bool Play(int channel, const QString& path, bool looping) override;
  bool Stop(int channel) override;
  bool SetVolume(int channel, int hundredthsOfDecibel) override;
  void Close() override;

  // Whether the channel is playing (for tests against SDL's dummy driver).
  bool IsPlaying(int channel) const;

 private:
  bool open_ = false;
  QHash<QString, Mix_Chunk*> chunks_;
};

}  // namespace sound
