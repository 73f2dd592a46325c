// Forms: the top-level window, its geometry in twips, its logical window state and loading.
#include "platform/ui/form.h"

#include <QBitmap>
#include <QFont>
#include <QRegion>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/ui/surface.h"
#include "platform/vbtime/event_entry.h"

namespace ui {
namespace {

// Keeps each form's logical properties and its real window in step, and tracks which forms are
// loaded. Code changes a property, PropertyChanged carries it to the window, and the Surface
// callbacks bring changes made by the window system back into the properties. The applying_ flag
// separates the two directions, so that the window's reaction to a change made here is not taken
// for one from outside. Loading enters a form in the shared list before Form_Load runs; unloading
// removes it and, for forms made with new, defers the deletion to the event loop.
std::vector<Form*>& Registry() {
  static std::vector<Form*> forms;
  return forms;
}

// Rounds to the nearest pixel, halves to the even one in the default rounding mode: 100 twips are
// 6.67, so 7 pixels; 37.5 twips are 2.5, so 2.
int ToPixel(double twips) { return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel)); }

}  // namespace

Form::Form(QString name, ScaleUnits units)
    : Placement(this, 4800, 3600),
      name_(std::move(name)),
      window_(std::make_unique<Surface>(static_cast<SurfaceOwner*>(this),
                                        units == ScaleUnits::Twips ? kTwipsPerPixel : 1.0,
                                        nullptr)) {
  window_->SetBackground(BackColor);
  ApplyGeometry();
}

Form::~Form() {
  // The window is a member and outlives this body, so it is detached first and cannot call back
  // into a form that is being destroyed.
  window_->SetOwner(nullptr);
  auto& forms = Registry();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (slot_ && slot_->instance_ == this) slot_->instance_ = nullptr;
}

void Form::LoadInstance(Form* form, FormSlot* slot) {
  form->slot_ = slot;
  // The slot is filled before loading, so a Form_Load that reaches the form through its FormRef
  // gets this instance instead of creating a second one.
  if (slot) slot->instance_ = form;
  form->owned_ = true;
  form->EnsureLoaded();
}

void Form::EnsureLoaded() {
  if (loaded_) return;
  // Set before Form_Load, which may call Show and so come back here; the early return then stops a
  // second load.
  loaded_ = true;
  Registry().push_back(this);
  Form_Load();  // an error propagates to the code that touched the form; it stays loaded
}

std::vector<Form*> LoadedForms() { return Registry(); }

void UnloadForms(std::initializer_list<const char*> names) {
  // LoadedForms returns a copy of the list, so Unload can erase from the registry without
  // disturbing this loop.
  for (Form* form : LoadedForms()) {
    for (const char* name : names) {
      if (form->Name() == QLatin1String(name)) form->Unload();
    }
  }
}

void HideForms(std::initializer_list<const char*> names) {
  for (Form* form : LoadedForms()) {
    for (const char* name : names) {
      if (form->Name() == QLatin1String(name)) form->Hide();
    }
  }
}

void Form::Show() {
  // Loading must come first: PropertyChanged does not show the window while the form is not
  // loaded.
  EnsureLoaded();
  Visible = true;
}
void Form::Hide() { Visible = false; }

void Form::SetFocus() {
  window_->activateWindow();
  window_->setFocus(Qt::OtherFocusReason);
}

bool Form::StartSystemMove() {
  window_->ReleaseMouseCapture();
  // The handle is null until the native window exists, hence the test before the move is started.
  QWindow* handle = window_->windowHandle();
  return handle != nullptr && window_->isVisible() && handle->startSystemMove();
}

bool Form::Unload() {
  if (!loaded_) return true;
  int cancel = 0;
  Form_Unload(cancel);
  // A cancelled unload leaves the form loaded, listed and in its slot; nothing has been changed
  // before this point.
  if (cancel != 0) return false;
  loaded_ = false;
  window_->hide();
  Visible.StoreFromOwner(false);
  auto& forms = Registry();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  // Emptying the slot now, before the deferred deletion, lets the next touch through the FormRef
  // create a fresh form.
  if (slot_ && slot_->instance_ == this) slot_->instance_ = nullptr;
  slot_ = nullptr;
  if (!owned_) return true;
  // Destroyed once control is back in the event loop that was running: a handler of this form
  // may be the caller, also from inside a nested wait.
  auto* reaper = new QObject();
  // The helper object exists only to be deleted: its destroyed signal, sent when the loop handles
  // deleteLater, deletes the form.
  QObject::connect(reaper, &QObject::destroyed, [this] { delete this; });
  reaper->deleteLater();
  return true;
}

double Form::ScaleWidth() const { return window_->ToUnits(Width / kTwipsPerPixel); }
double Form::ScaleHeight() const { return window_->ToUnits(Height / kTwipsPerPixel); }

void Form::SetRegionFromPicture(const ui::Picture& picture, Color transparent) {
  if (picture.IsNull()) return;
  const QBitmap mask = picture.Pixmap().createMaskFromColor(ToQColor(transparent), Qt::MaskInColor);
  window_->setMask(QRegion(mask));
}

void Form::ClearRegion() { window_->clearMask(); }

void Form::PaintPicture(const ui::Picture& picture, double x1, double y1, double width1,
                        double height1, double x2, double y2, double width2, double height2) {
  window_->PaintPicture(picture, x1, y1, width1, height1, x2, y2, width2, height2);
}

