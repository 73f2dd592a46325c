// Colours as VB numbers: &HBBGGRR (red in the low byte, so &HFF is red).
#pragma once

#include <QColor>
#include <cstdint>

namespace ui {

using Color = std::int32_t;

// VB's RGB(r, g, b): each part taken modulo 256.
constexpr Color RGB(int red, int green, int blue) {
  return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

inline QColor ToQColor(Color color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace ui
