// The state dump: a JSON snapshot of the client's state for whole-program tests, written after
// start-up and after every dispatched server command when MORVAST_STATE_DUMP names a file.
// Each module adds a contributor for what it owns. A contributor never returns a secret (the
// credential, the proxy password, login or reconnect frames).
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

namespace ui {
class Form;
class ListBox;
class PictureBox;
class TextBox;
class WindowedControl;
class WindowlessControl;
}  // namespace ui
namespace web {
class WebPanel;
}

namespace morvast {

using StateContributor = std::function<QJsonValue()>;

// Adds (or replaces) the contributor whose value appears under `name` in the snapshot.
void AddStateContributor(const QString& name, StateContributor contributor);
void RemoveStateContributor(const QString& name);

// The snapshot: one member per contributor. A contributor that throws gives null and the others
// still appear.
QJsonObject CollectState();

// Writes the snapshot whole to a temporary file beside `path` and renames it into place, so a
// reader never sees a partial file. Returns false when the file cannot be written (nothing raised).
bool WriteStateDump(const QString& path);

// Writes to the file MORVAST_STATE_DUMP names; does nothing and returns true when it is unset.
bool WriteStateDump();

// The snapshot of one control: name, index, left, top, width, height, visible, enabled, picture
// (the resource id, 0 for none), caption or list lines, and z (the place in its container's
// windowless z-list, 0 the back, or among its windowed siblings). Geometry as stored (fractional).
QJsonObject ControlState(const ui::WindowlessControl& control);
QJsonObject ControlState(const ui::ListBox& list);
QJsonObject ControlState(const ui::TextBox& box);
QJsonObject ControlState(const ui::PictureBox& box);
QJsonObject ControlState(const web::WebPanel& panel, const QString& name);

// A loaded form: name, caption, window state, visible, and "controls" with every windowless control
// of its client area, back to front. Windowed controls are added by the form's owner.
QJsonObject FormState(const ui::Form& form);

}  // namespace morvast
