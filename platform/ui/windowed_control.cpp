// Windowed controls: placement of the widget and its mouse and key events.
#include "platform/ui/windowed_control.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/ui/form.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/mouse_dispatch.h"
#include "platform/ui/surface.h"
#include "platform/vbtime/event_entry.h"

namespace ui {
namespace {

int ButtonOf(Qt::MouseButton button) {
  return button == Qt::LeftButton     ? 1
         : button == Qt::RightButton  ? 2
         : button == Qt::MiddleButton ? 4
                                      : 0;
}

// Turns a widget's input events into the control's slots; the widget still handles them.
class EventFilter : public QObject {
 public:
  explicit EventFilter(WindowedControl* control) : control_(control) {}

  bool eventFilter(QObject* target, QEvent* event) override {
    // A disabled widget's input goes on to its parent, as from a control that is not there.
    if (!static_cast<QWidget*>(target)->isEnabled()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
      // Calling event() directly bypasses the installed filters, so the key does not come back
      // here; returning true then stops Qt from delivering it a second time.
      case QEvent::KeyRelease: {
        // The control's key: the widget handles it unless a slot swallowed it, and it never goes on
        // to the container (the form sees it only through KeyPreview).
        if (!Key(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress))
          target->event(event);
        event->accept();
        return true;
      }
      case QEvent::MouseButtonPress:
        Mouse(MouseAction::Down, static_cast<QMouseEvent*>(event));
        break;
      case QEvent::MouseButtonRelease:
        Mouse(MouseAction::Up, static_cast<QMouseEvent*>(event));
        break;
      case QEvent::MouseMove:
        Mouse(MouseAction::Move, static_cast<QMouseEvent*>(event));
        break;
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        Focus(static_cast<QFocusEvent*>(event), event->type() == QEvent::FocusIn);
        break;
      // Takes the place of the second press, so no MouseDown is raised for it.
      case QEvent::MouseButtonDblClick:
        vbtime::RunEventHandler(
            "DblClick", [this] { control_->DispatchMouse(MouseAction::DblClick, 0, 0, 0, 0); });
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Returns true when a handler swallowed the key.
  bool Key(QKeyEvent* event, bool press) {
    const int shift = ShiftBitsFromQt(static_cast<int>(event->modifiers()));
    // A key without a virtual key code gives 0 and raises no KeyDown or KeyUp, but its text can
    // still raise KeyPress.
    int code = VirtualKeyFromQt(event->key());
    bool swallow = false;
    vbtime::RunEventHandler(press ? "KeyDown" : "KeyUp", [&] {
      if (code != 0) control_->DispatchKey(press ? KeyAction::Down : KeyAction::Up, code, shift);
      const QString text = event->text();
      if (press && text.size() == 1 && text.at(0).unicode() != 0x7F) {
        int ascii = text.at(0).unicode();
        control_->DispatchKey(KeyAction::Press, ascii, shift);
        // Only KeyPress can withhold the key from the widget, by setting the character to 0. A
        // KeyDown handler that zeroes the code leaves swallow false.
        swallow = ascii == 0;
      }
    });
    return swallow;
  }

  void Focus(const QFocusEvent* event, bool in) {
    const Qt::FocusReason reason = event->reason();
    // Focus changes caused by switching windows or opening a popup are not moves between controls,
    // so they raise neither slot.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    // A copy, so the handler may replace the slot while it runs.
    ClickSlot slot = in ? control_->GotFocus : control_->LostFocus;
    if (slot) vbtime::RunEventHandler(in ? "GotFocus" : "LostFocus", slot);
  }

  void Mouse(MouseAction action, QMouseEvent* event) {
    const int shift = ShiftBitsFromQt(static_cast<int>(event->modifiers()));
    const Surface& s = control_->ParentContainer().ContainerSurface();
    // Measured from the widget's corner but in the container's units: at 15 units per pixel, pixel
    // 20 becomes 300.
    const double x = s.ToUnits(event->position().x()), y = s.ToUnits(event->position().y());
    int button = ButtonOf(event->button());
    // Qt reports no single button for a move, so the held buttons are combined as bits.
    if (action == MouseAction::Move)
      button = (event->buttons() & Qt::LeftButton ? 1 : 0) |
               (event->buttons() & Qt::RightButton ? 2 : 0) |
               (event->buttons() & Qt::MiddleButton ? 4 : 0);
    const bool click = action == MouseAction::Up && button == 1;
    vbtime::RunEventHandler("MouseEvent", [&] {
      control_->DispatchMouse(action, button, shift, x, y);
      if (click) control_->DispatchMouse(MouseAction::Click, 0, 0, 0, 0);
    });
  }

  WindowedControl* control_;
};

}  // namespace

// The initial placement values notify nobody, so the widget gets its geometry from PlaceWidget at
// the first assignment to Left, Top, Width or Height.
WindowedControl::WindowedControl(Container* container, QString name, int index,
                                 std::unique_ptr<QWidget> widget)
    : Placement(this),
      container_(container),
      surface_(&container->ContainerSurface()),
      name_(std::move(name)),
      index_(index),
      widget_(widget.release()) {
  widget_->setParent(surface_);
  // setParent hides a widget, so it has to be shown again.
  widget_->show();
  surface_->AttachWindowed(this);
}

WindowedControl::~WindowedControl() {
  // The control leaves the surface's list before its widget is deleted, because WindowedControls()
  // asks each listed control for its widget.
  if (surface_) surface_->DetachWindowed(this);
  delete widget_.data();
}

// One filter, created at the first call, serves every widget passed in. Tracking is needed for
// MouseMove to run with no button held.
void WindowedControl::ForwardWidgetEvents(QWidget* target) {
  if (!filter_) filter_ = std::make_unique<EventFilter>(this);
  target->installEventFilter(filter_.get());
  target->setMouseTracking(true);
}

void WindowedControl::ZOrder(int position) {
  // Position 0 is the front; any other value sends the widget to the back. This reorders the
  // surface's child widgets, the order WindowedControls() reports.
  if (position == 0)
    widget_->raise();
  else
    widget_->lower();
}

QWidget& WindowedControl::Widget() const { return *widget_; }

void WindowedControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

void WindowedControl::PlaceWidget() {
  const Surface& s = container_->ContainerSurface();
  auto px = [&s](double units) { return static_cast<int>(std::nearbyint(s.ToPixels(units))); };
  // Rounds the edges, not the size, so neighbours meet without gap or overlap. At 15 units per
  // pixel, Left 100 and Width 100 give edges 7 and 13, so 6 pixels; rounding the width alone would
  // give 7 and run into a control starting at 200. A negative size becomes 0.
  const int left = px(Left), top = px(Top);
  widget_->setGeometry(left, top, std::max(0, px(Left + Width) - left),
                       std::max(0, px(Top + Height) - top));
}

// The address tells which property changed; one not listed has no effect on the widget. Derived
// controls handle their own properties first and pass the rest here.
void WindowedControl::PropertyChanged(const void* property) {
  if (property == &Left || property == &Top || property == &Width || property == &Height)
    PlaceWidget();
  else if (property == &Visible)
    widget_->setVisible(Visible);
  else if (property == &Enabled)
    widget_->setEnabled(Enabled);
  else if (property == &ToolTipText)
    widget_->setToolTip(ToolTipText);
}

void WindowedControl::CopyWindowedFrom(const WindowedControl& other) {
  // These are ordinary assignments, so each one passes through PropertyChanged and updates this
  // control's widget at once.
  CopyPlacementFrom(other);
  Enabled = other.Enabled;
  Tag = other.Tag;
  ToolTipText = other.ToolTipText;
  // The cast limits the assignment to the MouseEvents base and leaves the rest of the control
  // alone.
  static_cast<MouseEvents&>(*this) = other;  // the mouse slots
  KeyDown = other.KeyDown;
  KeyUp = other.KeyUp;
  KeyPress = other.KeyPress;
  GotFocus = other.GotFocus;
  LostFocus = other.LostFocus;
}

void WindowedControl::DispatchKey(KeyAction action, int& code, int shift) {
  Form& form = container_->OwnerForm();
  // With KeyPreview the form sees the key first and may change it; setting it to 0 keeps it from
  // the control's own handlers.
  if (form.KeyPreview) {
    form.RunKeyHandler(action, code, shift);
    if (code == 0) return;
  }
  if (action == KeyAction::Press) {
    // The control's own slot takes precedence over the control array's shared one, which also
    // receives the index. The code is passed by reference, so a handler's change gets back to the
    // event filter.
    if (KeyPress) {
      KeyAsciiSlot copy = KeyPress;
      copy(code);
    } else if (arrayEvents_ && arrayEvents_->KeyPress) {
      auto copy = arrayEvents_->KeyPress;
      copy(index_, code);
    }
    return;
  }
  const KeyCodeSlot& own = action == KeyAction::Down ? KeyDown : KeyUp;
  if (own) {
    // Runs a copy, so the handler may reassign the slot that called it.
    KeyCodeSlot copy = own;
    copy(code, shift);
  } else if (arrayEvents_) {
    auto& shared = action == KeyAction::Down ? arrayEvents_->KeyDown : arrayEvents_->KeyUp;
    if (shared) {
      auto copy = shared;
      copy(index_, code, shift);
    }
  }
}

void WindowedControl::DispatchMouse(MouseAction action, int button, int shift, double x, double y) {
  RunMouseSlot(*this, arrayEvents_, index_, action, button, shift, x, y);
}

}  // namespace ui
