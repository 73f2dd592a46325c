// Tile pictures: faces in the five views, standing and lying backs (TilePic layout: 36 per view).
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <utility>

#include "resources/art/catalog_groups.h"
#include "resources/art/style.h"

namespace morvast::art {
namespace {

const QColor kIvory(250, 246, 228);
const QColor kBackGreen(28, 118, 70);
const QColor kEdge(70, 60, 40);
const QColor kInkDark(25, 30, 70);
const QColor kRed(200, 25, 25);
const QColor kGreen(15, 125, 55);
const QColor kBlue(25, 70, 170);

// Sizes are those of the finished picture. Only the content is turned, never the body, so the side
// views already have landscape face sizes here.
struct ViewSizes {
  QSize face;
  QSize standingBack;
  QSize lyingBack;
  int turn;  // quarter turns of the face content, clockwise
};

// Sizes at which each view is mostly shown (the tile images stretch their pictures).
constexpr int kViews = 5;
const std::array<ViewSizes, kViews> kViewSizes{{
    {{45, 60}, {45, 60}, {36, 50}, 0},  // 0 face up, own melds and discards
    {{48, 35}, {35, 66}, {48, 35}, 1},  // 1 the left seat
    {{34, 40}, {36, 50}, {30, 36}, 2},  // 2 the opposite seat
    {{48, 35}, {35, 66}, {48, 35}, 3},  // 3 the right seat
    {{48, 78}, {48, 78}, {45, 60}, 0},  // 4 the own standing hand
}};

// Maps fractions of a rectangle to a point, which lets the layout tables below serve every tile
// size.
QPointF At(const QRectF& r, double x, double y) {
  return {r.left() + x * r.width(), r.top() + y * r.height()};
}

void DrawCircle(QPainter& p, QPointF centre, double radius, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(centre, radius, radius);
  p.setBrush(kIvory);
  p.drawEllipse(centre, radius * 0.72, radius * 0.72);
  p.setBrush(colour);
  p.drawEllipse(centre, radius * 0.5, radius * 0.5);
  p.setBrush(kIvory);
  p.drawEllipse(centre, radius * 0.18, radius * 0.18);
}

using Points = std::vector<std::pair<double, double>>;

// Circle centres as fractions of the face, indexed by rank, with entry 0 empty. The y value also
// picks the colour in DrawCircles, so moving a row can recolour it.
const std::array<Points, 10> kCircleLayouts{{
    {},
    {{0.5, 0.5}},
    {{0.5, 0.27}, {0.5, 0.73}},
    {{0.24, 0.2}, {0.5, 0.5}, {0.76, 0.8}},
    {{0.29, 0.28}, {0.71, 0.28}, {0.29, 0.72}, {0.71, 0.72}},
    {{0.27, 0.22}, {0.73, 0.22}, {0.5, 0.5}, {0.27, 0.78}, {0.73, 0.78}},
    {{0.29, 0.18}, {0.71, 0.18}, {0.29, 0.5}, {0.71, 0.5}, {0.29, 0.82}, {0.71, 0.82}},
    {{0.2, 0.13}, {0.5, 0.25}, {0.8, 0.37}, {0.29, 0.62}, {0.71, 0.62}, {0.29, 0.87}, {0.71, 0.87}},
    {{0.29, 0.13},
     {0.71, 0.13},
     {0.29, 0.38},
     {0.71, 0.38},
     {0.29, 0.62},
     {0.71, 0.62},
     {0.29, 0.87},
     {0.71, 0.87}},
    {{0.2, 0.17},
     {0.5, 0.17},
     {0.8, 0.17},
     {0.2, 0.5},
     {0.5, 0.5},
     {0.8, 0.5},
     {0.2, 0.83},
     {0.5, 0.83},
     {0.8, 0.83}},
}};
// Radius for each rank as a share of `unit`, to be kept in step with the layouts: at rank 9 the
// diameter is 0.28 and the columns are 0.3 apart, so the circles just stay clear of each other.
constexpr std::array<double, 10> kCircleRadius{0,   0.42, 0.25, 0.2,  0.21,
                                               0.2, 0.17, 0.14, 0.13, 0.14};

void DrawCircles(QPainter& p, const QRectF& face, int rank) {
  // Bounding the unit by the height as well keeps the circles from growing too large on a face
  // that is wide and low.
  const double unit = std::min(face.width(), face.height() * 0.75);
  for (const auto& [x, y] : kCircleLayouts[rank]) {
    // Upper circles are blue, middle ones red and lower ones green. Rank 8 has rows at 0.13, 0.38,
    // 0.62 and 0.87, so it gets two blue and two green rows and no red.
    const QColor colour = rank == 1 ? kGreen : y < 0.4 ? kBlue : y <= 0.6 ? kRed : kGreen;
    DrawCircle(p, At(face, x, y), unit * kCircleRadius[rank], colour);
  }
  // The red centre covers the ivory dot and part of the green disc around it. It has no outline
  // because DrawCircle leaves the painter without a pen.
  if (rank == 1) {
    p.setBrush(kRed);
    p.drawEllipse(At(face, 0.5, 0.5), unit * 0.12, unit * 0.12);
  }
}

// Pen widths scale with the stick but never drop below 0.6, so the outline and the joint across
// the middle stay visible on the small tiles.
void DrawStick(QPainter& p, QPointF centre, double width, double length, const QColor& colour) {
  const QRectF stick(centre.x() - width / 2, centre.y() - length / 2, width, length);
  p.setPen(QPen(colour.darker(160), std::max(0.6, width * 0.12)));
  p.setBrush(colour);
  p.drawRoundedRect(stick, width * 0.45, width * 0.45);
  p.setPen(QPen(colour.darker(190), std::max(0.6, width * 0.18)));
  p.drawLine(QPointF(stick.left(), centre.y()), QPointF(stick.right(), centre.y()));
}

// `columns` serves only to derive the stick width in DrawSticks; the positions come from `places`
// alone.
struct StickLayout {
  int columns;
  Points places;
  std::vector<int> red;  // indexes of red sticks
};

// Indexed by rank; entries 0 and 1 hold no places because rank 1 is drawn as a bird. The red lists
// refer to positions in `places`, so reordering the places means changing them too: at rank 9, 1,
// 4 and 7 are the middle column.
const std::array<StickLayout, 10> kStickLayouts{{
    {1, {}, {}},
    {1, {}, {}},
    {1, {{0.5, 0.27}, {0.5, 0.73}}, {}},
    {2, {{0.5, 0.27}, {0.3, 0.73}, {0.7, 0.73}}, {}},
    {2, {{0.3, 0.27}, {0.7, 0.27}, {0.3, 0.73}, {0.7, 0.73}}, {}},
    {3, {{0.2, 0.27}, {0.8, 0.27}, {0.5, 0.5}, {0.2, 0.73}, {0.8, 0.73}}, {2}},
    {3, {{0.2, 0.27}, {0.5, 0.27}, {0.8, 0.27}, {0.2, 0.73}, {0.5, 0.73}, {0.8, 0.73}}, {}},
    {3,
     {{0.5, 0.17}, {0.2, 0.5}, {0.5, 0.5}, {0.8, 0.5}, {0.2, 0.83}, {0.5, 0.83}, {0.8, 0.83}},
     {0}},
    {4,
     {{0.14, 0.27},
      {0.38, 0.27},
      {0.62, 0.27},
      {0.86, 0.27},
      {0.14, 0.73},
      {0.38, 0.73},
      {0.62, 0.73},
      {0.86, 0.73}},
     {}},
    {3,
     {{0.2, 0.17},
      {0.5, 0.17},
      {0.8, 0.17},
      {0.2, 0.5},
      {0.5, 0.5},
      {0.8, 0.5},
      {0.2, 0.83},
      {0.5, 0.83},
      {0.8, 0.83}},
     {1, 4, 7}},
}};

// All offsets are multiples of `u` from the centre and stay within 0.46 of it, so the bird fits
// the face at any size. Parts are painted from back to front: the body covers the root of the
// tail, and the eye lies on the head.
void DrawBird(QPainter& p, const QRectF& f) {
  const double u = std::min(f.width(), f.height() * 0.8);
  const QPointF c = f.center();
  p.setPen(Qt::NoPen);
  QPainterPath tail;
  tail.moveTo(c + QPointF(-0.05 * u, 0.1 * u));
  tail.lineTo(c + QPointF(-0.42 * u, 0.42 * u));
  tail.lineTo(c + QPointF(-0.18 * u, 0.46 * u));
  tail.closeSubpath();
  p.setBrush(kBlue);
  p.drawPath(tail);
  p.setBrush(kGreen);
  p.drawEllipse(c + QPointF(0.02 * u, 0.08 * u), 0.26 * u, 0.2 * u);
  p.setBrush(kGreen.lighter(140));
  p.drawEllipse(c + QPointF(-0.02 * u, 0.06 * u), 0.14 * u, 0.09 * u);
  p.setBrush(kRed);
  p.drawEllipse(c + QPointF(0.22 * u, -0.2 * u), 0.13 * u, 0.13 * u);
  QPainterPath beak;
  beak.moveTo(c + QPointF(0.33 * u, -0.23 * u));
  beak.lineTo(c + QPointF(0.46 * u, -0.17 * u));
  beak.lineTo(c + QPointF(0.32 * u, -0.14 * u));
  beak.closeSubpath();
  p.setBrush(QColor(220, 150, 20));
  p.drawPath(beak);
  p.setBrush(Qt::black);
  p.drawEllipse(c + QPointF(0.25 * u, -0.23 * u), 0.025 * u, 0.025 * u);
  p.setPen(QPen(QColor(220, 150, 20), std::max(0.8, 0.04 * u)));
  p.drawLine(c + QPointF(0.0, 0.27 * u), c + QPointF(-0.04 * u, 0.4 * u));
  p.drawLine(c + QPointF(0.1 * u, 0.27 * u), c + QPointF(0.12 * u, 0.4 * u));
}

void DrawSticks(QPainter& p, const QRectF& face, int rank) {
  if (rank == 1) {
    DrawBird(p, face);
    return;
  }
  const StickLayout& layout = kStickLayouts[rank];
  // The cap of 0.2 keeps one or two columns from giving very thick sticks: one column would allow
  // 0.42 of the face width, while four columns give 0.105.
  const double width = std::min(face.width() / layout.columns * 0.42, face.width() * 0.2);
  // Ranks 7 to 9 use the shorter stick. Three rows lie 0.33 apart, so a length of 0.28 leaves a
  // small gap, where 0.36 would make them overlap.
  const double length = face.height() * (layout.places.size() > 6 || rank == 7 ? 0.28 : 0.36);
  for (std::size_t i = 0; i < layout.places.size(); ++i) {
    const bool red =
        std::find(layout.red.begin(), layout.red.end(), static_cast<int>(i)) != layout.red.end();
    DrawStick(p, At(face, layout.places[i].first, layout.places[i].second), width, length,
              red ? kRed : kGreen);
  }
}

const QString kNumerals = QStringLiteral("一二三四五六七八九");
const QString kHonours = QStringLiteral("东南西北中发白");

// The numeral's band ends at 0.46 of the height and the one for 万 starts at 0.42; they may overlap
// because text is centred in its band with blank space around it. Rank must be 1 to 9, as it picks
// the numeral at rank - 1.
void DrawCharacters(QPainter& p, const QRectF& face, int rank) {
  const QRectF top(face.left(), face.top(), face.width(), face.height() * 0.46);
  const QRectF bottom(face.left(), face.top() + face.height() * 0.42, face.width(),
                      face.height() * 0.58);
  const double size = std::min(face.width() * 0.82, face.height() * 0.46);
  DrawText(p, top.translated(0, face.height() * 0.03), kNumerals.mid(rank - 1, 1), kInkDark, size);
  DrawText(p, bottom, QStringLiteral("万"), kRed, size * 1.1);
}

// Rank 7 has no character but a double frame. The inner frame is inset by a share of the width on
// all four sides, so the gap between the frames is even although the face is not square.
void DrawHonour(QPainter& p, const QRectF& face, int rank) {
  if (rank == 7) {
    const QRectF frame = face.adjusted(face.width() * 0.2, face.height() * 0.2, -face.width() * 0.2,
                                       -face.height() * 0.2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, std::max(1.2, face.width() * 0.08)));
    p.drawRect(frame);
    p.setPen(QPen(kBlue, std::max(0.6, face.width() * 0.03)));
    p.drawRect(frame.adjusted(face.width() * 0.09, face.width() * 0.09, -face.width() * 0.09,
                              -face.width() * 0.09));
    return;
  }
  // The four winds, ranks 1 to 4, are dark; 中 is red and 发 green.
  const QColor colour = rank == 5 ? kRed : rank == 6 ? kGreen : kInkDark;
  DrawText(p, face, kHonours.mid(rank - 1, 1), colour,
           std::min(face.width() * 0.95, face.height() * 0.78));
}

enum class Body { Face, StandingBack, LyingBack };

// The tile body; returns the area left for the face.
QRectF DrawBody(QPainter& p, const QSize& size, Body body, bool standing) {
  // The half pixel inset places the 1 pixel edge line exactly on the outermost pixels.
  const QRectF all(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
  const double radius = std::min(all.width(), all.height()) * 0.14;
  p.setPen(QPen(kEdge, 1));
  if (body == Body::StandingBack) {
    QLinearGradient fill(all.topLeft(), all.topRight());
    fill.setColorAt(0, kBackGreen.lighter(130));
    fill.setColorAt(1, kBackGreen.darker(130));
    p.setBrush(fill);
    p.drawRoundedRect(all, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(kIvory.darker(105));
    p.drawRoundedRect(QRectF(all.left() + 1, all.top() + 1, all.width() - 2, all.height() * 0.12),
                      radius, radius);
    // A standing back shows no face, so there is no area to return.
    return {};
  }
  // The visible side of the tile: a thin strip along the top when standing, a thicker one along
  // the bottom when lying. A 45 by 60 lying tile has a strip of about 9.4 pixels, the 48 by 78
  // standing one about 5.4.
  const double thickness = standing ? all.height() * 0.07 : all.height() * 0.16;
  // The whole body is painted in the colour of the far side first, and the surface then covers all
  // but the strip: a face shows green at its edge, a lying back shows ivory.
  p.setBrush(body == Body::Face ? kBackGreen : kIvory.darker(108));
  p.drawRoundedRect(all, radius, radius);
  const QRectF top =
      standing ? QRectF(all.left(), all.top() + thickness, all.width(), all.height() - thickness)
               : QRectF(all.left(), all.top(), all.width(), all.height() - thickness);
  QLinearGradient fill(top.topLeft(), top.bottomRight());
  const QColor surface = body == Body::Face ? kIvory : kBackGreen;
  fill.setColorAt(0, surface.lighter(106));
  fill.setColorAt(1, surface.darker(108));
  p.setBrush(fill);
  p.drawRoundedRect(top, radius, radius);
  // The margins keep the face content away from the edge and the rounded corners.
  return top.adjusted(top.width() * 0.08, top.height() * 0.07, -top.width() * 0.08,
                      -top.height() * 0.07);
}

void DrawTurnedFace(QPainter& p, const QRectF& area, int turn, int suitIndex, int rank) {
  p.save();
  p.translate(area.center());
  p.rotate(90.0 * turn);
  // For an odd number of quarter turns width and height swap, so the content is laid out upright
  // and then fits the area once rotated. In the 48 by 35 side view the area is about 39 by 25, and
  // the face is drawn as 25 by 39.
  const bool sideways = turn % 2 == 1;
  const double w = sideways ? area.height() : area.width();
  const double h = sideways ? area.width() : area.height();
  DrawTileFace(p, QRectF(-w / 2, -h / 2, w, h), suitIndex, rank);
  p.restore();
}

}  // namespace

// Each view takes 36 consecutive ids: offsets 0 to 6 are the honours, 7 the standing back, 8 the
// lying back and 9 to 35 three suits of nine. View 4 thus starts at 345.
PictureSpec TilePictureSpec(int view, int offset) {
  const ViewSizes& sizes = kViewSizes[view];
  PictureSpec spec;
  spec.id = 201 + 36 * view + offset;
  spec.transparent = true;
  const bool standing = view == 4;
  if (offset == 7) {
    spec.size = sizes.standingBack;
    spec.draw = [](QPainter& p, const QSize& s) { DrawBody(p, s, Body::StandingBack, true); };
  } else if (offset == 8) {
    spec.size = sizes.lyingBack;
    spec.draw = [](QPainter& p, const QSize& s) { DrawBody(p, s, Body::LyingBack, false); };
  } else {
    // The suits start at offset 9: offset 20 gives 11 / 9 + 1 = 2 for the suit and 11 % 9 + 1 = 3
    // for the rank, which is 三万.
    const int suitIndex = offset < 7 ? 0 : (offset - 9) / 9 + 1;
    const int rank = offset < 7 ? offset + 1 : (offset - 9) % 9 + 1;
    spec.size = sizes.face;
    spec.draw = [standing, turn = sizes.turn, suitIndex, rank](QPainter& p, const QSize& s) {
      // The body is painted while the arguments are evaluated, so it is in place before the face
      // is drawn into the area it returns.
      DrawTurnedFace(p, DrawBody(p, s, Body::Face, standing), turn, suitIndex, rank);
    };
  }
  return spec;
}

// The save and restore here are needed because the suit functions change pen and brush without
// putting them back.
void DrawTileFace(QPainter& painter, const QRectF& face, int suitIndex, int rank) {
  painter.save();
  switch (suitIndex) {
    case 0:
      DrawHonour(painter, face, rank);
      break;
    case 1:
      DrawSticks(painter, face, rank);
      break;
    case 2:
      DrawCharacters(painter, face, rank);
      break;
    // Suit 3, the last nine offsets of a view, ends up here.
    default:
      DrawCircles(painter, face, rank);
      break;
  }
  painter.restore();
}

// Adds 5 times 36, or 180 pictures, with ids running from 201 to 380 without gaps.
void AddTilePictures(std::vector<PictureSpec>& out) {
  for (int view = 0; view < kViews; ++view)
    for (int offset = 0; offset < 36; ++offset) out.push_back(TilePictureSpec(view, offset));
}

}  // namespace morvast::art
