// The frame the table window paints around the table on screens larger than the table, and its
// title controls (the icon, the close and minimise buttons, the drag strip and the title text),
// which lie on the window outside the table surface. Positions in twips.
#pragma once

#include <cstdint>

namespace morvast {

class MainFormWindow;

// -1 while both title buttons show their normal picture; 0 after one took its picture under the
// mouse.
extern std::int16_t titleButtonsNormal;

// Paints the eight frame pieces of the skin over the window's current width and height and places
// the title controls. Runs after the window was made taller, and again after it was made wider.
void DrawSkin(MainFormWindow& form);

// Both title buttons show their normal picture; titleButtonsNormal := -1.
void ShowTitleButtonsNormal(MainFormWindow& form);

// The table's key handler (virtual-key codes; the boss key 112 among them).
// Stand-in: built by the window chrome and keyboard. The key does nothing yet.
void Pic1_KeyDown(std::int16_t keyCode, std::int16_t shift);

}  // namespace morvast
