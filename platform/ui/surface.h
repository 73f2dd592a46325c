// One widget per container (a form's client area, a picture box). It keeps the container's
// windowless controls in one z-list (back first), paints its background, then the list back to
// front, and hands mouse input to the front-most visible, enabled control under the point, which
// consumes it; with none there, the container itself gets the event. Windowed controls are child
// widgets and so always lie above every windowless control.
// Changes only schedule an update (coalesced by Qt); RepaintAll paints every visible surface now.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/events.h"
#include "platform/ui/picture.h"
#include "platform/ui/surface_owner.h"

namespace ui {

class WindowedControl;
class WindowlessControl;

class Surface : public QWidget {
 public:
  // unitsPerPixel: 15 for twips, 1 for pixels. parent: null for a top-level window.
  Surface(SurfaceOwner* owner, double unitsPerPixel, QWidget* parent);
  ~Surface() override;

  void SetOwner(SurfaceOwner* owner) { owner_ = owner; }
  double UnitsPerPixel() const { return unitsPerPixel_; }
  double ToPixels(double units) const { return units / unitsPerPixel_; }
  double ToUnits(double pixels) const { return pixels * unitsPerPixel_; }

  // The z-list, back first.
  const std::vector<WindowlessControl*>& ZList() const { return zList_; }
  void Attach(WindowlessControl* control);  // at the front
  void Detach(WindowlessControl* control);
  void BringToFront(WindowlessControl* control);
  void SendToBack(WindowlessControl* control);
  int ZPosition(const WindowlessControl* control) const;
  // The front-most visible, enabled control taking a press at the point (pixels), or null.
  WindowlessControl* ControlAt(QPointF pixel) const;
  // The windowed controls whose widgets are children of the surface, back to front.
  std::vector<WindowedControl*> WindowedControls() const;
  void AttachWindowed(WindowedControl* control);
  void DetachWindowed(WindowedControl* control);

  // Background: the colour, then the picture at (0, 0), then what PaintPicture drew.
  void SetBackground(Color color);
  // Setting a picture clears what PaintPicture drew.
  void SetBackgroundPicture(const Picture& picture);
  // Draws (part of) a picture into the background: source and destination in container units;
  // a width or height below 0 means the picture's own. Stretched when the sizes differ.
  void PaintPicture(const Picture& picture, double x1, double y1, double width1 = -1,
                    double height1 = -1, double x2 = 0, double y2 = 0, double width2 = -1,
                    double height2 = -1);
  void SetPointerOfContainer(int mousePointer) { ownPointer_ = mousePointer; }
  // VB's ReleaseCapture: the control or container that took the press no longer gets the mouse
  // until the next press.
  void ReleaseMouseCapture() {
    captured_ = nullptr;
    containerCaptured_ = false;
  }
  // Updates the shown cursor after a control's MousePointer changed.
  void RefreshCursor();

  // Paints everything into the painter (the widget's paintEvent and grabs use it).
  void PaintContents(QPainter& painter) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void DeliverMouse(MouseAction action, QMouseEvent* event);
  void ApplyCursor(const WindowlessControl* hovered);

  SurfaceOwner* owner_;
  double unitsPerPixel_;
  std::vector<WindowlessControl*> zList_;
  std::vector<WindowedControl*> windowed_;  // in attach order
  WindowlessControl* captured_ = nullptr;   // the control that took the press, until release
  bool containerCaptured_ = false;
  Color backColor_ = 0xF0F0F0;
  Picture background_;
  QPixmap drawn_;  // what PaintPicture drew, transparent elsewhere
  int ownPointer_ = 0;
};

// Paints every visible surface synchronously (before a blocking sleep).
void RepaintAll();

// Maps a VB MousePointer value to a cursor shape (99 and 0 have none of their own).
Qt::CursorShape CursorShapeOf(int mousePointer);

}  // namespace ui
