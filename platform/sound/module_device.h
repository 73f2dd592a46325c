// The program's sound device: the device of the sound module (SDL2_mixer). The module is loaded,
// and its device opened, when the event loop next runs after the first Open(), so that the start-up
// that asks for the sound never waits for the sound library (not on another thread either: loading
// holds the dynamic loader's lock, which Qt keeps taking meanwhile). The calls made before are kept
// and then made in order; they report success. GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sound/device.h"

namespace sound {

class ModuleDevice final : public Device {
 public:
  // The program's sound module, <program folder>/modules/sdl_sound.so.
  static QString ProgramModule();

  // `openFailed` runs, from the event loop, when an Open() that returned true ends without a
  // device: the module cannot be loaded or its device cannot open. The device is then closed.
  ModuleDevice(QString modulePath, std::function<void()> openFailed);
  ~ModuleDevice() override;
  ModuleDevice(const ModuleDevice&) = delete;
  ModuleDevice& operator=(const ModuleDevice&) = delete;

  // False at once when the module is not a file; otherwise true, and the opening follows.
  bool Open() override;
  bool Load(const QString& path) override;
  bool Play(int channel, const QString& path, bool looping) override;
  bool Stop(int channel) override;
  bool SetVolume(int channel, int hundredthsOfDecibel) override;
  // Also drops an opening still to come, and the calls kept for it.
  void Close() override;

 private:
  enum class State { Closed, Opening, Open };
  using Call = std::function<bool(Device&)>;

  // Made on the open device, kept while it opens, refused while closed.
  bool Forward(Call call);
  void FinishOpening();

  QString modulePath_;
  std::function<void()> openFailed_;
  State state_ = State::Closed;
  std::vector<Call> kept_;
  std::unique_ptr<Device> device_;    // made by the module on the first opening
  std::unique_ptr<QObject> opening_;  // the context of the opening to come
};

}  // namespace sound
