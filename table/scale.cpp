// The layout scale.
#include "table/scale.h"

namespace morvast {

float scaleX = kFullScale;
float scaleY = kFullScale;

}  // namespace morvast
