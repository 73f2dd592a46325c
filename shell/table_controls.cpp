// The one place the table window's controls are reached through.
#include "shell/table_controls.h"

#include "platform/vb/runtime_error.h"

namespace morvast {

namespace {
TableControls* current = nullptr;
}  // namespace

TableControls& Table() {
  if (current == nullptr) vb::Raise(vb::ErrorNumber::ObjectRequired, "table window not set");
  return *current;
}

void SetTableControls(TableControls* controls) { current = controls; }

}  // namespace morvast
