#include "ground/sound.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

namespace morvast {

vb::VbArray<QString, 0, 100> SoundFile;
QString voicePath;
int16_t SoundOn = -1;
int16_t MusicOn = -1;
int16_t SystemSoundOn = -1;

namespace {

constexpr int kEffectChannel = 0;
constexpr int kVoiceVolume = -800;

sound::Device* soundDevice = nullptr;
bool effectBuffer = false;  // the shared channel holds a sound

// A path inside the voice folder is a clip name built from server data: it is accepted only as one
// name of ASCII letters and digits ending in ".wav", and found in the folder without regard to
// case. Other paths are used as given. Empty: nothing may be played.
std::optional<QString> ResolveClip(const QString& path) {
  if (voicePath.isEmpty() || !path.startsWith(voicePath)) return path;
  const QString found = FindVoiceClip(path);
  if (found.isEmpty()) return std::nullopt;
  return found;
}

// Loads and plays the clip on a channel; false when nothing plays.
bool LoadAndPlay(int channel, const QString& fileName, bool looping) {
  const std::optional<QString> path = ResolveClip(fileName);
  if (!path || !soundDevice->Load(*path)) return false;
  if (!soundDevice->Play(channel, *path, looping)) return false;
  channelSounds(channel) = {*path, looping};
  return true;
}

bool StopChannel(int channel) {
  channelSounds(channel) = {};
  return soundDevice->Stop(channel);
}

}  // namespace

QString FindVoiceClip(const QString& path) {
  if (voicePath.isEmpty() || !path.startsWith(voicePath)) return QString();
  static const QRegularExpression clipName(QStringLiteral("^[A-Za-z0-9]+\\.wav$"),
                                           QRegularExpression::CaseInsensitiveOption);
  const QString name = path.mid(voicePath.size());
  if (!clipName.match(name).hasMatch()) return QString();
  if (QFileInfo(path).isFile()) return path;
  const QStringList entries = QDir(voicePath).entryList(QDir::Files, QDir::Name);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return voicePath + entry;
  return QString();
}

void InitSoundPath(const QString& appPath) {
  const QString music = appPath + QStringLiteral("/../common/music/");
  const char* files[] = {"majiang.wav", "dapai.wav", "qupai.wav",
                         "xipai.wav",   "zhise.wav", "tishi.wav"};
  for (long i = 1; i <= 6; ++i) SoundFile(i) = music + QLatin1String(files[i - 1]);
  voicePath = appPath + QStringLiteral("/../common/morvast/");
}

void InitSound(sound::Device& device) {
  soundDevice = &device;
  effectBuffer = false;
  if (!device.Open()) SoundOn = 0;
}

void ReleaseSound() {
  if (!soundDevice) return;
  for (int channel = 0; channel < sound::kChannels; ++channel) StopChannel(channel);
  soundDevice->Close();
  soundDevice = nullptr;
  effectBuffer = false;
}

QString lastSoundPath;
vb::VbArray<ChannelSound, 0, sound::kChannels - 1> channelSounds;

void PlaySound(const QString& fileName, int16_t looping, int16_t /*unused*/) {
  lastSoundPath = fileName;
  if (!soundDevice) return;
  if (effectBuffer) {
    effectBuffer = false;
    if (!StopChannel(kEffectChannel)) {
      SoundOn = 0;
      return;
    }
  }
  effectBuffer = LoadAndPlay(kEffectChannel, fileName, looping != 0);
}

void PlayEffect(long index) {
  constexpr int kFullVolume = 3000;
  if (SoundOn != -1) return;
  PlaySound(SoundFile(index), 0);
  SetSoundVolume(kFullVolume);
}

void StopSound() {
  if (!soundDevice || !effectBuffer) return;
  if (!StopChannel(kEffectChannel)) SoundOn = 0;
}

void SetSoundVolume(int v) {
  if (v < 0 || v > 3000 || !soundDevice || !effectBuffer) return;
  if (!soundDevice->SetVolume(kEffectChannel, v - 3000)) SoundOn = 0;
}

void PlayVoice(const QString& fileName, int seat) {
  if (seat < 0 || seat > 3 || !soundDevice) return;
  const int channel = seat + 1;
  StopChannel(channel);
  if (LoadAndPlay(channel, fileName, false)) soundDevice->SetVolume(channel, kVoiceVolume);
}

}  // namespace morvast
