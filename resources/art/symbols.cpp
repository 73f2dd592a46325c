// Symbol pictures: dice, the wind compass, operation words, speech pictures and avatars.
#include <QPainterPath>
#include <QStringList>
#include <QtMath>
#include <array>

#include "resources/art/catalog_groups.h"
#include "resources/art/style.h"

namespace morvast::art {
namespace {

// Pip centres as fractions of the die's side, indexed by the face itself; entry 0 is only there so
// that faces 1 to 6 need no offset.
const std::array<std::vector<QPointF>, 7> kPips{{
    {},
    {{0.5, 0.5}},
    {{0.27, 0.27}, {0.73, 0.73}},
    {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}},
    {{0.27, 0.27}, {0.73, 0.27}, {0.27, 0.73}, {0.73, 0.73}},
    {{0.25, 0.25}, {0.75, 0.25}, {0.5, 0.5}, {0.25, 0.75}, {0.75, 0.75}},
    {{0.28, 0.22}, {0.72, 0.22}, {0.28, 0.5}, {0.72, 0.5}, {0.28, 0.78}, {0.72, 0.78}},
}};

}  // namespace

// A square turned by 45 degrees spans about 1.41 times its side, or about 1.25 once the rounded
// corners are taken off. The factor 0.74 therefore keeps a turned die within about 0.92 of the
// picture at its widest, while an upright one can use 0.94.
void DrawDie(QPainter& p, const QSizeF& s, int face, double angle) {
  const double side = std::min(s.width(), s.height()) * (angle == 0 ? 0.94 : 0.74);
  p.save();
  // The origin moves to the picture's centre before the rotation, so the die turns about its own
  // middle; the other order would swing it out of the picture.
  p.translate(s.width() / 2, s.height() / 2);
  p.rotate(angle);
  const QRectF die(-side / 2, -side / 2, side, side);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  QLinearGradient fill(die.topLeft(), die.bottomRight());
  fill.setColorAt(0, QColor(255, 255, 255));
  fill.setColorAt(1, QColor(205, 205, 200));
  p.setBrush(fill);
  p.drawRoundedRect(die, side * 0.2, side * 0.2);
  p.setPen(Qt::NoPen);
  // Faces 1 and 4 have red pips, as is the custom on East Asian dice, and the single pip of face 1
  // is also larger.
  p.setBrush(face == 1 || face == 4 ? QColor(210, 20, 20) : QColor(20, 20, 20));
  const double radius = side * (face == 1 ? 0.16 : 0.095);
  for (const QPointF& pip : kPips[face])
    p.drawEllipse(QPointF(die.left() + pip.x() * side, die.top() + pip.y() * side), radius, radius);
  p.restore();
}

