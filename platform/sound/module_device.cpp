/*
 * Stands in for a sound device whose module is loaded later, from the event loop. Open only
 * schedules FinishOpening; until that runs, Forward queues the other calls, and afterwards it
 * passes them straight to the real device. The state decides which: for Open, Load, Play in a row,
 * all three return true, then the load and the play run in that order.
 */
#include "platform/sound/module_device.h"

#include <QFileInfo>
#include <QTimer>

#include "platform/modules/program_module.h"
#include "platform/sound/device_maker.h"

namespace sound {

QString ModuleDevice::ProgramModule() {
  return modules::ProgramModulePath(QStringLiteral("sdl_sound"));
}

ModuleDevice::ModuleDevice(QString modulePath, std::function<void()> openFailed)
    : modulePath_(std::move(modulePath)), openFailed_(std::move(openFailed)) {}

ModuleDevice::~ModuleDevice() = default;

bool ModuleDevice::Open() {
  if (state_ != State::Closed) return true;
  if (!QFileInfo(modulePath_).isFile()) return false;
  state_ = State::Opening;
  opening_ = std::make_unique<QObject>();
  // The context object ties the timer to this device: destroying it, in Close or with the device,
  // cancels the call, so the captured pointer is not used afterwards.
  QTimer::singleShot(0, opening_.get(), [this] { FinishOpening(); });
  return true;
}

void ModuleDevice::FinishOpening() {
  // Deleted later because this call is still running on behalf of that object.
  opening_.release()->deleteLater();
  // The device outlives Close, so a second opening does not ask the module again.
  if (!device_) {
    if (auto* maker = modules::ModuleInterface<DeviceMaker>(modulePath_)) device_ = maker->Make();
  }
  // Emptied before the callback, which may call Open again and queue new calls.
  std::vector<Call> kept = std::move(kept_);
  kept_.clear();
  if (!device_ || !device_->Open()) {
    state_ = State::Closed;
    if (openFailed_) openFailed_();
    return;
  }
  state_ = State::Open;
  // Results are dropped, since the callers were already told true.
  for (Call& call : kept) call(*device_);
}

bool ModuleDevice::Forward(Call call) {
  switch (state_) {
    case State::Open:
      return call(*device_);
    case State::Opening:
      kept_.push_back(std::move(call));
      return true;
    case State::Closed:
      return false;
  }
  return false;
}

bool ModuleDevice::Load(const QString& path) {
  return Forward([path](Device& device) { return device.Load(path); });
}

bool ModuleDevice::Play(int channel, const QString& path, bool looping) {
  return Forward([=](Device& device) { return device.Play(channel, path, looping); });
}

bool ModuleDevice::Stop(int channel) {
  return Forward([channel](Device& device) { return device.Stop(channel); });
}

bool ModuleDevice::SetVolume(int channel, int hundredthsOfDecibel) {
  return Forward([=](Device& device) { return device.SetVolume(channel, hundredthsOfDecibel); });
}

void ModuleDevice::Close() {
  if (state_ == State::Open) device_->Close();
  opening_.reset();
  kept_.clear();
  state_ = State::Closed;
}

}  // namespace sound
