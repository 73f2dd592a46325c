// The loaded forms in the state dump. Each form is a member under its name (further instances of
// one form class under "<name>#2", "<name>#3", ... in load order) holding its caption, geometry in
// twips, visible, window state, alpha, topmost, tag and "controls": every control of the form,
// windowless and windowed, also those inside its picture boxes, under its name and then its index
// ("Sysmsg" → "0", "1"). A control's entry holds what it has of: geometry in its container's units
// as stored, visible, enabled, picture id (0 for none), z (the place among the windowless, or among
// the windowed controls of its container, 0 the back), caption, ForeColor and BackColor (VB
// numbers), FontSize, FontBold, Alignment, a list box's lines, row count, top index and scroll bar,
// a text box's text. Reading never loads a form.
#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <map>

namespace ui {
class Form;
}
namespace web {
class WebPanel;
}

namespace morvast {

// One form's controls by name, then index.
class ControlEntries {
 public:
  void Add(const QString& name, int index, QJsonObject entry);
  QJsonObject ToJson() const;

 private:
  std::map<QString, QJsonObject> byName_;
};

// Every loaded form, as described above.
QJsonObject LoadedFormsState();

// Adds the controls that no container lists (the web panels) to the entry of the form of that name
// while it is loaded; replaces an earlier extension of that name.
using FormControlsExtension = std::function<void(ui::Form& form, ControlEntries& controls)>;
void ExtendFormControls(const QString& formName, FormControlsExtension extension);

// A web panel's entry: geometry, visible and enabled.
QJsonObject WebPanelState(const web::WebPanel& panel);

}  // namespace morvast
