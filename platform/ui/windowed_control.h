// Windowed controls (ListBox, TextBox, PictureBox): a Qt widget each, a child of the container's
// surface, so always above every windowless control of the container. Geometry in the
// container's units, rounded to whole pixels when placed. ZOrder orders them among their windowed
// siblings. Key events go to the owning form's Form_KeyDown/KeyUp/KeyPress first when the form
// has KeyPreview set. KeyPress runs before the widget applies the key. GotFocus and LostFocus run
// when the keyboard focus moves to or from the control within its application, not when its window
// is merely activated or deactivated.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/container.h"
#include "platform/ui/events.h"
#include "platform/ui/placement.h"
#include "platform/ui/property.h"

class QWidget;

namespace ui {

class Surface;

class WindowedControl : public PropertyOwner, public MouseEvents, public Placement {
 public:
  virtual ~WindowedControl();
  WindowedControl(const WindowedControl&) = delete;
  WindowedControl& operator=(const WindowedControl&) = delete;

  Property<bool> Visible{this, true};
  Property<bool> Enabled{this, true};
  Property<QString> Tag{this};
  Property<QString> ToolTipText{this};

  KeyCodeSlot KeyDown, KeyUp;
  KeyAsciiSlot KeyPress;
  ClickSlot GotFocus, LostFocus;

  const QString& Name() const { return name_; }
  int Index() const { return index_; }
  // 0 front, 1 back among the windowed controls of the container.
  void ZOrder(int position = 0);
  void SetFocus();
  Container& ParentContainer() const { return *container_; }
  QWidget& Widget() const;

  void SetArrayEvents(const IndexedEvents* events) { arrayEvents_ = events; }
  // Runs the key event through the form's preview, then the control's slot (or the array's).
  void DispatchKey(KeyAction action, int& code, int shift);
  void DispatchMouse(MouseAction action, int button, int shift, double x, double y);

 protected:
  // The widget becomes a child of the container's surface; the control owns it.
  WindowedControl(Container* container, QString name, int index, std::unique_ptr<QWidget> widget);
  void PropertyChanged(const void* property) override;
  void CopyWindowedFrom(const WindowedControl& other);
  // Installs the filter that turns the widget's mouse and key events into the slots. A control
  // whose widget reports these itself (a picture box) leaves it out.
  void ForwardWidgetEvents(QWidget* target);

 private:
  void PlaceWidget();

  Container* container_;
  QPointer<Surface> surface_;  // the container's, which lists the control
  QString name_;
  int index_;
  QPointer<QWidget> widget_;  // owned; null once its container's surface deleted it
  std::unique_ptr<QObject> filter_;
  const IndexedEvents* arrayEvents_ = nullptr;
};

}  // namespace ui
