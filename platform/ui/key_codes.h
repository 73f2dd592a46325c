// Windows virtual-key codes in key events: 8 backspace, 9 tab, 13 enter, 16 shift, 17 ctrl, 18 alt,
// 27 esc, 32 space, 33..40 page/end/home/arrows, 45 insert, 46 delete, 48..57 digits, 65..90
// letters, 96..105 keypad digits, 112..123 F1..F12.
#pragma once

namespace ui {

inline constexpr int kVkBack = 8;
inline constexpr int kVkEscape = 27;
inline constexpr int kVkAlt = 18;
inline constexpr int kVkReturn = 13;
inline constexpr int kVkC = 67;
inline constexpr int kVkF1 = 112;
inline constexpr int kVkF6 = 117;

// A Qt key (Qt::Key) to its virtual-key code; 0 for a key without one.
int VirtualKeyFromQt(int qtKey);
// A virtual-key code to its Qt key; 0 for a code without one.
int QtKeyFromVirtualKey(int virtualKey);
// Qt keyboard modifiers to VB's Shift bits (1 shift, 2 ctrl, 4 alt), and back.
int ShiftBitsFromQt(int qtModifiers);
int QtModifiersFromShiftBits(int shift);
// The character a key types on a US keyboard with these Shift bits (a letter, a digit or its
// shifted sign, space, enter, backspace, tab, esc; Ctrl with a letter its control character), or 0
// for a key that types none (also any key with Alt).
char16_t KeyCharacter(int virtualKey, int shift);

}  // namespace ui
