// Synthetic input through Qt's event delivery.
#include "platform/ui/input_injection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QtMath>

#include "platform/ui/form.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/list_box.h"
#include "platform/ui/surface.h"
#include "platform/ui/windowless_control.h"

namespace ui {
namespace {

// The first widget from the pressed one outward that takes the focus by a click gets it, before
// the press is delivered.
void GiveClickFocus(QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
      widget->setFocus(Qt::MouseFocusReason);
      return;
    }
    if (widget->isWindow()) return;
  }
}

// The mouse events of one gesture at one point, all to the widget the first one hit (the window
// system's implicit grab). A handler may destroy the widget or its window: the rest is then
// dropped.
class Gesture {
 public:
  explicit Gesture(WidgetPoint point)
      : window_(point.widget->window()), at_(point.widget->mapTo(window_, point.pixel)) {
    QWidget* hit = window_->childAt(QPoint(qFloor(at_.x()), qFloor(at_.y())));
    target_ = hit != nullptr ? hit : window_.data();
  }

  void Press(Qt::MouseButton button) {
    GiveClickFocus(target_);
    Send(QEvent::MouseButtonPress, button, button);
  }
  void Release(Qt::MouseButton button) { Send(QEvent::MouseButtonRelease, button, Qt::NoButton); }
  void DoubleClick() { Send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton); }
  void Move() { Send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton); }

 private:
  void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
    if (!window_ || !target_) return;
    QMouseEvent event(type, target_->mapFrom(window_, at_), at_, window_->mapToGlobal(at_), button,
                      held, Qt::NoModifier);
    QApplication::sendEvent(target_, &event);
  }

  QPointer<QWidget> window_;
  QPointF at_;  // in the window's pixels
  QPointer<QWidget> target_;
};

// A key pressed and released; the release is dropped when a handler destroyed the widget.
void Stroke(QWidget& widget, int qtKey, int shift, const QString& text) {
  const auto modifiers = Qt::KeyboardModifiers(QtModifiersFromShiftBits(shift));
  QPointer<QWidget> target(&widget);
  QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
  QApplication::sendEvent(target, &press);
  if (!target) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// The virtual key that types a character alone or with shift (letters, digits, space), or 0.
int VirtualKeyTyping(const QString& character) {
  if (character.size() != 1) return 0;
  const char16_t c = character.at(0).unicode();
  if (c >= u'a' && c <= u'z') return c - u'a' + 'A';
  if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ') return c;
  return 0;
}

}  // namespace

WidgetPoint CentreOf(const PlacedControl& control) {
  return {&control.ContainerSurface(), QRectF(control.PixelRect()).center()};
}

WidgetPoint CentreOf(const WindowedControl& control) {
  const QWidget& widget = control.Widget();
  return {widget.parentWidget(), QRectF(widget.geometry()).center()};
}

WidgetPoint RowCentreOf(ListBox& list, int row) {
  auto* rows = qobject_cast<QListWidget*>(&list.Widget());
  QListWidgetItem* item = rows != nullptr ? rows->item(row) : nullptr;
  if (item == nullptr) return CentreOf(list);
  rows->scrollToItem(item);
  // The part of the row the viewport shows (a row may be taller than a one-line list).
  const QRect shown = rows->visualItemRect(item).intersected(rows->viewport()->rect());
  return {rows->viewport(), QRectF(shown).center()};
}

void ClickAt(WidgetPoint point, Qt::MouseButton button) {
  Gesture gesture(point);
  gesture.Press(button);
  gesture.Release(button);
}

void MoveTo(WidgetPoint point) { Gesture(point).Move(); }

void DoubleClickAt(WidgetPoint point) {
  Gesture gesture(point);
  gesture.Press(Qt::LeftButton);
  gesture.Release(Qt::LeftButton);
  gesture.Press(Qt::LeftButton);
  gesture.DoubleClick();
  gesture.Release(Qt::LeftButton);
}

bool PressKey(QWidget& widget, int virtualKey, int shift) {
  const int qtKey = QtKeyFromVirtualKey(virtualKey);
  if (qtKey == 0) return false;
  const char16_t character = KeyCharacter(virtualKey, shift);
  Stroke(widget, qtKey, shift, character != 0 ? QString(QChar(character)) : QString());
  return true;
}

void TypeText(QWidget& widget, const QString& text) {
  QPointer<QWidget> target(&widget);
  for (qsizetype i = 0; i < text.size() && target;) {
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    i += length;
    const int virtualKey = VirtualKeyTyping(character);
    const bool shifted = character.at(0).isUpper();
    Stroke(*target, virtualKey != 0 ? QtKeyFromVirtualKey(virtualKey) : 0, shifted ? 1 : 0,
           character);
  }
}

QWidget& KeyTarget(Form& form) {
  QWidget* focus = form.Window().focusWidget();
  return focus != nullptr ? *focus : form.Window();
}

}  // namespace ui
