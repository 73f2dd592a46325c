#include "shell/data.h"

namespace morvast {

vb::VbArray<int32_t, 0, 3> wealth;

}  // namespace morvast
