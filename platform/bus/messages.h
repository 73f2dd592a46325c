// Finding a window by caption and sending it messages over the lobby bus. Every call connects
// anew, blocks the calling thread without processing events, and carries one message.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/bus/handles.h"

namespace bus {

// How long a send waits for the receiver's result, in milliseconds.
inline constexpr int kSendTimeoutMs = 2000;

// A non-zero handle when a window with this caption takes connections now, else 0
// (an empty caption is never found).
Handle FindWindow(const QString& caption);

// Delivers the message without waiting for it to be handled. Non-zero when it was handed over.
std::int32_t PostMessage(Handle window, std::uint32_t msg, std::int32_t wParam,
                         std::int32_t lParam);

// Delivers the message and waits at most kSendTimeoutMs for the receiver's result; 0 when the
// window is missing, the receiver does not answer in time or answers malformed.
std::int32_t SendMessage(Handle window, std::uint32_t msg, std::int32_t wParam,
                         std::int32_t lParam);

}  // namespace bus
