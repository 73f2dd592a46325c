// The plug-in's start through the plug-in host, and the speech-bubble windows.
#include "extras/prop_start.h"

#include <memory>

#include "extras/props.h"
#include "platform/plugin/carvesh_loader.h"
#include "platform/ui/app.h"
#include "platform/ui/form.h"
#include "platform/vb/guard.h"
#include "shell/ground/data.h"
#include "shell/ground/main_form.h"
#include "table/scale.h"

namespace morvast {

QString Prop_Account;
QString Prop_Credential;
std::int16_t Prop_swicth = 0;
std::int16_t Prop_InitArg = 0;

namespace {

plugin::CarveshLoader* pluginLoader = nullptr;

// The function-local static is built on first use, which avoids any dependence on the construction
// order of globals in other source files.
std::unique_ptr<plugin::Carvesh>& PropObject() {
  static std::unique_ptr<plugin::Carvesh> object;
  return object;
}

// Every change of owner goes through here, so that Prop_GameDll is afterwards either null or the
// object held by PropObject.
void SetPropObject(std::unique_ptr<plugin::Carvesh> object) {
  PropObject() = std::move(object);
  Prop_GameDll = PropObject().get();
}

// Creates the object when the client is logged in and the file is there; null otherwise.
std::unique_ptr<plugin::Carvesh> CreatePropObject() {
  if (loggedIn == 0) return nullptr;
  if (!pluginLoader || !pluginLoader->LibraryPresent()) return nullptr;
  try {
    // A vb::RuntimeError from Create turns into null, which InitGameDll treats like a missing
    // plug-in: state -1. Other exceptions pass on to the handlers of InitGameDll.
    return pluginLoader->Create();
  } catch (const vb::RuntimeError&) {
    return nullptr;
  }
}

// 1 for the full-size table, 2 for the scaled one.
std::int16_t PropScale() { return scaleY == kFullScale ? 1 : 2; }

bool StartPropObject(plugin::Carvesh& prop) {
  const auto window = static_cast<std::uint64_t>(MainForm->Window().winId());
  if (!prop.Initdll(Prop_Account, Prop_Credential, QStringLiteral("DLL"), window,
                    QStringLiteral("newvnp"), PropScale(), Prop_InitArg)) {
    // The release destroys the object behind prop, so nothing may use the reference after it.
    // State 0 lets a later InitGameDll create a new object.
    Prop_Polling = 0;
    Prop_GameDllState = 0;
    SetPropObject(nullptr);
    return false;
  }
  plugin::BoxPlaces boxPlaces;
  plugin::LongPair center, labelAnchor, closedSize, openSize;
  plugin::SeatTargets seatTargets;
  plugin::CoinPace coinPace;
  plugin::Picture closedPicture, openPicture;
  // Stays false when GetBaoInfo fails inside vb::Step, so such a plug-in runs in state 1, without
  // boxes.
  bool boxes = false;
  vb::Step([&] {
    boxes = prop.GetBaoInfo(boxPlaces, center, seatTargets, labelAnchor, coinPace, closedPicture,
                            closedSize, openPicture, openSize);
  });
  Prop_GameDllState = boxes ? 2 : 1;
  Prop_Polling = -1;
  return true;
}

}  // namespace

void SetPluginLoader(plugin::CarveshLoader* loader) { pluginLoader = loader; }

bool InitGameDll() {
  try {
    MainForm->Bank.Visible = true;
    MainForm->Bank.ZOrder(0);
    // An object that already exists is kept, but StartPropObject still calls Initdll on it again.
    if (!Prop_GameDll) SetPropObject(CreatePropObject());
    if (!Prop_GameDll || loggedIn == 0) {
      Prop_GameDllState = -1;
      return false;
    }
    // With the state below 0, CallProp passes nothing to the plug-in until Initdll has succeeded.
    // An exception during the start leaves -1 standing.
    Prop_GameDllState = -1;  // while starting
    return StartPropObject(*Prop_GameDll);
  } catch (const vb::ProgramEnded&) {
    // Rethrown ahead of the general handler, which would otherwise swallow the end of the program.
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
