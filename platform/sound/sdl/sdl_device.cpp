#include "platform/sound/sdl/sdl_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sound {
namespace {

bool ValidChannel(int channel) { return channel >= 0 && channel < kChannels; }

bool IsRegular(const struct stat& info) { return S_ISREG(info.st_mode); }

// A stream on the file when it is a regular file, else null. A FIFO, a directory or a device is
// never read: the path is checked before the open (opening some devices acts on them), the open
// does not block (a FIFO would wait for a writer), and the open descriptor is checked again.
SDL_RWops* OpenRegularFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (::stat(name.constData(), &info) != 0 || !IsRegular(info)) return nullptr;
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  FILE* file = nullptr;
  if (::fstat(fd, &info) == 0 && IsRegular(info) && ::fcntl(fd, F_SETFL, 0) == 0)
    file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
  if (!stream) std::fclose(file);
  return stream;
}

// ALSA's library writes each step of a failed configuration to stderr by itself (eight lines when
// there is no sound card); while the device opens, its error handler writes nothing, and the
// failure is reported once, by Open. The library is opened here by its name, as SDL opens it, and
// stays loaded; without ALSA there is nothing to quiet.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

AlsaSetErrorHandler AlsaErrorHandlerSetter() {
  static void* const alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  return alsa ? reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))
              : nullptr;
}

// Quiets ALSA's own error output for the object's span; null restores ALSA's default handler.
class QuietAlsa {
 public:
  QuietAlsa() : set_(AlsaErrorHandlerSetter()) {
    if (set_) set_(IgnoreAlsaError);
  }
  ~QuietAlsa() {
    if (set_) set_(nullptr);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  AlsaSetErrorHandler set_;
};

// SDL's reason in the device's one line; the table then runs silent.
void ReportNoDevice() {
  std::fprintf(stderr, "morvast: no sound device (%s); sound is off\n", SDL_GetError());
  std::fflush(stderr);
}

}  // namespace

int MixerVolume(int hundredthsOfDecibel) {
  const int clamped = std::clamp(hundredthsOfDecibel, -10000, 0);
  const double linear = std::pow(10.0, clamped / 2000.0);
  return static_cast<int>(std::lround(linear * MIX_MAX_VOLUME));
}

SdlDevice::~SdlDevice() { Close(); }

bool SdlDevice::Open() {
  if (open_) return true;
  // SDL would otherwise take SIGINT and SIGTERM for its event queue, which nobody reads here.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReportNoDevice();
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    ReportNoDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

bool SdlDevice::Load(const QString& path) {
  if (!open_) return false;
  if (chunks_.contains(path)) return true;
  SDL_RWops* stream = OpenRegularFile(path);
  if (!stream) return false;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
  if (!chunk) return false;
  chunks_.insert(path, chunk);
  return true;
}

bool SdlDevice::Play(int channel, const QString& path, bool looping) {
  Mix_Chunk* chunk = chunks_.value(path, nullptr);
  if (!open_ || !ValidChannel(channel) || !chunk) return false;
  Mix_HaltChannel(channel);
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
