/*
 * Creates the program's real peers and hands each to the code that uses it. The web panels are
 * made later, whenever the factory is called with a surface; a second call would reuse the first
 * loader and opener.
 */
#include "shell/composition_root.h"

#include <memory>

#include "extras/props/prop_start.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "platform/plugin/carvesh_loader.h"
#include "platform/ui/app.h"
#include "platform/web/url_opener.h"
#include "platform/web/web_engine_panel.h"
#include "play/toolbar/toolbar.h"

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

}  // namespace morvast
