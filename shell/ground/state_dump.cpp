// The state-dump registry and its atomic writer.
#include "shell/ground/state_dump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QWidget>
#include <exception>
#include <map>

#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/text_box.h"
#include "platform/web/web_panel.h"

namespace morvast {
namespace {

std::map<QString, StateContributor>& Contributors() {
  static std::map<QString, StateContributor> contributors;
  return contributors;
}

QJsonValue ValueOf(const StateContributor& contributor) {
  try {
    return contributor();
  } catch (const std::exception&) {
    return QJsonValue::Null;
  }
}

QJsonObject Geometry(const QString& name, int index, double left, double top, double width,
                     double height, bool visible, bool enabled) {
  return QJsonObject{{"name", name},       {"index", index},    {"left", left},
                     {"top", top},         {"width", width},    {"height", height},
                     {"visible", visible}, {"enabled", enabled}};
}

QJsonObject WindowedState(const ui::WindowedControl& c) {
  QJsonObject state =
      Geometry(c.Name(), c.Index(), c.Left, c.Top, c.Width, c.Height, c.Visible, c.Enabled);
  const QWidget* parent = c.Widget().parentWidget();
  state.insert("z", parent ? parent->children().indexOf(&c.Widget()) : 0);
  return state;
}

}  // namespace

void AddStateContributor(const QString& name, StateContributor contributor) {
  Contributors()[name] = std::move(contributor);
}

void RemoveStateContributor(const QString& name) { Contributors().erase(name); }

QJsonObject CollectState() {
  QJsonObject state;
  for (const auto& [name, contributor] : Contributors()) state.insert(name, ValueOf(contributor));
  return state;
}

bool WriteStateDump(const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QJsonDocument(CollectState()).toJson(QJsonDocument::Indented));
  return file.commit();
}

bool WriteStateDump() {
  const QString path = qEnvironmentVariable("MORVAST_STATE_DUMP");
  if (path.isEmpty()) return true;
  return WriteStateDump(path);
}

QJsonObject ControlState(const ui::WindowlessControl& control) {
  QJsonObject state{{"name", control.Name()},
                    {"index", control.Index()},
                    {"visible", static_cast<bool>(control.Visible)},
                    {"z", control.ZPosition()}};
  if (const auto* placed = dynamic_cast<const ui::PlacedControl*>(&control)) {
    state.insert("left", placed->Left());
    state.insert("top", placed->Top());
    state.insert("width", placed->Width());
    state.insert("height", placed->Height());
    state.insert("enabled", static_cast<bool>(placed->Enabled));
  }
  if (const auto* image = dynamic_cast<const ui::Image*>(&control))
    state.insert("picture", image->Picture().Id());
  if (const auto* label = dynamic_cast<const ui::Label*>(&control))
    state.insert("caption", label->Caption());
  return state;
}

QJsonObject ControlState(const ui::ListBox& list) {
  QJsonObject state = WindowedState(list);
  QJsonArray lines;
  for (int row = 0; row < list.ListCount(); ++row) lines.append(list.List(row));
  state.insert("lines", lines);
  return state;
}

QJsonObject ControlState(const ui::TextBox& box) {
  QJsonObject state = WindowedState(box);
  state.insert("caption", box.Text());
  return state;
}

QJsonObject ControlState(const ui::PictureBox& box) {
  QJsonObject state = WindowedState(box);
  state.insert("picture", box.Picture().Id());
  return state;
}

QJsonObject ControlState(const web::WebPanel& panel, const QString& name) {
  return Geometry(name, 0, panel.Left(), panel.Top(), panel.Width(), panel.Height(),
                  panel.Visible(), true);
}

QJsonObject FormState(const ui::Form& form) {
  QJsonArray controls;
  for (const ui::WindowlessControl* control : form.Window().ZList())
    controls.append(ControlState(*control));
  return QJsonObject{{"name", form.Name()},
                     {"caption", form.Caption()},
                     {"windowState", form.WindowState()},
                     {"visible", static_cast<bool>(form.Visible)},
                     {"controls", controls}};
}

}  // namespace morvast
