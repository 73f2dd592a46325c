// Forms: a top-level window whose client area is a Surface. Geometry in twips (15 to the pixel),
// as set and read back unchanged; the controls on it use the form's units (twips unless the form
// chooses pixels). WindowState is logical (0 normal, 1 minimised, 2 maximised): code sets and
// reads it, and every change raises Form_Resize synchronously, also when the window system made
// it. Form_Resize also runs when the form is first shown and when its size changes while shown
// and not minimised.
//
// Loading: a form is reached through a FormRef (`inline ui::FormRef<FrmExit> frmExit;`), which
// creates it and runs Form_Load once on the first touch of the form or any of its controls
// (`frmExit->Label2.Caption = ...`). The constructor sets the design values of the controls;
// Form_Load does the run-time work. Unload runs Form_Unload(cancel) and, unless cancelled, hides
// the window and destroys the form once control is back in the event loop that called it (so a
// handler of the form may unload it); the next touch loads a fresh one. Unloading a form that is
// not loaded does nothing.
#pragma once

#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/container.h"
#include "platform/ui/picture.h"
#include "platform/ui/placement.h"
#include "platform/ui/property.h"
#include "platform/ui/surface_owner.h"

namespace ui {

inline constexpr double kTwipsPerPixel = 15.0;

enum class ScaleUnits { Twips, Pixels };

class FormSlot;

class Form : public PropertyOwner, public Container, private SurfaceOwner, public Placement {
 public:
  explicit Form(QString name, ScaleUnits units = ScaleUnits::Twips);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Property<QString> Caption{this};
  Property<int> WindowState{this, 0};
  Property<bool> Visible{this, false};
  Property<QString> Tag{this};
  Property<bool> Borderless{this, false};
  Property<bool> ShowInTaskbar{this, true};
  Property<bool> TopMost{this, false};
  Property<int> Alpha{this, 255};  // 0 transparent .. 255 opaque; stored where the system lacks it
  Property<bool> KeyPreview{this, false};
  Property<ui::Picture> Icon{this};
  Property<ui::Picture> Picture{this};
  Property<Color> BackColor{this, RGB(240, 240, 240)};
  Property<double> FontSize{this,
                            9.0};  // points; the window's own text and the default of its widgets

  const QString& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  // Loads the form first when it is not loaded (a form that is a plain object, not made through
  // FormRef or LoadNew, is loaded here and never destroyed by Unload).
  void Show();
  void Hide();
  // VB's SetFocus of a form: the window is activated and its client area takes the keyboard focus.
  void SetFocus();
  // VB's ReleaseCapture, then WM_NCLBUTTONDOWN with HTCAPTION: the window system moves the window
  // with the pointer as if its caption were dragged. False where the system offers no such move
  // (a window not shown, the offscreen platform).
  bool StartSystemMove();
  // VB's `Unload Me`. Returns false when Form_Unload cancelled.
  bool Unload();
  // The client area in the form's units.
  double ScaleWidth() const;
  double ScaleHeight() const;

  // Window region: the picture's pixels of this colour are left out of the window; the picture's
  // top left lies at the window's top left. ClearRegion shows the whole window again.
  void SetRegionFromPicture(const ui::Picture& picture, Color transparent);
  void ClearRegion();
  void PaintPicture(const ui::Picture& picture, double x1, double y1, double width1 = -1,
                    double height1 = -1, double x2 = 0, double y2 = 0, double width2 = -1,
                    double height2 = -1);

  // Runs the form's key handler for a key of the form or (with KeyPreview) of one of its controls.
  void RunKeyHandler(KeyAction action, int& code, int shift);

  Surface& ContainerSurface() override { return *window_; }
  Form& OwnerForm() override { return *this; }
  Surface& Window() const { return *window_; }

  // Loads a form made with `new` (a further instance of a form class, VB's `New`): registers it and
  // runs Form_Load. FormRef uses it for the default instance.
  static void LoadInstance(Form* form, FormSlot* slot);

  // The form's own events; public so that code can run them as VB code calls them
  // (`Form_KeyDown(112, 0)`). Key codes are virtual-key codes; KeyAscii may be set to 0 to drop it.
  virtual void Form_KeyDown(int keyCode, int shift) { (void)keyCode, (void)shift; }
  virtual void Form_KeyUp(int keyCode, int shift) { (void)keyCode, (void)shift; }
  virtual void Form_KeyPress(int& keyAscii) { (void)keyAscii; }
  virtual void Form_MouseDown(int button, int shift, double x, double y);
  virtual void Form_MouseUp(int button, int shift, double x, double y);
  virtual void Form_MouseMove(int button, int shift, double x, double y);
  virtual void Form_Click() {}
  virtual void Form_DblClick() {}

 protected:
  virtual void Form_Load() {}
  virtual void Form_Unload(int& cancel) { (void)cancel; }
  virtual void Form_Resize() {}

  void PropertyChanged(const void* property) override;

 private:
  void SurfaceMouse(MouseAction action, int button, int shift, double x, double y) override;
  void SurfaceKey(KeyAction action, int& code, int shift) override;
  void SurfaceWindowStateChanged() override;
  void SurfaceResized() override;
  void SurfaceCloseRequested() override;
  void ApplyGeometry();
  void ApplyWindowState();
  void ApplyFlags();
  void SizeChanged();
  void EnsureLoaded();

  QString name_;
  std::unique_ptr<Surface> window_;
  FormSlot* slot_ = nullptr;
  bool loaded_ = false;
  bool owned_ = false;  // made with new: Unload destroys it
  bool shownOnce_ = false;
  bool applying_ = false;
};

// Where a form's default instance is kept.
class FormSlot {
 public:
  bool IsLoaded() const { return instance_ != nullptr; }

 protected:
  Form* instance_ = nullptr;
  friend class Form;
};

template <typename F>
class FormRef : public FormSlot {
 public:
  F& Get() {
    if (!instance_) Form::LoadInstance(new F(), this);
    return static_cast<F&>(*instance_);
  }
  F& operator()() { return Get(); }
  F* operator->() { return &Get(); }
  // Unloads the form when it is loaded; never loads it.
  void Unload() {
    if (instance_) instance_->Unload();
  }
};

// Creates and loads a further instance of a form class; the instance lives until it is unloaded.
template <typename F, typename... Args>
F& LoadNew(Args&&... args) {
  F* form = new F(std::forward<Args>(args)...);
  Form::LoadInstance(form, nullptr);
  return *form;
}

// Every loaded form, in load order (VB's Forms collection).
std::vector<Form*> LoadedForms();

// Unloads every loaded form with one of these names; forms that are not loaded are left alone.
void UnloadForms(std::initializer_list<const char*> names);
// Hides every loaded form with one of these names; never loads one.
void HideForms(std::initializer_list<const char*> names);

}  // namespace ui
