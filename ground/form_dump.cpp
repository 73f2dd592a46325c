// The loaded forms and their controls in the state dump.
#include "ground/form_dump.h"

#include <QJsonArray>
#include <initializer_list>
#include <utility>

#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/line.h"
#include "platform/ui/list_box.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/surface.h"
#include "platform/ui/text_box.h"
#include "platform/web/web_panel.h"

namespace morvast {
namespace {

// Every key of a form's or a control's entry, named once.
namespace key {
constexpr QLatin1StringView kName("name"), kCaption("caption"), kTag("tag");
constexpr QLatin1StringView kLeft("left"), kTop("top"), kWidth("width"), kHeight("height");
constexpr QLatin1StringView kX1("x1"), kY1("y1"), kX2("x2"), kY2("y2");
constexpr QLatin1StringView kVisible("visible"), kEnabled("enabled"), kZ("z");
constexpr QLatin1StringView kWindowState("windowState"), kAlpha("alpha"), kTopMost("topMost");
constexpr QLatin1StringView kControls("controls"), kPicture("picture");
constexpr QLatin1StringView kForeColor("ForeColor"), kBackColor("BackColor");
constexpr QLatin1StringView kFontSize("FontSize"), kFontBold("FontBold"), kAlignment("Alignment");
constexpr QLatin1StringView kLines("lines"), kRows("rows"), kTopIndex("topIndex");
constexpr QLatin1StringView kScrollBar("scrollBar"), kText("text");
}  // namespace key

// The map is built on the first call, so an extension can be registered even while other static
// objects are still being constructed.
std::map<QString, FormControlsExtension>& Extensions() {
  static std::map<QString, FormControlsExtension> extensions;
  return extensions;
}

using Members = std::initializer_list<std::pair<QLatin1StringView, QJsonValue>>;

// A key that the entry already holds gets the new value, so of two writers of one key the later
// one wins.
void Put(QJsonObject& entry, Members members) {
  for (const auto& [name, value] : members) entry.insert(name, value);
}

void PutBox(QJsonObject& entry, double left, double top, double width, double height) {
  Put(entry, {{key::kLeft, left}, {key::kTop, top}, {key::kWidth, width}, {key::kHeight, height}});
}

void PutBox(QJsonObject& entry, const ui::Placement& place) {
  PutBox(entry, place.Left, place.Top, place.Width, place.Height);
}

void PutShown(QJsonObject& entry, bool visible, bool enabled) {
  Put(entry, {{key::kVisible, visible}, {key::kEnabled, enabled}});
}

void PutLook(QJsonObject& entry, ui::Color fore, ui::Color back, double fontSize, bool bold) {
  Put(entry, {{key::kForeColor, fore},
              {key::kBackColor, back},
              {key::kFontSize, fontSize},
              {key::kFontBold, bold}});
}

void PutLook(QJsonObject& entry, const ui::TextLook& look) {
  PutLook(entry, look.ForeColor, look.BackColor, look.FontSize, look.FontBold);
}

// Adds what only one kind of control has. A control of a kind not tested here keeps just the
// common members that WindowlessState wrote.
void PutKind(QJsonObject& entry, const ui::WindowlessControl& control) {
  if (const auto* image = dynamic_cast<const ui::Image*>(&control)) {
    entry.insert(key::kPicture, image->Picture->Id());
  } else if (const auto* label = dynamic_cast<const ui::Label*>(&control)) {
    Put(entry, {{key::kCaption, label->Caption()}, {key::kAlignment, label->Alignment()}});
    PutLook(entry, label->ForeColor, label->BackColor, label->FontSize, label->FontBold);
  } else if (const auto* line = dynamic_cast<const ui::Line*>(&control)) {
    Put(entry, {{key::kX1, line->X1()},
                {key::kY1, line->Y1()},
                {key::kX2, line->X2()},
                {key::kY2, line->Y2()}});
  }
}

QJsonObject WindowlessState(const ui::WindowlessControl& control) {
  QJsonObject entry;
  Put(entry, {{key::kVisible, static_cast<bool>(control.Visible)}, {key::kZ, control.ZPosition()}});
  // Geometry and enabled come only from a PlacedControl; a windowless control that is not one has
  // neither key in its entry. A line's end points are added by PutKind.
  if (const auto* placed = dynamic_cast<const ui::PlacedControl*>(&control)) {
    PutBox(entry, *placed);
    entry.insert(key::kEnabled, static_cast<bool>(placed->Enabled));
  }
  PutKind(entry, control);
  return entry;
}

// The windowed counterpart, chosen by overload from the static type of the argument. List and text
// boxes pass themselves as their TextLook; a picture box gives its back colour but no font or fore
// colour.
void PutKind(QJsonObject& entry, const ui::WindowedControl& control) {
  if (const auto* list = dynamic_cast<const ui::ListBox*>(&control)) {
    PutLook(entry, *list);
    QJsonArray lines;
    for (int row = 0; row < list->ListCount(); ++row) lines.append(list->List(row));
    Put(entry, {{key::kLines, lines},
                {key::kRows, list->ListCount()},
                {key::kTopIndex, list->TopIndex()},
                {key::kScrollBar, list->ScrollBarVisible()}});
  } else if (const auto* box = dynamic_cast<const ui::TextBox*>(&control)) {
    PutLook(entry, *box);
    entry.insert(key::kText, box->Text());
  } else if (const auto* picture = dynamic_cast<const ui::PictureBox*>(&control)) {
    Put(entry, {{key::kPicture, picture->Picture->Id()}, {key::kBackColor, picture->BackColor()}});
  }
}

// The position z comes from the caller, which counts it while walking the container; windowless
// controls report their own through ZPosition.
QJsonObject WindowedState(const ui::WindowedControl& control, int z) {
  QJsonObject entry;
  entry.insert(key::kZ, z);
  PutBox(entry, control);
  PutShown(entry, control.Visible, control.Enabled);
  PutKind(entry, control);
  return entry;
}

// The controls of a surface, then those of each picture box on it.
void AddContainer(const ui::Surface& surface, ControlEntries& controls) {
  for (const ui::WindowlessControl* control : surface.ZList())
    controls.Add(control->Name(), control->Index(), WindowlessState(*control));
  // Local to this call, so the count starts again at 0 for the surface of each picture box: z
  // values compare only within one container, and only among its windowed controls.
  int z = 0;
  for (ui::WindowedControl* control : surface.WindowedControls()) {
    controls.Add(control->Name(), control->Index(), WindowedState(*control, z++));
    // The recursion passes the same ControlEntries on, so the controls inside a box land beside
    // the box under their own names, not nested in its entry. Their coordinates stay relative to
    // the box.
    if (auto* box = dynamic_cast<ui::PictureBox*>(control))
      AddContainer(box->ContainerSurface(), controls);
  }
}

QJsonObject FormState(ui::Form& form) {
  ControlEntries controls;
  AddContainer(form.Window(), controls);
  // Looked up by the form's name, so all loaded instances of one form class share an extension;
  // each call receives its own form and its own entries. It must run before ToJson below, which
  // takes a snapshot of what has been added, and an entry it adds under an existing name and index
  // replaces the one from the walk.
  auto extension = Extensions().find(form.Name());
  if (extension != Extensions().end()) extension->second(form, controls);
  QJsonObject entry;
  Put(entry, {{key::kName, form.Name()},
              {key::kCaption, form.Caption()},
              {key::kWindowState, form.WindowState()},
              {key::kVisible, static_cast<bool>(form.Visible)},
              {key::kAlpha, form.Alpha()},
              {key::kTopMost, static_cast<bool>(form.TopMost)},
              {key::kTag, form.Tag()},
              {key::kControls, controls.ToJson()}});
  PutBox(entry, form);
  return entry;
}

}  // namespace

// The first control of a name creates its object. JSON keys are texts, so the index becomes one:
// Sysmsg with indexes 0 and 1 gives one member Sysmsg holding "0" and "1". A second Add with the
// same name and index replaces the first.
void ControlEntries::Add(const QString& name, int index, QJsonObject entry) {
  byName_[name].insert(QString::number(index), entry);
}

QJsonObject ControlEntries::ToJson() const {
  QJsonObject json;
  for (const auto& [name, indexes] : byName_) json.insert(name, indexes);
  return json;
}

QJsonObject LoadedFormsState() {
  QJsonObject forms;
  std::map<QString, int> instances;
  for (ui::Form* form : ui::LoadedForms()) {
    // A name not seen before starts at 0 in the map, so its first form gets 1 and keeps the plain
    // name. Three loaded forms named Talk become "Talk", "Talk#2" and "Talk#3". The numbers are
    // counted afresh on each dump, so a form's suffix can change once an earlier instance is
    // unloaded.
    const int instance = ++instances[form->Name()];
    const QString name =
        instance == 1 ? form->Name() : form->Name() + '#' + QString::number(instance);
    forms.insert(name, FormState(*form));
  }
  return forms;
}

// The extension stays in the map until another replaces it; unloading the form does not remove it.
// Whatever it captures must therefore stay valid for as long as a form of that name can be dumped.
void ExtendFormControls(const QString& formName, FormControlsExtension extension) {
  Extensions()[formName] = std::move(extension);
}

QJsonObject WebPanelState(const web::WebPanel& panel) {
  QJsonObject entry;
  PutBox(entry, panel.Left(), panel.Top(), panel.Width(), panel.Height());
  // Enabled is written as a constant true, not read from the panel.
  PutShown(entry, panel.Visible(), true);
  return entry;
}

}  // namespace morvast
