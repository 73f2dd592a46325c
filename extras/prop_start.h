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

// Starts the plug-in once: shows Bank in front; when no object exists yet, creates it (only when
// logged in and the plug-in file is present) and calls Initdll. The state becomes 2 (treasure boxes
// offered) or 1 when Initdll succeeds, 0 with the object released when it answers False, -1 when
// the plug-in is missing or cannot be created. Never raises; true when the plug-in runs.
bool InitGameDll();

// The plug-in's FixBuffPos while it runs (errors passed over).
void FixBuffPos();

// Releases the plug-in object (Prop_GameDll becomes null); the end of the program.
void ReleasePropObject();

}  // namespace morvast