void Form::RunKeyHandler(KeyAction action, int& code, int shift) {
  // The down and up handlers get a copy of the code; a change made by Form_KeyPress reaches the
  // caller, so 0 can drop the key.
  switch (action) {
    case KeyAction::Down:
      Form_KeyDown(code, shift);
      break;
    case KeyAction::Up:
      Form_KeyUp(code, shift);
      break;
    case KeyAction::Press:
      Form_KeyPress(code);
      break;
  }
}

void Form::Form_MouseDown(int, int, double, double) {}
void Form::Form_MouseUp(int, int, double, double) {}
void Form::Form_MouseMove(int, int, double, double) {}

void Form::ApplyGeometry() {
  // Without the flag a resize reported during setGeometry could overwrite the stored twips with
  // rounded ones: a Width of 100 becomes 7 pixels, which would read back as 105.
  applying_ = true;
  window_->setGeometry(ToPixel(Left), ToPixel(Top), std::max(0, ToPixel(Width)),
                       std::max(0, ToPixel(Height)));
  applying_ = false;
}

void Form::ApplyWindowState() {
  // While the window is hidden the state is only stored; the Visible branch of PropertyChanged
  // applies it after showing.
  if (!window_->isVisible()) return;
  applying_ = true;
  switch (WindowState) {
    case 1:
      window_->showMinimized();
      break;
    case 2:
      window_->showMaximized();
      break;
    default:
      window_->showNormal();
      break;
  }
  applying_ = false;
}

void Form::ApplyFlags() {
  const bool wasVisible = window_->isVisible();
  Qt::WindowFlags flags = ShowInTaskbar ? Qt::Window : Qt::Tool;
  if (Borderless) flags |= Qt::FramelessWindowHint;
  if (TopMost) flags |= Qt::WindowStaysOnTopHint;
  applying_ = true;
  window_->setWindowFlags(flags);  // hides the window
  if (wasVisible) window_->show();
  applying_ = false;
  // Called after applying_ is cleared, because ApplyWindowState sets and clears the same flag
  // itself; inside the guarded part it would end the guard early.
  if (wasVisible) ApplyWindowState();
}

void Form::SizeChanged() {
  if (window_->isVisible() && WindowState != 1) Form_Resize();
}

void Form::PropertyChanged(const void* property) {
  // The changed property is recognised by the address of the member.
  if (property == &Caption) {
    window_->setWindowTitle(Caption);
  } else if (property == &Left || property == &Top) {
    ApplyGeometry();
  } else if (property == &Width || property == &Height) {
    ApplyGeometry();
    SizeChanged();
  } else if (property == &WindowState) {
    ApplyWindowState();
    Form_Resize();
  } else if (property == &Visible) {
    if (!Visible) {
      window_->hide();
      return;
    }
    if (!loaded_) return;
    ApplyGeometry();
    applying_ = true;
    window_->show();
    applying_ = false;
    ApplyWindowState();
    // The first Form_Resize waits until geometry and window state are applied, so the handler sees
    // the final values.
    if (!shownOnce_) {
      shownOnce_ = true;
      Form_Resize();
    }
  } else if (property == &Borderless || property == &ShowInTaskbar || property == &TopMost) {
    ApplyFlags();
  } else if (property == &Alpha) {
    // Values outside the range are clamped: 300 gives 1.0, -5 gives 0.0, and 51 gives 0.2.
    window_->setWindowOpacity(std::clamp<int>(Alpha, 0, 255) / 255.0);
  } else if (property == &Icon) {
    window_->setWindowIcon(QIcon(Icon->Pixmap()));
  } else if (property == &Picture) {
    window_->SetBackgroundPicture(Picture);
  } else if (property == &BackColor) {
    window_->SetBackground(BackColor);
  } else if (property == &FontSize) {
    QFont font = window_->font();
    if (FontSize > 0) font.setPointSizeF(FontSize);
    window_->setFont(font);
  }
}

void Form::SurfaceMouse(MouseAction action, int button, int shift, double x, double y) {
  switch (action) {
    case MouseAction::Down:
      Form_MouseDown(button, shift, x, y);
      break;
    case MouseAction::Up:
      Form_MouseUp(button, shift, x, y);
      break;
    case MouseAction::Move:
      Form_MouseMove(button, shift, x, y);
      break;
    case MouseAction::Click:
      Form_Click();
      break;
    case MouseAction::DblClick:
      Form_DblClick();
      break;
  }
}

void Form::SurfaceKey(KeyAction action, int& code, int shift) {
  RunKeyHandler(action, code, shift);
}

void Form::SurfaceWindowStateChanged() {
  if (applying_) return;
  const Qt::WindowStates state = window_->windowState();
  // Qt's states can be combined, so minimised is tested first: a maximised window that is
  // minimised counts as 1.
  const int logical = state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0;
  if (logical == WindowState) return;
  WindowState.StoreFromOwner(logical);
  Form_Resize();
}

void Form::SurfaceResized() {
  if (applying_) return;
  // The window system resized the window: take its size (twips) unless it only minimised it.
  if (WindowState == 1) return;
  const double width = window_->width() * kTwipsPerPixel,
               height = window_->height() * kTwipsPerPixel;
  // Compared in pixels to keep twips that already fit: a Width of 4807 rounds to 320 pixels, so a
  // 320 pixel window does not turn it into 4800.
  if (ToPixel(Width) == window_->width() && ToPixel(Height) == window_->height()) return;
  Width.StoreFromOwner(width);
  Height.StoreFromOwner(height);
  SizeChanged();
}

// A close request takes the same path as Unload from code, so Form_Unload runs and can cancel the
// unloading.
void Form::SurfaceCloseRequested() { Unload(); }

}  // namespace ui
