// The sound module: the SDL2_mixer device, loaded by the program's sound device at start-up.
#include <QObject>

#include "platform/sound/device_maker.h"
#include "platform/sound/sdl/sdl_device.h"

namespace sound {

class SdlDeviceMaker final : public QObject, public DeviceMaker {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID MORVAST_SOUND_DEVICE_MAKER_IID)
  Q_INTERFACES(sound::DeviceMaker)

 public:
  std::unique_ptr<Device> Make() override { return std::make_unique<SdlDevice>(); }
};

}  // namespace sound

#include "sdl_sound_module.moc"
