// The prop label LbProp as the plug-in's messages show it, with its timed hiding on TimerProp.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/plugin/carvesh.h"

namespace morvast {

// Shows `text` in LbProp at layout (width, height, left, top) in table pixels with style
// (interval ms, ticks, font size, fore colour, alignment), in front. Negative sizes count as 0, a
// font size of 0 or less as the design's 15, an alignment outside 0..2 leaves the current one.
// With an interval in 1..65535 and ticks above 0 (at most 32767) TimerProp hides the label after
// that many ticks; otherwise it stays until something else hides it.
void ShowPropLabel(const QString& text, const std::vector<std::int32_t>& layout,
                   const plugin::LabelStyle& style);

// One TimerProp tick of a timed label (the timer is off on entry): the tick is counted; at the
// last one the label is emptied and hidden and the timer stays off, else it runs on.
void CountLabelTick();

}  // namespace morvast
