// The Label control: plain text only.
#include "platform/ui/label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/ui/font.h"

namespace ui {

Label::Label(Container* container, QString name, int index)
    : PlacedControl(container, std::move(name), index) {}

// The fonts and WordWrap are set before AutoSize and Caption, so the fit made when the caption
// arrives measures with the design's final settings.
void Label::CopyDesignFrom(const Label& design) {
  CopyPlacedFrom(design);
  FontName = design.FontName;
  FontSize = design.FontSize;
  FontBold = design.FontBold;
  ForeColor = design.ForeColor;
  BackColor = design.BackColor;
  BackStyle = design.BackStyle;
  Alignment = design.Alignment;
  WordWrap = design.WordWrap;
  AutoSize = design.AutoSize;
  Caption = design.Caption;
}

QFont Label::DrawingFont() const { return VbFont(FontName, FontSize, FontBold); }

// An alignment other than right or centre is drawn as left.
static int AlignmentFlags(int alignment, bool wrap) {
  int h = alignment == vbRightJustify ? Qt::AlignRight
          : alignment == vbCenter     ? Qt::AlignHCenter
                                      : Qt::AlignLeft;
  return h | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
}

void Label::FitToText() {
  QFontMetricsF metrics(DrawingFont());
  QRectF bounds;
  if (WordWrap) {
    // At least one pixel wide, so a label of zero width can still be measured; the height is in
    // effect unlimited.
    QRectF area(0, 0, std::max(1.0, ToPixels(Width)), 1e6);
    bounds = metrics.boundingRect(area, AlignmentFlags(Alignment, true), Caption);
    // Rounded up to a whole pixel, so 24.2 becomes 25 and the last line is not cut.
    Height = ToUnits(std::ceil(bounds.height()));
  } else {
    bounds =
        metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), AlignmentFlags(vbLeftJustify, false), Caption);
    Width = ToUnits(std::ceil(bounds.width()));
    // An empty caption has no bounds, so the font's line height keeps the label one line high
    // while its width goes to 0.
    Height = ToUnits(std::ceil(std::max(bounds.height(), metrics.height())));
  }
}

// FitToText assigns Width and Height, which comes back here. That does not loop: Height is never a
// trigger, and Width is one only with WordWrap, where FitToText leaves it alone.
void Label::PropertyChanged(const void* property) {
  const bool shapesText = property == &Caption || property == &FontName || property == &FontSize ||
                          property == &FontBold || property == &AutoSize || property == &WordWrap ||
                          (WordWrap && property == &Width);
  if (AutoSize && shapesText) FitToText();
  PlacedControl::PropertyChanged(property);
}

void Label::Paint(QPainter& painter) const {
  if (!Visible) return;
  QRect target = PixelRect();
  // Filled before the caption is checked, so an opaque label without text still covers what lies
  // behind it.
  if (BackStyle != vbTransparent) painter.fillRect(target, ToQColor(BackColor));
  if (Caption->isEmpty()) return;
  painter.save();
  painter.setFont(DrawingFont());
  painter.setPen(ToQColor(ForeColor));
  // Without AutoSize the text may be larger than the label; the excess is cut off.
  painter.setClipRect(target);
  painter.drawText(target, AlignmentFlags(Alignment, WordWrap), Caption);
  painter.restore();
}

}  // namespace ui
