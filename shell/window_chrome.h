// The frame the table window paints around the table on screens larger than the table, and its
// title controls (the icon, the close and minimise buttons, the drag strip and the title text),
// which lie on the window outside the table surface. Positions in twips.
//
// The title controls' handlers (element 0 of each button): a press shows the pressed picture, the
// release and the first move over a button (while titleButtonsNormal is -1) the picture under the
// mouse; a move over the window, the drag strip or the table surface gives both buttons their
// normal pictures back (EndTitleButtonsHover).
// Close runs the toolbar's exit button (8); minimise minimises the window, then runs the toolbar's
// hide button (4). A left press on the drag strip LbMove hides Talk and huifu and drags the window:
// by the window system where it can, else by the pointer's moves while the button is held.
// The title controls and their handlers are made by the first DrawSkin or ShowTitleButtonsNormal.
#pragma once

#include <cstdint>

namespace morvast {

class MainFormWindow;

// -1 while both title buttons show their normal picture; 0 after one took its picture under the
// mouse.
extern std::int16_t titleButtonsNormal;

// Paints the eight frame pieces of the skin over the window's current width and height and places
// the title controls. Runs after the window was made taller, after it was made wider, and once
// more after its final size when only its height has the frame.
void DrawSkin(MainFormWindow& form);

// Both title buttons show their normal picture; titleButtonsNormal := -1.
void ShowTitleButtonsNormal(MainFormWindow& form);

// While one title button shows its picture under the mouse (titleButtonsNormal 0), both get their
// normal pictures back. The last step of a pointer move over the table surface (Pic1), after the
// hover pictures' own (shell/table_window_events.cpp).
void EndTitleButtonsHover(MainFormWindow& form);

}  // namespace morvast
