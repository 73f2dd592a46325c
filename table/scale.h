// The layout scale: a Left or Width is the design value times scaleX, a Top or Height times scaleY
// (both 1.0, or 0.78125 on a screen smaller than 1024 by 768). Start-up sets them before the
// layout.
#pragma once

namespace morvast {

inline constexpr float kFullScale = 1.0f;
inline constexpr float kSmallScale = 600.0f / 768.0f;  // = 800 / 1024

extern float scaleX;
extern float scaleY;

// Whether the table uses the small (800 x 600) layout.
inline bool SmallScreen() { return scaleX < kFullScale; }

}  // namespace morvast
