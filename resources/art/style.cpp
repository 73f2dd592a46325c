/*
 * Keeps one font family for the whole process and draws text, buttons and panels with it.
 * LoadArtFont fills the family and has to succeed before text is drawn, because ArtFont builds its
 * fonts from whatever name is stored. FittingSize measures with ArtFont and DrawText paints with
 * it, so a measured size holds when it is drawn. DrawButton and DrawPanel paint their shapes first
 * and then pass the label or title to DrawText. The drawing functions restore the painter's pen,
 * brush and font before they return.
 */
#include "resources/art/style.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

namespace morvast::art {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

QString& Family() {
  static QString family;
  return family;
}

}  // namespace

// A failed load leaves the family empty, so the next call tries again; after a success the file is
// not registered twice.
bool LoadArtFont() {
  if (!Family().isEmpty()) return true;
  const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
  if (id < 0) return false;
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) return false;
  Family() = families.first();
  return true;
}

QFont ArtFont(double pixelSize, bool bold) {
  QFont font(Family());
  // Qt takes only whole pixel sizes above zero, so 11.6 and 12.4 both give 12, and anything below
  // 1 gives 1.
  font.setPixelSize(std::max(1, qRound(pixelSize)));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::NoFontMerging));
  font.setKerning(false);
  return font;
}

// Steps down one pixel at a time and stops at 6 or just below even if the text still does not fit,
// so a very long text can overflow its box.
double FittingSize(const QString& text, const QRectF& box, double maxPixelSize, bool bold) {
  double size = maxPixelSize;
  while (size > 6) {
    const QFontMetricsF metrics(ArtFont(size, bold));
    // Line height includes blank space around the glyphs, so 30% of the size may stick out: at
    // size 20 a box 16 high accepts a line height of up to 22.
    if (metrics.horizontalAdvance(text) <= box.width() &&
        metrics.height() <= box.height() + size * 0.3)
      break;
    size -= 1;
  }
  return size;
}

void DrawText(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
              double pixelSize, bool bold, const QColor& outline, double outlineWidth) {
  const QFont font = ArtFont(pixelSize, bold);
  if (outlineWidth > 0) {
    const QFontMetricsF metrics(font);
    const double x = box.center().x() - metrics.horizontalAdvance(text) / 2;
    // Puts the baseline so that ascent and descent together are centred: with ascent 16, descent 4
    // and centre 20 it lies at 26, and the line spans 10 to 30.
    const double y = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    QPainterPath path;
    path.addText(QPointF(x, y), font, text);
    painter.save();
    painter.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPath(path);
    // The stroke lies half inside the glyph edge, so a second fill without a pen restores the full
    // glyph and leaves only the outer half of the outline.
    painter.setPen(Qt::NoPen);
    painter.drawPath(path);
    painter.restore();
    return;
  }
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter, text);
  painter.restore();
}

void DrawButton(QPainter& painter, const QRectF& box, const QString& label, const QColor& base,
                Look look) {
  QColor top = base.lighter(150);
  QColor bottom = base.darker(130);
  QColor text(255, 255, 255);
  switch (look) {
    case Look::Normal:
      break;
    case Look::Hover:
      top = base.lighter(190);
      bottom = base;
      text = QColor(255, 240, 80);
      break;
    case Look::Pressed:
      top = base.darker(150);
      bottom = base.darker(110);
      text = QColor(230, 230, 200);
      break;
    // Dim replaces the fill with fixed greys, but the border and the label outline still come from
    // the base colour.
    case Look::Dim:
      top = QColor(150, 150, 150);
      bottom = QColor(95, 95, 95);
      text = QColor(215, 215, 215);
      break;
  }
  const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = std::min(box.width(), box.height()) * 0.22;
  QLinearGradient fill(inner.topLeft(), inner.bottomLeft());
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  painter.save();
  painter.setPen(QPen(base.darker(250), 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(inner, radius, radius);
  painter.setPen(QPen(QColor(255, 255, 255, 110), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(inner.adjusted(1.5, 1.5, -1.5, -1.5), radius * 0.7, radius * 0.7);
  painter.restore();
  if (label.isEmpty()) return;
  // FittingSize does not count the outline, which reaches 1 pixel beyond the glyphs; this inset
  // leaves room for it.
  const QRectF textBox = box.adjusted(2, 1, -2, -1);
  DrawText(painter, textBox, label, text, FittingSize(label, textBox, box.height() * 0.62), true,
           base.darker(300), 2.0);
}

void DrawPanel(QPainter& painter, const QRectF& box, const QColor& base, const QString& title) {
  painter.save();
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0, base.lighter(135));
  fill.setColorAt(1, base.darker(125));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRect(box);
  painter.setPen(QPen(QColor(225, 190, 90), 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box.adjusted(1.5, 1.5, -1.5, -1.5));
  painter.setPen(QPen(QColor(90, 50, 10), 1));
  painter.drawRect(box.adjusted(4.5, 4.5, -4.5, -4.5));
  painter.restore();
  if (title.isEmpty()) return;
  // A panel 80 high gets a bar of 16, and from 120 upwards the bar stays at 24.
  const QRectF bar(box.left() + 6, box.top() + 6, box.width() - 12,
                   std::min(24.0, box.height() / 5));
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(base.darker(160));
  painter.drawRect(bar);
  painter.restore();
  DrawText(painter, bar, title, QColor(255, 230, 140), bar.height() * 0.72);
}

}  // namespace morvast::art
