// Qt keys <-> Windows virtual-key codes.
#include "platform/ui/key_codes.h"

#include <Qt>
#include <array>
#include <utility>

namespace ui {
namespace {

// Keys whose code is not a run of letters, digits or function keys.
constexpr std::array<std::pair<int, int>, 27> kNamedKeys{{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},      {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},     {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},      {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},         {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},       {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},      {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},     {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
}};

// Separate bits, so they add up: Ctrl with Alt is 6.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
// Indexed by the digit's value, so entry 0 is the sign over 0 and entry 3 is '#'.
constexpr char16_t kShiftedDigits[] = u")!@#$%^&*(";

}  // namespace

// Runs are mapped by offset from their first key, so Key_C gives 65 + 2 = 67 and Key_F6 gives 112
// + 5 = 117; the table is searched only for the rest.
int VirtualKeyFromQt(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  // AltGr shares Alt's code but is not in the table, so 18 maps back to Key_Alt.
  if (qtKey == Qt::Key_AltGr) return 18;
  for (const auto& [qt, vk] : kNamedKeys)
    if (qt == qtKey) return vk;
  return 0;
}

// Not a full inverse of VirtualKeyFromQt, because several Qt keys can share one code. The upper
// bound 135 is F24, 112 + 23.
int QtKeyFromVirtualKey(int virtualKey) {
  if (virtualKey >= 65 && virtualKey <= 90) return Qt::Key_A + (virtualKey - 65);
  if (virtualKey >= 48 && virtualKey <= 57) return Qt::Key_0 + (virtualKey - 48);
  if (virtualKey >= 112 && virtualKey <= 135) return Qt::Key_F1 + (virtualKey - 112);
  // Table order decides here: 9 gives Key_Tab rather than Key_Backtab, and 13 gives Key_Return
  // rather than Key_Enter.
  for (const auto& [qt, vk] : kNamedKeys)  // the first entry of a code is its Qt key
    if (vk == virtualKey) return qt;
  return 0;
}

// Other modifiers, such as Meta or the keypad flag, are dropped and do not come back through
// QtModifiersFromShiftBits.
int ShiftBitsFromQt(int qtModifiers) {
  return (qtModifiers & Qt::ShiftModifier ? kShift : 0) |
         (qtModifiers & Qt::ControlModifier ? kCtrl : 0) |
         (qtModifiers & Qt::AltModifier ? kAlt : 0);
}

int QtModifiersFromShiftBits(int shift) {
  return (shift & kShift ? int{Qt::ShiftModifier} : 0) |
         (shift & kCtrl ? int{Qt::ControlModifier} : 0) | (shift & kAlt ? int{Qt::AltModifier} : 0);
}

char16_t KeyCharacter(int virtualKey, int shift) {
  // Tested before Ctrl, so Ctrl+Alt with a letter types nothing either.
  if (shift & kAlt) return 0;
  const bool shifted = shift & kShift, control = shift & kCtrl;
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    // Ctrl+C gives 67 - 65 + 1 = 3; Shift makes no difference here.
    if (control) return static_cast<char16_t>(virtualKey - 'A' + 1);
    return static_cast<char16_t>(shifted ? virtualKey : virtualKey - 'A' + 'a');
  }
  // Must follow the letters, the only keys that type something with Ctrl.
  if (control) return 0;
  if (virtualKey >= '0' && virtualKey <= '9')
    return shifted ? kShiftedDigits[virtualKey - '0'] : static_cast<char16_t>(virtualKey);
  // These codes equal the characters they type, with or without Shift.
  switch (virtualKey) {
    case 8:
    case 9:
    case 13:
    case 27:
    case 32:
      return static_cast<char16_t>(virtualKey);
    default:
      return 0;
  }
}

}  // namespace ui
