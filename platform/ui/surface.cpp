// The container widget: z-list, painting, hit testing and input of windowless controls.
#include "platform/ui/surface.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "platform/ui/key_codes.h"
#include "platform/ui/windowed_control.h"
#include "platform/ui/windowless_control.h"
#include "platform/vbtime/event_entry.h"

namespace ui {
namespace {

// A function-local static is built on first use, so a surface created during static initialization
// still finds the list. The constructor adds each surface and the destructor removes it;
// RepaintAll walks the list.
std::vector<Surface*>& AllSurfaces() {
  static std::vector<Surface*> surfaces;
  return surfaces;
}

// The one button that caused a press or release; a button outside these three gives 0.
int ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

// VB's Button argument of MouseMove: every button held.
int ButtonsOf(Qt::MouseButtons buttons) {
  // The bits add up: left and right held together give 1 | 2 = 3.
  return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
         (buttons & Qt::MiddleButton ? 4 : 0);
}

}  // namespace

// Values without a case of their own, such as 1 and 4, give the arrow. So does 99 when ApplyCursor
// found no control with a picture to show.
Qt::CursorShape CursorShapeOf(int mousePointer) {
  switch (mousePointer) {
    case 2:
      return Qt::CrossCursor;
    case 3:
      return Qt::IBeamCursor;
    case 5:
    case 15:
      return Qt::SizeAllCursor;
    case 6:
      return Qt::SizeBDiagCursor;
    case 7:
      return Qt::SizeVerCursor;
    case 8:
      return Qt::SizeFDiagCursor;
    case 9:
      return Qt::SizeHorCursor;
    case 10:
      return Qt::UpArrowCursor;
    case 11:
      return Qt::WaitCursor;
    case 12:
      return Qt::ForbiddenCursor;
    case 13:
      return Qt::BusyCursor;
    case 14:
      return Qt::WhatsThisCursor;
    default:
      return Qt::ArrowCursor;
  }
}

Surface::Surface(SurfaceOwner* owner, double unitsPerPixel, QWidget* parent)
    : QWidget(parent), owner_(owner), unitsPerPixel_(unitsPerPixel) {
  // Without tracking, Qt sends moves only while a button is held, and neither MouseMove nor the
  // hover cursor would follow a free pointer.
  setMouseTracking(true);
  // PaintContents fills the whole rectangle first, so Qt need not erase the widget before
  // painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  AllSurfaces().push_back(this);
}

Surface::~Surface() {
  auto& all = AllSurfaces();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Surface::Attach(WindowlessControl* control) { zList_.push_back(control); }

// Dropping the capture here keeps DeliverMouse from sending the next move or release to a control
// that is gone.
void Surface::Detach(WindowlessControl* control) {
  zList_.erase(std::remove(zList_.begin(), zList_.end(), control), zList_.end());
  if (captured_ == control) captured_ = nullptr;
}

// Removing the control first keeps a single entry for it, so it is painted and hit-tested once.
void Surface::BringToFront(WindowlessControl* control) {
  Detach(control);
  zList_.push_back(control);
}

void Surface::SendToBack(WindowlessControl* control) {
  Detach(control);
  zList_.insert(zList_.begin(), control);
}

// Counted from the back: 0 is the rearmost control, -1 means not in the list.
int Surface::ZPosition(const WindowlessControl* control) const {
  auto it = std::find(zList_.begin(), zList_.end(), control);
  return it == zList_.end() ? -1 : static_cast<int>(it - zList_.begin());
}

// Walks from the end of the list, the reverse of painting order, so the control drawn on top wins.
WindowlessControl* Surface::ControlAt(QPointF pixel) const {
  for (auto it = zList_.rbegin(); it != zList_.rend(); ++it)
    if ((*it)->TakesMouseAt(pixel)) return *it;
  return nullptr;
}

// raise() and lower() reorder Qt's child list but not windowed_, so the order comes from
// children() and windowed_ only maps each widget to its control.
std::vector<WindowedControl*> Surface::WindowedControls() const {
  std::vector<WindowedControl*> stacked;
  stacked.reserve(windowed_.size());
  for (const QObject* child : children())  // Qt keeps the children in stacking order, back first
    for (WindowedControl* control : windowed_)
      if (&control->Widget() == child) stacked.push_back(control);
  return stacked;
}

void Surface::AttachWindowed(WindowedControl* control) { windowed_.push_back(control); }

void Surface::DetachWindowed(WindowedControl* control) {
  windowed_.erase(std::remove(windowed_.begin(), windowed_.end(), control), windowed_.end());
}

void Surface::SetBackground(Color color) {
  backColor_ = color;
  update();
}

void Surface::SetBackgroundPicture(const Picture& picture) {
  background_ = picture;
  drawn_ = QPixmap();
  update();
}

void Surface::PaintPicture(const Picture& picture, double x1, double y1, double width1,
                           double height1, double x2, double y2, double width2, double height2) {
  if (picture.IsNull()) return;
  // Rounds to whole pixels after conversion: at 15 units per pixel, 100 units are 6.67, hence 7.
  auto px = [this](double units) { return std::nearbyint(ToPixels(units)); };
  // The sign is tested on the units as passed, before conversion. The source size then serves as
  // the default target size, which gives an unstretched copy.
  QRectF source(px(x2), px(y2), width2 < 0 ? picture.WidthPixels() : px(width2),
                height2 < 0 ? picture.HeightPixels() : px(height2));
  QRectF target(px(x1), px(y1), width1 < 0 ? source.width() : px(width1),
                height1 < 0 ? source.height() : px(height1));
  // The layer must cover both the widget and the target: a target at 90 with width 40 ends at 130,
  // so a widget 120 wide needs a layer 131 wide.
  QSize needed = size().expandedTo(
      QSize(static_cast<int>(target.right()) + 1, static_cast<int>(target.bottom()) + 1));
  // The layer grows in each direction separately and does not shrink here: 200x50 with 120x80
  // needed becomes 200x80. Earlier drawing is copied over, and the new area stays transparent so
  // the background shows through.
  if (drawn_.size() != needed.expandedTo(drawn_.size())) {
    QPixmap grown(needed.expandedTo(drawn_.size()));
    grown.fill(Qt::transparent);
    if (!drawn_.isNull()) QPainter(&grown).drawPixmap(0, 0, drawn_);
    drawn_ = grown;
  }
  QPainter painter(&drawn_);
  // Source mode replaces the pixels together with their alpha, so transparent parts of the picture
  // erase earlier drawing instead of leaving it visible.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawPixmap(target, picture.Pixmap(), source);
  update();
}

// The order is the stacking order, each step covering the one before. Windowed controls are
// missing here because Qt paints child widgets itself.
void Surface::PaintContents(QPainter& painter) const {
  painter.fillRect(rect(), ToQColor(backColor_));
  if (!background_.IsNull()) painter.drawPixmap(0, 0, background_.Pixmap());
  if (!drawn_.isNull()) painter.drawPixmap(0, 0, drawn_);
  for (const WindowlessControl* control : zList_) control->Paint(painter);
}

void Surface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintContents(painter);
}

// The control's own pointer wins over the container's; 0 at both levels falls back to the cursor
// inherited from the parent widget.
void Surface::ApplyCursor(const WindowlessControl* hovered) {
  int pointer = hovered ? hovered->MousePointerValue() : 0;
  if (pointer == 0) pointer = ownPointer_;
  if (pointer == 99 && hovered) {
    if (auto* placed = dynamic_cast<const PlacedControl*>(hovered)) {
      setCursor(placed->MouseIcon->Cursor());
      return;
    }
  }
  if (pointer == 0)
    unsetCursor();
  else
    setCursor(CursorShapeOf(pointer));
}

// Hit-tests the real pointer position, as no mouse event need arrive after a property change.
void Surface::RefreshCursor() { ApplyCursor(ControlAt(mapFromGlobal(QCursor::pos()))); }

void Surface::DeliverMouse(MouseAction action, QMouseEvent* event) {
  const QPointF pixel = event->position();
  const int shift = ShiftBitsFromQt(static_cast<int>(event->modifiers()));
  // A move reports all the buttons held, a press or release just the one that changed.
  const int button =
      action == MouseAction::Move ? ButtonsOf(event->buttons()) : ButtonOf(event->button());
  const bool releasing = action == MouseAction::Up;
  WindowlessControl* target = nullptr;
  bool toContainer = false;
  // While a press is captured, its taker gets the mouse even when the pointer is elsewhere; the
  // hit test counts only without a capture.
  if (captured_ || containerCaptured_) {
    target = captured_;
    toContainer = containerCaptured_;
  } else {
    target = ControlAt(pixel);
    toContainer = target == nullptr;
  }
  if (action == MouseAction::Down) {
    captured_ = target;
    containerCaptured_ = toContainer;
  }
  // The capture ends with the last button: after left and right are pressed, releasing left keeps
  // it. The target was chosen above, so this final release still reaches it.
  if (releasing && event->buttons() == Qt::NoButton) {
    captured_ = nullptr;
    containerCaptured_ = false;
  }
  // The cursor is left alone during a drag.
  if (action == MouseAction::Move && !(event->buttons() & Qt::AllButtons)) ApplyCursor(target);

  if (target) {
    auto* placed = dynamic_cast<PlacedControl*>(target);
    // Placed controls get coordinates from their own corner: at 15 units per pixel, pixel 100 is
    // 1500, and with Left 600 the handler sees 900. Other controls get surface coordinates.
    const double x = ToUnits(pixel.x()) - (placed ? placed->Left() : 0.0);
    const double y = ToUnits(pixel.y()) - (placed ? placed->Top() : 0.0);
    // A click belongs to a left-button release over the control that took the press.
    const bool click = releasing && button == 1 && target->TakesMouseAt(pixel);
    vbtime::RunEventHandler("MouseEvent", [&] {
      // The handler may destroy the control; the surface forgets it in Detach.
      target->Dispatch(action, button, shift, x, y);
      // Only the address is compared, so a control destroyed by its MouseUp handler is not touched
      // again.
      if (click && std::find(zList_.begin(), zList_.end(), target) != zList_.end())
        target->Dispatch(MouseAction::Click, 0, 0, 0, 0);
    });
  } else if (toContainer && owner_) {
    const double x = ToUnits(pixel.x()), y = ToUnits(pixel.y());
    const bool click = releasing && button == 1 && rect().contains(pixel.toPoint());
    vbtime::RunEventHandler("MouseEvent", [&] {
      owner_->SurfaceMouse(action, button, shift, x, y);
      if (click) owner_->SurfaceMouse(MouseAction::Click, 0, 0, 0, 0);
    });
  }
}

void Surface::mousePressEvent(QMouseEvent* event) { DeliverMouse(MouseAction::Down, event); }
void Surface::mouseReleaseEvent(QMouseEvent* event) { DeliverMouse(MouseAction::Up, event); }
void Surface::mouseMoveEvent(QMouseEvent* event) { DeliverMouse(MouseAction::Move, event); }

void Surface::mouseDoubleClickEvent(QMouseEvent* event) {
  // VB: the second press of a double click raises DblClick in place of MouseDown.
  WindowlessControl* target = ControlAt(event->position());
  // Captured as for an ordinary press, so the release that follows goes to the same target.
  captured_ = target;
  containerCaptured_ = target == nullptr;
  if (event->button() != Qt::LeftButton) return DeliverMouse(MouseAction::Down, event);
  vbtime::RunEventHandler("DblClick", [&] {
    if (target)
      target->Dispatch(MouseAction::DblClick, 0, 0, 0, 0);
    else if (owner_)
      owner_->SurfaceMouse(MouseAction::DblClick, 0, 0, 0, 0);
  });
}

void Surface::keyPressEvent(QKeyEvent* event) {
  const int shift = ShiftBitsFromQt(static_cast<int>(event->modifiers()));
  int code = VirtualKeyFromQt(event->key());
  if (!owner_) return;
  vbtime::RunEventHandler("KeyDown", [&] {
    if (code != 0) owner_->SurfaceKey(KeyAction::Down, code, shift);
    const QString text = event->text();
    // Only text of one UTF-16 unit raises KeyPress, and Delete's 0x7F does not. The character is
    // held apart from the key code, so KeyPress follows even if KeyDown set the code to 0.
    if (text.size() == 1 && text.at(0).unicode() != 0x7F) {
      int ascii = text.at(0).unicode();
      owner_->SurfaceKey(KeyAction::Press, ascii, shift);
    }
  });
}

void Surface::keyReleaseEvent(QKeyEvent* event) {
  // Qt sends releases while a held key repeats; skipping them leaves one KeyUp for the real
  // release.
  if (event->isAutoRepeat() || !owner_) return;
  const int shift = ShiftBitsFromQt(static_cast<int>(event->modifiers()));
  int code = VirtualKeyFromQt(event->key());
  if (code == 0) return;
  vbtime::RunEventHandler("KeyUp", [&] { owner_->SurfaceKey(KeyAction::Up, code, shift); });
}

void Surface::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && owner_)
    vbtime::RunEventHandler("Form_Resize", [this] { owner_->SurfaceWindowStateChanged(); });
}

void Surface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (owner_) vbtime::RunEventHandler("Form_Resize", [this] { owner_->SurfaceResized(); });
}

void Surface::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the window, which leaves the decision to the owner.
  event->ignore();
  if (owner_) vbtime::RunEventHandler("Form_Unload", [this] { owner_->SurfaceCloseRequested(); });
}

bool Surface::event(QEvent* event) {
  // Windowless controls have no widget of their own to show a tip, so the surface looks up the one
  // under the pointer.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const WindowlessControl* control = ControlAt(help->pos());
    QString tip = control ? control->ToolTip() : QString();
    if (Qt::mightBeRichText(tip)) tip = "<qt>" + tip.toHtmlEscaped() + "</qt>";  // shown as typed
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, this);
    return true;
  }
  return QWidget::event(event);
}

void RepaintAll() {
  // repaint() paints before it returns, whereas update() would wait for the event loop.
  for (Surface* surface : AllSurfaces())
    if (surface->isVisible()) surface->repaint();
}

}  // namespace ui
