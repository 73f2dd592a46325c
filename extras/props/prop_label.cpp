/*
 * Shows a plug-in message in the shared label and, when its style asks for it, hides it again
 * after a number of timer ticks. Showing the label arms the timer and the counters in
 * Prop_LabelTick; each later tick either re-arms the timer or clears the label. Prop_LabelTimed is
 * -1 while such a countdown is running.
 */
#include "extras/props/prop_label.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "extras/props/props.h"
#include "ground/main_form.h"

namespace morvast {

namespace {

constexpr double kDesignFontSize = 15;
constexpr std::int32_t kLongestInterval = 65535;

bool IsAlignment(std::int32_t value) { return value >= ui::vbLeftJustify && value <= ui::vbCenter; }

void ApplyStyle(ui::Label& label, const plugin::LabelStyle& style) {
  label.FontSize = style(2) > 0 ? static_cast<double>(style(2)) : kDesignFontSize;
  label.ForeColor = style(3);
  if (IsAlignment(style(4))) label.Alignment = style(4);
}

void TimeLabel(const plugin::LabelStyle& style) {
  const std::int32_t interval = style(0);
  const std::int32_t ticks = style(1);
  // Checked before anything is changed, so a style without valid timing leaves the timer and
  // counters as they are.
  if (interval < 1 || interval > kLongestInterval || ticks < 1) return;
  vbtime::Timer& timer = MainForm->TimerProp;
  timer.Interval = interval;
  // Element 1 holds the limit, element 0 the ticks so far. Capped at 32767 because a larger count
  // would not fit the 16-bit counter.
  Prop_LabelTick(1) = static_cast<std::int16_t>(
      std::min<std::int32_t>(ticks, std::numeric_limits<std::int16_t>::max()));
  Prop_LabelTick(0) = 0;
  Prop_LabelTimed = -1;
  timer.Enabled = true;
}

}  // namespace

void ShowPropLabel(const QString& text, const std::vector<std::int32_t>& layout,
                   const plugin::LabelStyle& style) {
  ui::Label& label = MainForm->LbProp;
  label.Visible = false;
  label.AutoSize = false;
  // at() throws when the layout has fewer than four elements; the label is already hidden by then.
  label.Move(layout.at(2), layout.at(3), std::max(0, layout.at(0)), std::max(0, layout.at(1)));
  ApplyStyle(label, style);
  label.Caption = text;
  label.Visible = true;
  label.ZOrder(0);
  TimeLabel(style);
}

void CountLabelTick() {
  ++Prop_LabelTick(0);
  // With a limit of 3, ticks 1 and 2 switch the timer on again and tick 3 clears the label.
  if (Prop_LabelTick(0) < Prop_LabelTick(1)) {
    MainForm->TimerProp.Enabled = true;
    return;
  }
  ui::Label& label = MainForm->LbProp;
  label.Caption = QString();
  label.Visible = false;
  Prop_LabelTick(0) = 0;
  Prop_LabelTimed = 0;
}

}  // namespace morvast
