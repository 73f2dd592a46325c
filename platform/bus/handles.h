// Window handles of this process: a non-zero number per caption, the same number every time the
// caption is looked up. A handle stands for the caption only; whether a window is there is asked
// anew on every use.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace bus {

using Handle = std::int32_t;

// The handle of the caption (an empty caption has none and gets 0).
Handle HandleFor(const QString& caption);
// The caption a handle stands for; empty for 0 and for numbers never handed out.
std::optional<QString> CaptionOf(Handle handle);

}  // namespace bus
