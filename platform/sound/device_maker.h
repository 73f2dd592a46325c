// The root object of the sound module (platform/sound/sdl): it makes the program's sound device.
#pragma once

#include <QtPlugin>
#include <memory>

#include "platform/sound/device.h"

namespace sound {

class DeviceMaker {
 public:
  virtual ~DeviceMaker() = default;
  // A closed device.
  virtual std::unique_ptr<Device> Make() = 0;
};

}  // namespace sound

#define MORVAST_SOUND_DEVICE_MAKER_IID "org.morvast.sound.DeviceMaker/1"
Q_DECLARE_INTERFACE(sound::DeviceMaker, MORVAST_SOUND_DEVICE_MAKER_IID)
