// What start-up hands the prop plug-in, and the plug-in's start through the plug-in host: the
// object is created once through the loader of <App.Path>/plugin/tools and owned here;
// Prop_GameDll points to it.
#pragma once

#include <QString>
#include <cstdint>

namespace plugin {
class CarveshLoader;
}

namespace morvast {

// Command-line fields 1, 2, 14 and 15. Prop_Credential is the credential: never logged or dumped.
extern QString Prop_Account;
extern QString Prop_Credential;
extern std::int16_t Prop_swicth;
extern std::int16_t Prop_InitArg;

// The plug-in's loader, handed in by the composition root (tests hand in their own); without one no
// plug-in is created.
void SetPluginLoader(plugin::CarveshLoader* loader);

// Starts the plug-in: shows Bank in front, turns the table window's key preview on, seeds the
// random numbers and empties Prop_CoinName; when no object exists yet, creates it (only when
// logged in and the plug-in file is present, else the state becomes -1) and calls Initdll with
// the scale 1 (full size) or 2. When Initdll succeeds the box geometry is fetched (GetBaoInfo),
// the boxes ImgProp(1..14) are created hidden and disabled, and then the state becomes 2 (boxes
// offered) or 1 together with the polling; when it answers False the object is released and the
// state is 0. A failure inside ends the start with the state it has then: a creation that fails
// keeps it, so the next record tries again. Never raises; true when the plug-in runs.
bool InitGameDll();

// The plug-in's FixBuffPos while it runs (errors passed over).
void FixBuffPos();

// Releases the plug-in object (Prop_GameDll becomes null); the end of the program.
void ReleasePropObject();

}  // namespace morvast
