/*
 * Computes all samples in memory first, because both size fields of the RIFF header depend on
 * their number, then writes header and samples in little-endian order.
 */
#include "testkit/sound/tone_wav.h"

#include <QDataStream>
#include <QFile>
#include <cmath>
#include <numbers>

namespace testkit {
namespace {

constexpr int kRate = 22050;

std::vector<int16_t> Samples(const std::vector<Tone>& tones) {
  std::vector<int16_t> samples;
  for (const Tone& tone : tones) {
    // Rounds down: 33 ms gives 727 samples. The product must fit an int, which limits one tone to
    // about 97 seconds.
    const int count = kRate * tone.milliseconds / 1000;
    // 220 samples (about 10 ms), or a quarter of a short tone, so the two fades cannot overlap.
    const int fade = std::min(count / 4, kRate / 100);
    for (int i = 0; i < count; ++i) {
      double envelope = 1.0;
      if (fade > 0 && i < fade) envelope = static_cast<double>(i) / fade;
      if (fade > 0 && count - i < fade) envelope = static_cast<double>(count - i) / fade;
      const double value =
          tone.hertz > 0 ? std::sin(2 * std::numbers::pi * tone.hertz * i / kRate) : 0.0;
      samples.push_back(static_cast<int16_t>(std::lround(value * envelope * 12000)));
    }
  }
  return samples;
}

}  // namespace

bool WriteToneWav(const QString& path, const std::vector<Tone>& tones) {
  const std::vector<int16_t> samples = Samples(tones);
  const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QDataStream out(&file);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  // The 36 header bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
  // chunk's head.
  out << quint32(36 + dataBytes);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(kRate * 2)
      << quint16(2) << quint16(16);
  out.writeRawData("data", 4);
  out << dataBytes;
  for (int16_t sample : samples) out << sample;
  return out.status() == QDataStream::Ok && file.error() == QFile::NoError;
}

}  // namespace testkit
