// Finding a loaded form and one of its controls by the name and index the code gives them (for
// drivers that name controls in text). A form's controls are those of its client area and of every
// picture box in it, at any depth.
#pragma once

#include <QString>
#include <variant>

namespace ui {

class Form;
class WindowedControl;
class WindowlessControl;

// The first loaded form of this name (several instances may share one), or null.
Form* FindLoadedForm(const QString& name);

enum class LookupFault { NoSuchName, NoSuchIndex };
using FoundControl = std::variant<WindowlessControl*, WindowedControl*, LookupFault>;

// The control `name` with `index` (0 outside a control array). Names are matched exactly.
FoundControl FindControl(Form& form, const QString& name, int index);

}  // namespace ui
