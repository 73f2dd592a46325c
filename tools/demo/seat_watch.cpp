/*
 * Folds the messages one by one into a small state kept between calls, and names the step each one
 * completes. Messages the client sent are sorted out first, since of those just the restore
 * counts.
 */
#include "tools/demo/seat_watch.h"

#include <utility>

#include "testkit/lobby/lobby_messages.h"

namespace demo {

SeatStep SeatWatch::Read(const testkit::LobbyMessage& m) {
  if (m.kind == testkit::LobbyMessage::Kind::Send) {
    if (m.msg != testkit::WM_SYSCOMMAND || m.wParam != testkit::SC_RESTORE) return SeatStep::None;
    if (std::exchange(seated_, false))
      return std::exchange(reconnecting_, false) ? SeatStep::LinkGivenUp : SeatStep::OwnLeave;
    // Exactly one notice gives Unreachable: a refused login has made two by now, so its restore
    // gives None.
    return std::exchange(notices_, 0) == 1 ? SeatStep::Unreachable : SeatStep::None;
  }
  switch (m.msg) {
    case testkit::GM_CONNECTED:
      seated_ = true;
      reconnecting_ = false;
      notices_ = 0;
      return SeatStep::Seated;
    case testkit::GM_HANDSTART:
      reconnecting_ = false;
      return SeatStep::None;
    case testkit::GM_NOTLOGGEDIN:
      if (!seated_) {
        ++notices_;
        return SeatStep::None;
      }
      // Repeated notices find the flag already set, so an outage is reported once.
      return std::exchange(reconnecting_, true) ? SeatStep::None : SeatStep::Reconnecting;
    case testkit::GM_NOTINHAND:
      return std::exchange(seated_, false) ? SeatStep::SentBack : SeatStep::None;
    default:
      return SeatStep::None;
  }
}

}  // namespace demo
