// The Label control. The caption is always plain text (never markup). Font size in points.
// AutoSize: the label takes its text's size (with WordWrap it keeps its width and grows in height).
#pragma once

#include <QFont>

#include "platform/ui/color.h"
#include "platform/ui/windowless_control.h"

namespace ui {

// VB's values of a label's BackStyle and Alignment.
enum BackStyleConstants : int { vbTransparent = 0, vbOpaque = 1 };
enum AlignmentConstants : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class Label : public PlacedControl {
 public:
  explicit Label(Container* container, QString name = {}, int index = 0);

  Property<QString> Caption{this};
  Property<QString> FontName{this, QStringLiteral("宋体")};
  Property<double> FontSize{this, 9.0};
  Property<bool> FontBold{this, false};
  Property<Color> ForeColor{this, RGB(0, 0, 0)};
  Property<Color> BackColor{this, RGB(240, 240, 240)};
  Property<int> BackStyle{this, vbOpaque};
  Property<int> Alignment{this, vbLeftJustify};
  Property<bool> AutoSize{this, false};
  Property<bool> WordWrap{this, false};

  void CopyDesignFrom(const Label& design);

  // The font the caption is drawn and measured in.
  QFont DrawingFont() const;
  void Paint(QPainter& painter) const override;

 protected:
  void PropertyChanged(const void* property) override;

 private:
  void FitToText();
};

}  // namespace ui
