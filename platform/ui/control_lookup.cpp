// Looking up forms and controls by name.
#include "platform/ui/control_lookup.h"

#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/surface.h"
#include "platform/ui/windowed_control.h"
#include "platform/ui/windowless_control.h"

namespace ui {
namespace {

// The form's own surface and every surface of a picture box within it.
std::vector<Surface*> SurfacesOf(Form& form) {
  // The form's own surface comes first, so within each kind of control its own are found before
  // those in picture boxes.
  std::vector<Surface*> surfaces{&form.Window()};
  for (QWidget* widget : form.Window().findChildren<QWidget*>())
    if (auto* surface = dynamic_cast<Surface*>(widget)) surfaces.push_back(surface);
  return surfaces;
}

}  // namespace

Form* FindLoadedForm(const QString& name) {
  for (Form* form : LoadedForms())
    if (form->Name() == name) return form;
  return nullptr;
}

// Windowless controls on all surfaces are tried before windowed ones. A name match with another
// index sets the fault to NoSuchIndex and the search goes on: with only elements 0 to 2 present,
// index 7 ends as NoSuchIndex, an unknown name as NoSuchName.
FoundControl FindControl(Form& form, const QString& name, int index) {
  LookupFault fault = LookupFault::NoSuchName;
  auto matches = [&](const QString& controlName, int controlIndex) {
    if (controlName != name) return false;
    fault = LookupFault::NoSuchIndex;
    return controlIndex == index;
  };
  for (Surface* surface : SurfacesOf(form))
    for (WindowlessControl* control : surface->ZList())
      if (matches(control->Name(), control->Index())) return control;
  for (Surface* surface : SurfacesOf(form))
    for (WindowedControl* control : surface->WindowedControls())
      if (matches(control->Name(), control->Index())) return control;
  return fault;
}

}  // namespace ui
