// The table window's key handlers (virtual-key codes): F1 is the boss key, which hides the table
// and the lobby while the game goes on; F1..F6 go to a running prop plug-in; Esc opens and closes
// the exit dialog; Alt then C shows the chat log. Every step passes its errors over, so a failing
// step leaves the others to run, and only loaded windows are hidden or unloaded.
#pragma once

#include <cstdint>

namespace morvast {

// The window's own keys (also run first for its controls' keys once key preview is on, and called
// with F1 by the toolbar's hide button): F1..F6 to the plug-in, only F1 while the chat box has the
// focus; F1 then hides the card, the chat windows, the table and the lobby.
void Form_KeyDown(std::int16_t keyCode, std::int16_t shift);

// The table surface's keys (also called by the tick with the plug-in's key codes and with F1 when
// too many turns ran out): Esc tells the plug-in setbankstate(2) and opens or closes the exit
// dialog; F1 is the full boss key (every floating window, the plug-in told, an answer time of 0 or
// 1 s at random while hidden); every key but Esc goes through the Alt/C pair.
void Pic1_KeyDown(std::int16_t keyCode, std::int16_t shift);

// A ticker line's keys, and those of the hidden small-table picture Pic2: F1 only, the full boss
// key.
void Sysmsg_KeyDown(std::int16_t index, std::int16_t keyCode, std::int16_t shift);
void Pic2_KeyDown(std::int16_t keyCode, std::int16_t shift);

}  // namespace morvast