namespace {

PictureSpec Die(int id, QSize size, int face, double angle) {
  PictureSpec spec;
  spec.id = id;
  spec.size = size;
  spec.transparent = true;
  // Face and angle are captured by value, because the picture is drawn after this function has
  // returned.
  spec.draw = [face, angle](QPainter& p, const QSize& s) { DrawDie(p, QSizeF(s), face, angle); };
  return spec;
}

// 161..166 the faces 1..6, 167..176 rolling frames; 600..605 the small faces.
void AddDice(std::vector<PictureSpec>& out) {
  for (int face = 1; face <= 6; ++face) out.push_back(Die(160 + face, QSize(20, 20), face, 0));
  // The face cycles through 1 to 6 and the angle grows by 33 degrees, so frame 9 shows face 4 at
  // 315 degrees. No frame has angle 0, so all ten use the smaller side in DrawDie and the die
  // keeps its size while rolling.
  for (int frame = 0; frame < 10; ++frame)
    out.push_back(Die(167 + frame, QSize(20, 20), frame % 6 + 1, 18.0 + 33.0 * frame));
  for (int face = 1; face <= 6; ++face) out.push_back(Die(599 + face, QSize(24, 24), face, 0));
}

// The seats' winds by seat index.
const QString kSeatWinds = QStringLiteral("南西北东");

// Unit vector of place r around the dial: 0 bottom, 1 left, 2 top, 3 right (y grows downwards).
QPointF PlaceDirection(int place) {
  // The place must be 0 to 3; it indexes the array directly.
  static const QPointF directions[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
  return directions[place];
}

// A two-coloured needle from the centre: the red end towards `south`, the dark end opposite.
void DrawNeedle(QPainter& p, QPointF centre, QPointF south, double length) {
  // The direction turned by a quarter and scaled to 4.5, which makes the needle 9 pixels wide at
  // the centre whatever its length. This relies on `south` being a unit vector.
  const QPointF side(-south.y() * 4.5, south.x() * 4.5);
  p.setPen(Qt::NoPen);
  for (const bool red : {true, false}) {
    const QPointF tip = centre + (red ? south : -south) * length;
    QPainterPath half;
    half.moveTo(tip);
    half.lineTo(centre + side);
    half.lineTo(centre - side);
    half.closeSubpath();
    p.setBrush(red ? QColor(210, 20, 20) : QColor(50, 60, 80));
    p.drawPath(half);
  }
  // The hub comes last so that it covers the seam where the two halves meet.
  p.setBrush(QColor(230, 200, 120));
  p.setPen(QPen(QColor(60, 40, 20), 1));
  p.drawEllipse(centre, 3, 3);
}

}  // namespace

// The place of RelPos r shows the wind of seat (own + 4 - r) mod 4, so seat index 0 (南) lies at
// place ownSeat and the needle points there.
void DrawCompass(QPainter& p, const QSize& s, int ownSeat) {
  // The 1 pixel inset is half the width of the rim's pen, so the rim is not cut off at the
  // picture's edge.
  const QRectF box(1, 1, s.width() - 2, s.height() - 2);
  QRadialGradient fill(box.center(), box.width() / 2);
  fill.setColorAt(0, QColor(250, 235, 190));
  fill.setColorAt(1, QColor(170, 120, 50));
  p.setPen(QPen(QColor(90, 55, 20), 2));
  p.setBrush(fill);
  p.drawEllipse(box);
  const QPointF c = box.center();
  const double r = box.width() * 0.33;
  for (int place = 0; place < 4; ++place) {
    const QPointF at = c + PlaceDirection(place) * r;
    // Adding 4 keeps the remainder from going negative. For own seat 1, place 0 shows index 1 (西)
    // and place 1 shows index 0 (南), which is also where the needle points.
    DrawText(p, QRectF(at.x() - 13, at.y() - 13, 26, 26),
             kSeatWinds.mid((ownSeat + 4 - place) % 4, 1), QColor(40, 30, 20), 16);
  }
  // On the 80 by 79 dial the needle is about 14.6 long, while the 16 pixel characters sit 25.7
  // from the centre, so its tip stops short of them.
  DrawNeedle(p, c, PlaceDirection(ownSeat), box.height() * 0.19);
}

namespace {

// ResCompass(k), the dial of an own seat of index k.
void AddCompass(std::vector<PictureSpec>& out) {
  for (int seat = 0; seat < 4; ++seat) {
    PictureSpec spec;
    spec.id = 126 + seat;
    spec.size = QSize(80, 79);
    spec.transparent = true;
    spec.draw = [seat](QPainter& p, const QSize& s) { DrawCompass(p, s, seat); };
    out.push_back(spec);
  }
}

void DrawWord(QPainter& p, const QSize& s, const QString& word) {
  const QRectF box(0, 0, s.width(), s.height());
  // One character is sized by the height, two by the width: at 49 pixels that is about 42 for one,
  // or 23 each for two, which together take 46 of the 49.
  const double size = word.size() == 1 ? s.height() * 0.86 : s.width() * 0.46;
  DrawText(p, box, word, QColor(255, 215, 40), size, true, QColor(150, 20, 10), 4);
}

// 183 吃 (carried, named by no table entry), 184..190 the word pictures of ResWord(1..7).
void AddWords(std::vector<PictureSpec>& out) {
  // The position in this list fixes the picture id, for example 自摸 at index 5 is 188, so inserting
  // a word in the middle would renumber those after it.
  const QStringList words{"吃", "碰", "杠", "暗杠", "听", "自摸", "开杠", "胡"};
  for (int i = 0; i < words.size(); ++i) {
    PictureSpec spec;
    spec.id = 183 + i;
    spec.size = QSize(49, 49);
    spec.transparent = true;
    // The word is copied into the closure because the list is gone by the time the picture is
    // drawn.
    spec.draw = [word = words[i]](QPainter& p, const QSize& s) { DrawWord(p, s, word); };
    out.push_back(spec);
  }
}

}  // namespace

// Side 0 puts the tail at the lower left, 1 at the top, and any other value at the lower right.
void DrawSpeech(QPainter& p, const QSize& s, int side, const QString& text) {
  // The bottom margin is larger because the side tails reach 10 pixels below the body: in an 81
  // pixel picture the body ends at 67 and the tail at 77.
  const QRectF body(8, 8, s.width() - 16, s.height() - 22);
  QPainterPath bubble;
  bubble.addRoundedRect(body, 16, 16);
  QPainterPath tail;
  const QPointF c = body.center();
  if (side == 0) {
    tail.moveTo(body.left() + 6, c.y() + 6);
    tail.lineTo(1, body.bottom() + 10);
    tail.lineTo(body.left() + 20, body.bottom() - 2);
  } else if (side == 1) {
    tail.moveTo(c.x() - 10, body.top() + 4);
    tail.lineTo(c.x() - 4, 1);
    tail.lineTo(c.x() + 8, body.top() + 4);
  } else {
    tail.moveTo(body.right() - 6, c.y() + 6);
    tail.lineTo(s.width() - 1, body.bottom() + 10);
    tail.lineTo(body.right() - 20, body.bottom() - 2);
  }
  tail.closeSubpath();
  // Joining the two paths gives a single outline; drawn separately, the border would show where
  // the tail overlaps the bubble.
  const QPainterPath shape = bubble.united(tail);
  p.setPen(QPen(QColor(120, 60, 20), 2));
  p.setBrush(QColor(255, 250, 225));
  p.drawPath(shape);
  // Text longer than two characters breaks after the second, so 再拉一下 becomes 再拉 over 一下. The
  // second line takes all that remains and there is never a third.
  const QStringList lines =
      text.size() > 2 ? QStringList{text.left(2), text.mid(2)} : QStringList{text};
  // The size is limited by both line height and width. In an 81 pixel picture 铲 gets 47.2 from the
  // height, 拉庄 gets 29.25 from the width, and the two lines of 再拉一下 get 23.6 each from the height.
  const double lineHeight = body.height() / lines.size();
  for (int i = 0; i < lines.size(); ++i)
    DrawText(p, QRectF(body.left(), body.top() + i * lineHeight, body.width(), lineHeight),
             lines[i], QColor(200, 30, 20),
             std::min(lineHeight * 0.8, body.width() / lines[i].size() * 0.9));
}

namespace {

// ResSpeak: 420..428 拉庄, 坐庄, 再拉一下 for the left, opposite and right seat; 440..442 铲.
void AddSpeech(std::vector<PictureSpec>& out) {
  const QStringList texts{"拉庄", "坐庄", "再拉一下"};
  auto add = [&out](int id, int side, const QString& text) {
    PictureSpec spec;
    spec.id = id;
    spec.size = QSize(81, 81);
    spec.transparent = true;
    spec.draw = [side, text](QPainter& p, const QSize& s) { DrawSpeech(p, s, side, text); };
    out.push_back(spec);
  };
  // Three sides per text: number 5 is picture 425 with side 2 and text 1, the 坐庄 of the right
  // seat.
  for (int e = 0; e < 9; ++e) add(420 + e, e % 3, texts[e / 3]);
  for (int side = 0; side < 3; ++side) add(440 + side, side, QStringLiteral("铲"));
}

// Painted from back to front, so the order of the steps decides what covers what. The three colour
// choices all repeat after five faces, so faces 0 and 5 share background, hair and shirt and
// differ only in the fringe.
void DrawAvatar(QPainter& p, const QSize& s, int face, bool female) {
  static const QColor backgrounds[] = {QColor(90, 140, 200), QColor(120, 180, 120),
                                       QColor(200, 160, 90), QColor(160, 110, 180),
                                       QColor(90, 170, 170)};
  static const QColor hairs[] = {QColor(30, 25, 20), QColor(90, 60, 30), QColor(60, 40, 30),
                                 QColor(150, 100, 40), QColor(20, 20, 40)};
  static const QColor shirts[] = {QColor(200, 50, 50), QColor(40, 90, 170), QColor(50, 140, 70),
                                  QColor(220, 170, 40), QColor(120, 60, 140)};
  const QRectF box(0, 0, s.width(), s.height());
  p.setPen(Qt::NoPen);
  p.setBrush(backgrounds[face % 5]);
  p.drawRect(box);
  // All features scale with the height; the width only centres the head and sizes the background.
  const double u = s.height();
  const QPointF head(s.width() / 2.0, u * 0.42);
  const QColor hair = hairs[(face * 3 + 1) % 5];
  // Long hair goes down before the shirt and the head so that it shows only behind them.
  if (female) {
    p.setBrush(hair);
    p.drawRoundedRect(QRectF(head.x() - u * 0.27, head.y() - u * 0.24, u * 0.54, u * 0.6), u * 0.2,
                      u * 0.2);
  }
  p.setBrush(shirts[(face + 2) % 5]);
  // The centre lies below the picture's lower edge, so only the top of the ellipse is visible, as
  // shoulders.
  p.drawEllipse(QPointF(head.x(), u * 1.02), u * 0.42, u * 0.3);
  p.setBrush(QColor(250, 215, 180));
  p.drawEllipse(head, u * 0.21, u * 0.24);
  p.setBrush(hair);
  QPainterPath fringe;
  fringe.moveTo(head + QPointF(-u * 0.22, -u * 0.02));
  fringe.cubicTo(head + QPointF(-u * 0.24, -u * 0.34), head + QPointF(u * 0.24, -u * 0.34),
                 head + QPointF(u * 0.22, -u * 0.02));
  // The first curve runs over the crown and this one returns across the forehead. Its depth varies
  // with the face: 0.14 for face 0 but 0.18 for face 5, which is what tells that pair apart.
  fringe.cubicTo(head + QPointF(u * 0.1, -u * (0.14 + 0.02 * (face % 3))),
                 head + QPointF(-u * 0.1, -u * 0.16), head + QPointF(-u * 0.22, -u * 0.02));
  p.drawPath(fringe);
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(head + QPointF(-u * 0.08, u * 0.02), u * 0.025, u * 0.03);
  p.drawEllipse(head + QPointF(u * 0.08, u * 0.02), u * 0.025, u * 0.03);
  p.setPen(QPen(QColor(170, 60, 60), std::max(1.0, u * 0.025)));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right, so 200 to
  // 340 degrees is the lower part of the ellipse, a smile.
  p.drawArc(QRectF(head.x() - u * 0.07, head.y() + u * 0.04, u * 0.14, u * 0.1), 200 * 16,
            140 * 16);
  if (female) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 60, 110));
    p.drawEllipse(head + QPointF(u * 0.2, -u * 0.16), u * 0.05, u * 0.05);
  }
}

// ResHead: 191..200 the male faces, 401..410 the female ones.
void AddAvatars(std::vector<PictureSpec>& out) {
  for (int i = 0; i < 20; ++i) {
    PictureSpec spec;
    const bool female = i >= 10;
    // The index runs on into the female half, so 391 + 10 gives 401 for the first female face.
    spec.id = female ? 391 + i : 191 + i;
    spec.size = QSize(70, 62);
    spec.draw = [face = i % 10, female](QPainter& p, const QSize& s) {
      DrawAvatar(p, s, face, female);
    };
    out.push_back(spec);
  }
}

}  // namespace

// Ids are set inside the helpers, so the order of these calls affects only the order of the
// entries in `out`.
void AddSymbolPictures(std::vector<PictureSpec>& out) {
  AddDice(out);
  AddCompass(out);
  AddWords(out);
  AddSpeech(out);
  AddAvatars(out);
}

}  // namespace morvast::art
