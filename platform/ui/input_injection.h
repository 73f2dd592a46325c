// Synthetic mouse and key input (for test drivers), delivered where the window system delivers
// real input: a mouse event goes to the deepest visible widget at the point of the window, so a
// surface hit-tests its windowless controls front to back and a hidden or disabled one lets the
// press through to its container; a press gives the focus as a click does. A key event goes to the
// widget given, as if it had the focus. Every handler the events run has returned when a call
// returns. Points are pixels of the widget passed, which may be hidden or lie in a hidden
// container.
#pragma once

#include <QPointF>
#include <QString>
#include <Qt>

class QWidget;

namespace ui {

class Form;
class ListBox;
class PlacedControl;
class WindowedControl;

// A point in a widget's pixels.
struct WidgetPoint {
  QWidget* widget;
  QPointF pixel;
};

// The centre of a control, in its container's pixels.
WidgetPoint CentreOf(const PlacedControl& control);
WidgetPoint CentreOf(const WindowedControl& control);
// The centre of an existing row, which is first scrolled into view.
WidgetPoint RowCentreOf(ListBox& list, int row);

// Presses and releases one button with no key held.
void ClickAt(WidgetPoint point, Qt::MouseButton button);
// Moves the mouse to the point with no button held.
void MoveTo(WidgetPoint point);
// A double click of the left button: press, release, press with its double click, release.
void DoubleClickAt(WidgetPoint point);

// KeyDown, KeyPress for a key that types a character (KeyCharacter), KeyUp of a virtual key with
// VB's Shift bits. False, and nothing sent, for a code without a key.
bool PressKey(QWidget& widget, int virtualKey, int shift);
// Each character (a whole code point) as typed: KeyDown and KeyUp where a key of its own types it
// (a letter, a digit, space), KeyPress always.
void TypeText(QWidget& widget, const QString& text);
// Where the form's keys go: the widget with the focus in its window, else the window itself.
QWidget& KeyTarget(Form& form);

}  // namespace ui
