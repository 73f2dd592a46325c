// Shared drawing helpers of the picture generator: the font, text, and the button and panel looks.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace morvast::art {

// Loads WenQuanYi Micro Hei from its file once (independent of fontconfig); false when it is
// missing.
bool LoadArtFont();
// The art font at a pixel size; hinting and subpixel rendering off, so results depend on the file
// only.
QFont ArtFont(double pixelSize, bool bold = true);

// Text centred in the box at the pixel size; `outline` > 0 draws a halo of that colour first.
void DrawText(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
              double pixelSize, bool bold = true, const QColor& outline = QColor(),
              double outlineWidth = 0);
// The largest size up to `maxPixelSize` at which the text fits the box on one line.
double FittingSize(const QString& text, const QRectF& box, double maxPixelSize, bool bold = true);

enum class Look { Normal, Hover, Pressed, Dim };

// A rounded, shaded button filling the box with the label centred on it.
void DrawButton(QPainter& painter, const QRectF& box, const QString& label, const QColor& base,
                Look look);
// A framed panel (dialog or window background) with an optional title bar text.
void DrawPanel(QPainter& painter, const QRectF& box, const QColor& base, const QString& title);

}  // namespace morvast::art
