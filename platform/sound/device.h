// The sound device: numbered channels that each hold one sound at a time (DirectSound's buffers).
// Channel 0 is the shared buffer of the common sounds, channels 1..4 the seats' voices.
// One thread (the GUI thread); every call returns at once and the sound plays on.
#pragma once

#include <QString>

namespace sound {

inline constexpr int kChannels = 5;

class Device {
 public:
  virtual ~Device() = default;

  // Opens the default output; false when there is none (the table then runs silent).
  virtual bool Open() = 0;
  // Decodes the WAV file (cached by path); false when it is not a regular file (a FIFO, a directory
  // or a device is never read) or cannot be read or decoded.
  virtual bool Load(const QString& path) = 0;
  // Plays a loaded file on the channel at full volume, cutting what the channel played; looped or
  // once. False when the device fails or the file was not loaded.
  virtual bool Play(int channel, const QString& path, bool looping) = 0;
  // Stops the channel and rewinds it; false when the device fails.
  virtual bool Stop(int channel) = 0;
  // Volume in hundredths of a decibel, 0 = full, -10000 = silent; false when the device fails.
  virtual bool SetVolume(int channel, int hundredthsOfDecibel) = 0;
  // Closes the output and frees every decoded file.
  virtual void Close() = 0;
};

}  // namespace sound
