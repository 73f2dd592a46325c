/*
 * Keeps the colours and font of a text control and writes them to its widget. Initial values
 * notify nobody, so the owner calls ApplyLookTo once itself, then again whenever IsLookProperty
 * recognises the address passed to PropertyChanged.
 */
#include "platform/ui/text_look.h"

#include <QPalette>
#include <QWidget>

#include "platform/ui/font.h"

namespace ui {

TextLook::TextLook(PropertyOwner* owner)
    : ForeColor(owner, RGB(0, 0, 0)),
      BackColor(owner, RGB(255, 255, 255)),
      FontName(owner, QStringLiteral("宋体")),
      FontSize(owner, 9.0),
      FontBold(owner, false) {}

bool TextLook::IsLookProperty(const void* property) const {
  return property == &ForeColor || property == &BackColor || property == &FontName ||
         property == &FontSize || property == &FontBold;
}

void TextLook::CopyLookFrom(const TextLook& other) {
  ForeColor = other.ForeColor;
  BackColor = other.BackColor;
  FontName = other.FontName;
  FontSize = other.FontSize;
  FontBold = other.FontBold;
}

void TextLook::ApplyLookTo(QWidget& widget) const {
  // Starting from the widget's current palette leaves its other colour roles unchanged.
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Base, ToQColor(BackColor));
  palette.setColor(QPalette::Text, ToQColor(ForeColor));
  widget.setPalette(palette);
  widget.setFont(VbFont(FontName, FontSize, FontBold));
}

}  // namespace ui
