// The environment variables the fake prop plug-in reads.
#pragma once

namespace fakecarvesh {

inline constexpr char kLogVariable[] = "MORVAST_FAKE_PLUGIN_LOG";  // the call log it appends to
inline constexpr char kScriptVariable[] =
    "MORVAST_FAKE_PLUGIN_SCRIPT";  // the script it answers from

}  // namespace fakecarvesh
