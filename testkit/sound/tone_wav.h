// Writing small PCM WAV files (16-bit mono): tones for the sound pack and test fixtures.
#pragma once

#include <QString>
#include <vector>

namespace testkit {

struct Tone {
  double hertz;  // 0 for silence
  int milliseconds;
};

// Writes the tones one after another at 22050 Hz, each faded in and out; false when the file cannot
// be written.
bool WriteToneWav(const QString& path, const std::vector<Tone>& tones);

}  // namespace testkit
