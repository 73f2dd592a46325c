// VB's Timer control. Interval in clock milliseconds (scaled by the time scale); 0 means stopped.
// Setting Enabled to true while enabled does not restart the countdown; setting Interval restarts
// it. The event (OnTimer) runs through the guard. A handler that disables its timer at entry and
// enables it at exit never overlaps itself, also when it runs a nested wait: the countdown starts
// again only when it is enabled again.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/property.h"

class QTimer;

namespace vbtime {

class Timer final : public ui::PropertyOwner {
 public:
  explicit Timer(int interval = 0, bool enabled = true);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  ui::Property<int> Interval;
  ui::Property<bool> Enabled;
  std::function<void()> OnTimer;

  // Whether the countdown is running (enabled with an interval above 0).
  bool IsRunning() const;

 protected:
  void PropertyChanged(const void* property) override;

 private:
  void Restart();
  void Fire();

  std::unique_ptr<QTimer> timer_;
};

}  // namespace vbtime
