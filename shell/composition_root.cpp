#include "shell/composition_root.h"

#include <memory>

#include "extras/prop_start.h"
#include "platform/net/winsock.h"
#include "platform/plugin/carvesh_loader.h"
#include "platform/sound/module_device.h"
#include "platform/ui/app.h"
#include "platform/web/url_opener.h"
#include "platform/web/web_engine_panel.h"
#include "play/toolbar.h"
#include "shell/ground/main_form.h"
#include "shell/ground/sound.h"
#include "shell/lobby_link.h"

namespace morvast {

void ComposePeers() {
  SetLobbyBus(RealLobbyBus());
  MainFormWindow::SetWebPanelFactory([](QWidget& surface) {
    return std::unique_ptr<web::WebPanel>(std::make_unique<web::WebEnginePanel>(&surface));
  });
  static auto* const loader = new plugin::CarveshLoader(ui::App.Path());  // lives for the run
  SetPluginLoader(loader);
  static auto* const opener = new web::DesktopUrlOpener();  // lives for the run
  SetUrlOpener(opener);
}

net::Winsock& Winsock1() {
  static auto* const socket = new net::Winsock();  // lives until the process ends
  return *socket;
}

sound::Device& SoundDevice() {
  // Lives until the process ends. It opens just after start-up; failing then switches the sound
  // off as failing at once does.
  static auto* const device =
      new sound::ModuleDevice(sound::ModuleDevice::ProgramModule(), [] { SoundOn = 0; });
  return *device;
}

}  // namespace morvast
