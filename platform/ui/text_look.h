// The colours and font of a windowed control that shows text (ListBox, TextBox): VB's ForeColor,
// BackColor, FontName, FontSize (points) and FontBold, applied to the control's widget.
#pragma once

#include <QString>

#include "platform/ui/color.h"
#include "platform/ui/property.h"

class QWidget;

namespace ui {

class TextLook {
 public:
  Property<Color> ForeColor;
  Property<Color> BackColor;
  Property<QString> FontName;
  Property<double> FontSize;
  Property<bool> FontBold;

 protected:
  explicit TextLook(PropertyOwner* owner);
  ~TextLook() = default;

  bool IsLookProperty(const void* property) const;
  void CopyLookFrom(const TextLook& other);
  // The text in ForeColor on BackColor, in the font.
  void ApplyLookTo(QWidget& widget) const;
};

}  // namespace ui
