// The plug-in's start through the plug-in host.
#include "extras/props/prop_start.h"

#include <memory>

#include "extras/props/prop_boxes.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/plugin/carvesh_loader.h"
#include "platform/ui/app.h"
#include "platform/ui/form.h"
#include "platform/ui/surface.h"
#include "platform/vb/guard.h"
#include "platform/vb/rnd.h"
#include "table/scale.h"

namespace morvast {

QString Prop_Account;
QString Prop_Credential;
std::int16_t Prop_swicth = 0;
std::int16_t Prop_InitArg = 0;

namespace {

// Not owned here; the loader must stay alive as long as InitGameDll can be called.
plugin::CarveshLoader* pluginLoader = nullptr;

std::unique_ptr<plugin::Carvesh>& PropObject() {
  static std::unique_ptr<plugin::Carvesh> object;
  return object;
}

// Owner and raw pointer change together; assigning PropObject elsewhere would leave Prop_GameDll
// pointing at a destroyed object.
void SetPropObject(std::unique_ptr<plugin::Carvesh> object) {
  PropObject() = std::move(object);
  Prop_GameDll = PropObject().get();
}

// The null test comes before LibraryPresent, so a start without a loader is simply refused.
bool CanCreate() { return loggedIn != 0 && pluginLoader && pluginLoader->LibraryPresent(); }

// 1 for the full-size table, 2 for the scaled one.
std::int16_t PropScale() { return scaleY == kFullScale ? 1 : 2; }

// The box geometry into the module's variables; false when the plug-in offers no boxes.
bool FetchBoxGeometry(plugin::Carvesh& prop) {
  bool boxes = false;
  vb::Step([&] {
    // The plug-in fills the shared variables directly, where the box round and the coin label find
    // their places. An error leaves the result false.
    boxes = prop.GetBaoInfo(Prop_BaoPos, Prop_BaoCenter, Prop_SeatPos, Prop_LabelPos, Prop_CoinPace,
                            Prop_BaoPic, Prop_BaoSize, Prop_OpenPic, Prop_OpenSize);
  });
  return boxes;
}

bool StartPropObject(plugin::Carvesh& prop) {
  const auto window = static_cast<std::uint64_t>(MainForm->Window().winId());
  if (!prop.Initdll(Prop_Account, Prop_Credential, QStringLiteral("DLL"), window,
                    QStringLiteral("newvnp"), PropScale(), Prop_InitArg)) {
    Prop_Polling = 0;
    Prop_GameDllState = 0;
    // Destroys the object that prop refers to, so only the return may follow.
    SetPropObject(nullptr);
    return false;
  }
  const bool boxes = FetchBoxGeometry(prop);
  // Runs even when no boxes are offered, and before the state goes above 0, so the image elements
  // exist by the time other code sees the plug-in running.
  CreateBoxes();
  Prop_GameDllState = boxes ? 2 : 1;
  Prop_Polling = -1;
  return true;
}

}  // namespace

void SetPluginLoader(plugin::CarveshLoader* loader) { pluginLoader = loader; }

bool InitGameDll() {
  try {
    MainFormWindow& form = MainForm.Get();
    form.Bank.Visible = true;
    form.Bank.ZOrder(0);
    form.KeyPreview = true;
    vb::Randomize();
    Prop_CoinName.Erase();
    if (!Prop_GameDll) {
      if (!CanCreate()) {
        // Not logged in, no loader or no library: -1 keeps StartPropsForRecord, which starts only
        // at state 0, from trying again.
        Prop_GameDllState = -1;
        return false;
      }
      // An exception here goes to the handler below with the state untouched, so a state of 0
      // stays 0 and the next record makes another attempt.
      SetPropObject(pluginLoader->Create());  // raises when the library is refused
    }
    // Also covers an object kept from an earlier start when the client is no longer logged in.
    if (!Prop_GameDll || loggedIn == 0) {
      Prop_GameDllState = -1;
      return false;
    }
    // Holds back CallProp during the start. If the start raises, this value remains and
    // StartPropsForRecord makes no further attempt.
    Prop_GameDllState = -1;  // while starting
    return StartPropObject(*Prop_GameDll);
  } catch (const vb::ProgramEnded&) {
    // Must precede the general handler, so that the end of the program is not taken for a failed
    // start.
    throw;
  } catch (const std::exception&) {
    return false;
  }
}

void FixBuffPos() {
  CallProp([](plugin::Carvesh& prop) { prop.FixBuffPos(); });
}

void ReleasePropObject() { SetPropObject(nullptr); }

}  // namespace morvast
