/*
 * Plays WAV files through SDL_mixer, with decoded chunks cached by path. Open must succeed before
 * Load, and Load before Play; the open flag guards each of these steps. Close frees the cache, so
 * files must be loaded again after reopening.
 */
#include "platform/sound/sdl_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

bool ValidChannel(int channel) { return channel >= 0 && channel < kChannels; }

}  // namespace

// 2000 units are a factor of ten in amplitude: -2000 gives 0.1 * 128 = 12.8, rounded to 13, and
// -10000 rounds to 0.
int MixerVolume(int hundredthsOfDecibel) {
  const int clamped = std::clamp(hundredthsOfDecibel, -10000, 0);
  const double linear = std::pow(10.0, clamped / 2000.0);
  return static_cast<int>(std::lround(linear * MIX_MAX_VOLUME));
}

SdlDevice::~SdlDevice() { Close(); }

bool SdlDevice::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Balances the successful init, as SDL counts subsystem users.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Creates channels 0 to 4, the range ValidChannel accepts.
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

bool SdlDevice::Load(const QString& path) {
  if (!open_) return false;
  if (chunks_.contains(path)) return true;
  Mix_Chunk* chunk = Mix_LoadWAV(path.toLocal8Bit().constData());
  if (!chunk) return false;
  chunks_.insert(path, chunk);
  return true;
}

bool SdlDevice::Play(int channel, const QString& path, bool looping) {
  Mix_Chunk* chunk = chunks_.value(path, nullptr);
  if (!open_ || !ValidChannel(channel) || !chunk) return false;
  Mix_HaltChannel(channel);
  // A mixer channel keeps its volume between sounds, so SetVolume has to come after Play to have
  // effect.
  Mix_Volume(channel, MIX_MAX_VOLUME);
  return Mix_PlayChannel(channel, chunk, looping ? -1 : 0) == channel;
}

bool SdlDevice::Stop(int channel) {
  if (!open_ || !ValidChannel(channel)) return false;
  Mix_HaltChannel(channel);
  return true;
}

bool SdlDevice::SetVolume(int channel, int hundredthsOfDecibel) {
  if (!open_ || !ValidChannel(channel)) return false;
  Mix_Volume(channel, MixerVolume(hundredthsOfDecibel));
  return true;
}

void SdlDevice::Close() {
  if (!open_) return;
  // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : std::as_const(chunks_)) Mix_FreeChunk(chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

bool SdlDevice::IsPlaying(int channel) const {
  return open_ && ValidChannel(channel) && Mix_Playing(channel) != 0;
}

}  // namespace sound
