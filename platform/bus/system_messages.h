// The system's window messages the default window procedure understands.
#pragma once

#include <cstdint>

namespace bus {

inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::int32_t SC_MINIMIZE = 0xF020;
inline constexpr std::int32_t SC_RESTORE = 0xF120;

}  // namespace bus
