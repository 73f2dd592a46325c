// A sound device for tests: plays nothing, records every call and keeps what each channel holds.
// A file loads when it exists on disk; Open and the device calls can be made to fail.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/sound/device.h"

namespace testkit {

struct SoundCall {
  enum class Kind { Open, Load, Play, Stop, Volume, Close };
  Kind kind;
  int channel = -1;
  QString path{};
  bool looping = false;
  int volume = 0;  // hundredths of a decibel, for Volume
  bool operator==(const SoundCall&) const = default;
};

struct ChannelSound {
  QString path{};
  bool looping = false;
  int volume = 0;
};

class RecordingDevice final : public sound::Device {
 public:
  bool failOpen = false;
  bool failDevice = false;  // Play, Stop and SetVolume report a device failure

  bool Open() override;
  bool Load(const QString& path) override;
  bool Play(int channel, const QString& path, bool looping) override;
  bool Stop(int channel) override;
  bool SetVolume(int channel, int hundredthsOfDecibel) override;
  void Close() override;

  const std::vector<SoundCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // What the channel plays now; empty when it is silent (stopped, cut or never used).
  std::optional<ChannelSound> Playing(int channel) const;

 private:
  bool Channel(int channel) const { return channel >= 0 && channel < sound::kChannels; }

  std::vector<SoundCall> calls_;
  std::vector<QString> loaded_;
  std::array<std::optional<ChannelSound>, sound::kChannels> channels_{};
};

}  // namespace testkit
