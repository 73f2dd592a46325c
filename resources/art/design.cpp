// Design pictures of the forms and controls (see resources/design_pictures.h for names and sizes).
#include <QPainterPath>
#include <QStringList>

#include "resources/art/catalog_groups.h"
#include "resources/art/style.h"
#include "resources/design_pictures.h"

namespace morvast::art {
namespace {

using Draw = std::function<void(QPainter&, const QSize&)>;

// The id keeps its default 0, which makes this a design picture: it is sorted by name and stored
// under "design/". The name must therefore be unique among the design pictures.
void Add(std::vector<PictureSpec>& out, const char* name, QSize size, bool transparent, Draw draw) {
  PictureSpec spec;
  spec.name = QString::fromLatin1(name);
  spec.size = size;
  spec.transparent = transparent;
  spec.draw = std::move(draw);
  out.push_back(std::move(spec));
}

QRectF Box(const QSize& s) { return QRectF(0, 0, s.width(), s.height()); }

// The 1024 x 768 table: felt, the play area in the middle and the bar of the toolbar and chat
// below.
void DrawTable(QPainter& p) {
  // The corners lie about 626 and 655 from the centre, just past the radius of 620, where the
  // gradient goes on with its last colour.
  QRadialGradient felt(QPointF(512, 360), 620);
  felt.setColorAt(0, QColor(38, 128, 78));
  felt.setColorAt(1, QColor(14, 70, 42));
  p.fillRect(QRectF(0, 0, 1024, 768), felt);
  p.setPen(QPen(QColor(255, 255, 255, 28), 1));
  // Each line falls 768 to the right over the full height. Starting at x = -768, whose line ends
  // in the bottom left corner, covers the lower left half too; a start at 0 would leave that
  // triangle bare.
  for (int x = -768; x < 1024; x += 24) p.drawLine(QPointF(x, 0), QPointF(x + 768, 768));
  p.setPen(QPen(QColor(210, 180, 90, 150), 2));
  p.setBrush(QColor(0, 0, 0, 30));
  p.drawRoundedRect(QRectF(150, 170, 724, 420), 30, 30);
  QLinearGradient bar(QPointF(0, 650), QPointF(0, 768));
  bar.setColorAt(0, QColor(90, 55, 25));
  bar.setColorAt(1, QColor(45, 25, 10));
  // The bar is opaque and drawn after the felt lines, so it hides their lower ends. Without a pen
  // it gets no outline, only the separate gold line along its top.
  p.setPen(Qt::NoPen);
  p.setBrush(bar);
  p.drawRect(QRectF(0, 652, 1024, 116));
  p.setPen(QPen(QColor(225, 190, 90), 2));
  p.drawLine(QPointF(0, 652), QPointF(1024, 652));
  p.setPen(QPen(QColor(0, 0, 0, 120), 1));
  p.setBrush(QColor(0, 0, 0, 140));
  p.drawRect(QRectF(308, 692, 290, 74));
}

// The three bands must add up to the height: 20 for the title, 8 at the bottom and the rest
// between, hence the 28. At a height of 220 the middle band is 192 high.
void DrawSkin(QPainter& p, const QSize& s) {
  QLinearGradient title(QPointF(0, 0), QPointF(0, 20));
  title.setColorAt(0, QColor(70, 110, 180));
  title.setColorAt(1, QColor(20, 45, 95));
  p.fillRect(QRectF(0, 0, s.width(), 20), title);
  p.fillRect(QRectF(0, 20, s.width(), s.height() - 28), QColor(20, 45, 95));
  p.fillRect(QRectF(0, s.height() - 8, s.width(), 8), QColor(15, 35, 75));
  // Light lines at the top and left and dark ones at the right and bottom give a raised edge. The
  // 0.5 offsets centre the 1-wide pen on a pixel row or column; on whole coordinates the
  // antialiasing set by Render would smear it over two.
  p.setPen(QPen(QColor(150, 180, 230), 1));
  p.drawLine(QPointF(0.5, 0.5), QPointF(s.width() - 0.5, 0.5));
  p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, s.height() - 0.5));
  p.setPen(QPen(QColor(5, 15, 40), 1));
  p.drawLine(QPointF(s.width() - 0.5, 0), QPointF(s.width() - 0.5, s.height()));
  p.drawLine(QPointF(0, s.height() - 0.5), QPointF(s.width(), s.height() - 0.5));
}

// The state (0 normal, 1 hover, 2 pressed) picks the base colour, and the look stays Normal
// throughout. The marks use fixed coordinates for a 16 x 16 picture: the cross runs from 4.5 to
// 11.5, which leaves the same margin on both sides. Another size would need new numbers.
void DrawTitleButton(QPainter& p, const QSize& s, bool close, int state) {
  const QColor closeBases[] = {QColor(60, 90, 150), QColor(200, 60, 50), QColor(130, 30, 25)};
  const QColor minBases[] = {QColor(60, 90, 150), QColor(90, 140, 210), QColor(30, 50, 100)};
  DrawButton(p, Box(s), QString(), close ? closeBases[state] : minBases[state], Look::Normal);
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  if (close) {
    p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
  } else {
    p.drawLine(QPointF(4.5, 11), QPointF(11.5, 11));
  }
}

void DrawHandCursor(QPainter& p) {
  QPainterPath hand;
  hand.addRoundedRect(QRectF(10, 2, 5, 14), 2.5, 2.5);
  hand.addRoundedRect(QRectF(15, 9, 4.5, 8), 2, 2);
  hand.addRoundedRect(QRectF(19.5, 10, 4.5, 8), 2, 2);
  hand.addRoundedRect(QRectF(24, 11, 4, 8), 2, 2);
  hand.addRoundedRect(QRectF(10, 14, 18, 13), 4, 4);
  QPainterPath thumb;
  thumb.moveTo(11, 18);
  thumb.lineTo(5, 13);
  thumb.lineTo(3, 15);
  thumb.lineTo(10, 25);
  thumb.closeSubpath();
  // The thumb reaches into the palm, whose left edge is at x = 10. The union drops the edges
  // inside the shared area, which the black pen would otherwise draw across the joint.
  hand = hand.united(thumb).simplified();
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  p.drawPath(hand);
}

// The text is kept to the first textWidth pixels after a margin of 2, so the right part of the
// plate stays free for a value shown on top. On the 80 wide wealth badge with textWidth 48 the
// text area ends at x = 50 and 30 pixels remain.
void DrawPlate(QPainter& p, const QSize& s, const QString& text, const QColor& base,
               double textWidth) {
  DrawButton(p, Box(s), QString(), base, Look::Normal);
  const QRectF label(2, 0, textWidth, s.height());
  DrawText(p, label, text, QColor(255, 236, 140), FittingSize(text, label, s.height() * 0.7), true,
           base.darker(300), 2);
}

void DrawDialog(QPainter& p, const QSize& s, const QString& title, const QColor& base) {
  DrawPanel(p, Box(s), base, title);
}

// A speech box window: the bubble on a key colour that the window region cuts away.
void DrawSpeakBox(QPainter& p, const QSize& s, int seat) {
  // Render turns antialiasing on; here it has to be off, as blended edge pixels would be neither
  // key colour nor border and would stay behind as a pink fringe when the region is cut. It also
  // leaves only three colours in the picture, so the exact palette keeps the key colour unchanged.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(Box(s), QColor(255, 0, 255));
  // The margins leave room for the tail: 12 at each side, 10 above and 16 below. A 174 x 92
  // picture gets a body from (12, 10) to (162, 76).
  const QRectF body(12, 10, s.width() - 24, s.height() - 26);
  QPainterPath bubble;
  bubble.addRoundedRect(body, 14, 14);
  QPainterPath tail;
  const QPointF c = body.center();
  // The tail goes down at the left for seat 0, to the left for 1, up for 2 and to the right for 3,
  // the default. Its base lies 2 pixels inside the body so that the two shapes overlap and can
  // merge. For seat 0 at 174 x 92 the base runs from x = 32 to 52 at y = 74 and the tip is at (18,
  // 90).
  switch (seat) {
    case 0:
      tail.moveTo(body.left() + 20, body.bottom() - 2);
      tail.lineTo(body.left() + 6, s.height() - 2);
      tail.lineTo(body.left() + 40, body.bottom() - 2);
      break;
    case 1:
      tail.moveTo(body.left() + 2, c.y() - 8);
      tail.lineTo(1, c.y() + 14);
      tail.lineTo(body.left() + 2, c.y() + 8);
      break;
    case 2:
      tail.moveTo(c.x() - 10, body.top() + 2);
      tail.lineTo(c.x() - 20, 1);
      tail.lineTo(c.x() + 10, body.top() + 2);
      break;
    default:
      tail.moveTo(body.right() - 2, c.y() - 8);
      tail.lineTo(s.width() - 2, c.y() + 14);
      tail.lineTo(body.right() - 2, c.y() + 8);
      break;
  }
  tail.closeSubpath();
  p.setPen(QPen(QColor(120, 70, 20), 2));
  p.setBrush(QColor(255, 250, 220));
  // Drawing the union gives one outline around both shapes; drawn one by one, the border of the
  // body would cut off the tail.
  p.drawPath(bubble.united(tail));
}

void AddTableWindow(std::vector<PictureSpec>& out) {
  Add(out, design::kTable, {1024, 768}, false, [](QPainter& p, const QSize&) { DrawTable(p); });
  Add(out, design::kTableSmall, {800, 600}, false, [](QPainter& p, const QSize&) {
    // DrawTable works in fixed 1024 x 768 coordinates, so the smaller table is the same drawing
    // under a scale. Both factors are 0.78125, so nothing is distorted, and the pen widths shrink
    // along with the shapes.
    p.scale(800.0 / 1024.0, 600.0 / 768.0);
    DrawTable(p);
  });
  Add(out, design::kSkin, {46, 220}, false, DrawSkin);
  Add(out, design::kIcon, {32, 32}, true, [](QPainter& p, const QSize& s) {
    // View 4 with offset 4 is the tile of resource 201 + 144 + 4 = 349. It is drawn into 20 x 30
    // pixels instead of its own size, and the shift by (6, 1) centres it on the 32 x 32 icon.
    PictureSpec tile = TilePictureSpec(4, 4);
    p.translate(6, 1);
    tile.draw(p, QSize(s.width() - 12, s.height() - 2));
  });
  const char* closes[] = {design::kCloseNormal, design::kCloseHover, design::kClosePressed};
  const char* mins[] = {design::kMinNormal, design::kMinHover, design::kMinPressed};
  // The state indexes the two name arrays and the colour tables of DrawTitleButton, so all of them
  // must keep the order normal, hover, pressed. The closures copy it, because they run after the
  // loop has ended.
  for (int state = 0; state < 3; ++state) {
    Add(out, closes[state], {16, 16}, true,
        [state](QPainter& p, const QSize& s) { DrawTitleButton(p, s, true, state); });
    Add(out, mins[state], {16, 16}, true,
        [state](QPainter& p, const QSize& s) { DrawTitleButton(p, s, false, state); });
  }
  Add(out, design::kHandCursor, {32, 32}, true,
      [](QPainter& p, const QSize&) { DrawHandCursor(p); });
}

void AddTableControls(std::vector<PictureSpec>& out) {
  Add(out, design::kWildPanel, {125, 137}, true, [](QPainter& p, const QSize& s) {
    DrawPanel(p, Box(s), QColor(110, 60, 25), QStringLiteral("混牌"));
  });
  // This and the template tile show the same tile, resource 207, at heights of 53 and 57. The
  // tile's closure draws to the size it is handed, so no scaling of a finished picture is
  // involved.
  Add(out, design::kWildTile, {41, 53}, true,
      [](QPainter& p, const QSize& s) { TilePictureSpec(0, 6).draw(p, s); });
  Add(out, design::kTemplateTile, {41, 57}, true,
      [](QPainter& p, const QSize& s) { TilePictureSpec(0, 6).draw(p, s); });
  Add(out, design::kLocationStrip, {394, 39}, true, [](QPainter& p, const QSize& s) {
    p.setPen(QPen(QColor(225, 190, 90), 1));
    p.setBrush(QColor(0, 0, 0, 170));
    // The half pixel inset keeps the 1-wide border inside the canvas; on the bare edge its outer
    // half would be cut off.
    p.drawRoundedRect(Box(s).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  });
  // The two characters stand one above the other, each in a half of the height less a margin of 2.
  // At 49 high they take y = 2 to 24.5 and 24.5 to 47.
  Add(out, design::kReadyMark, {41, 49}, true, [](QPainter& p, const QSize& s) {
    DrawButton(p, Box(s), QString(), QColor(200, 150, 20), Look::Normal);
    DrawText(p, QRectF(0, 2, s.width(), s.height() / 2.0 - 2), QStringLiteral("准"),
             QColor(190, 20, 10), 20);
    DrawText(p, QRectF(0, s.height() / 2.0, s.width(), s.height() / 2.0 - 2), QStringLiteral("备"),
             QColor(190, 20, 10), 20);
  });
  const char* bubbles[] = {design::kSpeechBubble1, design::kSpeechBubble2, design::kSpeechBubble3};
  // The index is also the side DrawSpeech points the tail to, so the names must stay in the order
  // left, opposite, right.
  for (int side = 0; side < 3; ++side)
    Add(out, bubbles[side], {81, 81}, true,
        [side](QPainter& p, const QSize& s) { DrawSpeech(p, s, side, QString()); });
  // The clock face has its centre at x = 19 and a radius of 14, so it ends at x = 33 and the rest
  // of the 81 wide plate stays empty. The long hand points up and the short one right, which reads
  // three o'clock.
  Add(out, design::kClock, {81, 38}, true, [](QPainter& p, const QSize& s) {
    DrawButton(p, Box(s), QString(), QColor(40, 40, 60), Look::Normal);
    const QPointF c(19, s.height() / 2.0);
    p.setPen(QPen(QColor(60, 20, 10), 2));
    p.setBrush(QColor(255, 240, 200));
    p.drawEllipse(c, 14, 14);
    p.drawLine(c, c + QPointF(0, -10));
    p.drawLine(c, c + QPointF(7, 0));
  });
  Add(out, design::kHost, {71, 25}, true, [](QPainter& p, const QSize& s) {
    DrawPlate(p, s, QStringLiteral("庄家"), QColor(150, 40, 20), 38);
  });
  Add(out, design::kCompass, {80, 79}, true,
      [](QPainter& p, const QSize& s) { DrawCompass(p, s, 0); });
  Add(out, design::kDie, {20, 20}, true,
      [](QPainter& p, const QSize& s) { DrawDie(p, QSizeF(s), 1, 0); });
  Add(out, design::kSmallDie, {24, 24}, true,
      [](QPainter& p, const QSize& s) { DrawDie(p, QSizeF(s), 1, 0); });
  Add(out, design::kBadgeDiceDouble, {80, 29}, true, [](QPainter& p, const QSize& s) {
    DrawPlate(p, s, QStringLiteral("倍数"), QColor(30, 90, 140), 48);
  });
  Add(out, design::kBadgeWealth, {80, 29}, true, [](QPainter& p, const QSize& s) {
    DrawPlate(p, s, QStringLiteral("财富"), QColor(150, 110, 20), 48);
  });
  Add(out, design::kTip, {231, 136}, false, [](QPainter& p, const QSize& s) {
    DrawPanel(p, Box(s), QColor(120, 70, 30), QStringLiteral("提示"));
    DrawText(p, QRectF(8, 44, s.width() - 16, 60), QStringLiteral("您的操作不合法，请直接出牌！"),
             QColor(255, 255, 200), 14);
  });
  // Suit index 1 with rank 1 is the 1 条, the tile that traditionally carries a bird. It is drawn
  // over the sky with a margin of 8, thus 66 x 64.
  Add(out, design::kBird, {82, 80}, false, [](QPainter& p, const QSize& s) {
    QLinearGradient sky(QPointF(0, 0), QPointF(0, s.height()));
    sky.setColorAt(0, QColor(140, 200, 250));
    sky.setColorAt(1, QColor(230, 245, 255));
    p.fillRect(Box(s), sky);
    DrawTileFace(p, QRectF(8, 8, s.width() - 16, s.height() - 16), 1, 1);
    p.setPen(QPen(QColor(225, 190, 90), 2));
    // The rectangle is inset by 1, half the pen width, so the frame covers exactly the two
    // outermost pixels on each side.
    p.drawRect(Box(s).adjusted(1, 1, -1, -1));
  });
  Add(out, design::kShuffleBanner, {185, 35}, true, [](QPainter& p, const QSize& s) {
    DrawButton(p, Box(s), QStringLiteral("请稍候"), QColor(170, 30, 20), Look::Normal);
  });
}

// The draw closures outlive this function, so they copy the two colours and other locals; a
// capture by reference would dangle by the time Render runs them.
void AddForms(std::vector<PictureSpec>& out) {
  const QColor wood(120, 70, 30);
  const QColor blue(30, 70, 120);
  Add(out, design::kExitDialog, {320, 180}, false,
      [wood](QPainter& p, const QSize& s) { DrawDialog(p, s, "退出", wood); });
  Add(out, design::kGameOverDialog, {319, 180}, false,
      [wood](QPainter& p, const QSize& s) { DrawDialog(p, s, "退出", wood); });
  Add(out, design::kGameOverOk, {70, 30}, true, [](QPainter& p, const QSize& s) {
    DrawButton(p, Box(s), QStringLiteral("返回大厅"), QColor(150, 90, 30), Look::Normal);
  });
  Add(out, design::kGameOverCancel, {70, 30}, true, [](QPainter& p, const QSize& s) {
    DrawButton(p, Box(s), QStringLiteral("查看牌局"), QColor(150, 90, 30), Look::Normal);
  });
  Add(out, design::kSoundSettings, {221, 331}, false,
      [blue](QPainter& p, const QSize& s) { DrawDialog(p, s, "音效设置", blue); });
  const char* captions[] = {design::kSoundCaption0, design::kSoundCaption1, design::kSoundCaption2,
                            design::kSoundCaption3};
  const QStringList captionTexts{"背景音乐", "系统声音", "功能声音", "方言选择"};
  // The row ties the caption name to its text, so both lists must keep the same order.
  for (int row = 0; row < 4; ++row)
    Add(out, captions[row], {91, 35}, true,
        [text = captionTexts[row]](QPainter& p, const QSize& s) {
          DrawButton(p, Box(s), text, QColor(40, 60, 100), Look::Pressed);
        });
  Add(out, design::kChatLog, {319, 181}, false,
      [blue](QPainter& p, const QSize& s) { DrawDialog(p, s, "聊天", blue); });
  Add(out, design::kPhrases, {319, 180}, false,
      [blue](QPainter& p, const QSize& s) { DrawDialog(p, s, "快捷短语", blue); });
  Add(out, design::kPlayerCard, {220, 331}, false,
      [blue](QPainter& p, const QSize& s) { DrawDialog(p, s, "玩家信息", blue); });
  // The two buttons at the top right lie under the windows' close hot spots.
  auto sheet = [wood](const QString& title, QRectF minimise, QRectF close) {
    // The returned closure owns copies of the title and both rectangles. The rectangles are fixed
    // positions rather than distances from the right edge, so a new sheet width means new numbers
    // in the calls below.
    return [wood, title, minimise, close](QPainter& p, const QSize& s) {
      DrawDialog(p, s, title, wood);
      // The buttons come after the panel, which would otherwise paint over them. On the score
      // sheet they share one column (600 + 21 against 620), and the close button, drawn last, wins
      // it.
      DrawButton(p, minimise, QStringLiteral("－"), QColor(60, 90, 150), Look::Normal);
      DrawButton(p, close, QStringLiteral("×"), QColor(190, 50, 40), Look::Normal);
    };
  };
  Add(out, design::kScoreSheet, {647, 471}, false,
      sheet(QStringLiteral("战绩板"), QRectF(600, 6, 21, 17), QRectF(620, 4, 21, 19)));
  Add(out, design::kHero, {655, 454}, false,
      sheet(QStringLiteral("英雄榜"), QRectF(600, 8, 25, 17), QRectF(624, 8, 25, 17)));
  const char* boxes[] = {design::kSpeakBox0, design::kSpeakBox1, design::kSpeakBox2,
                         design::kSpeakBox3};
  // Same order as the names above and as the seat cases of DrawSpeakBox. A 208 x 104 box leaves a
  // body of 184 x 78.
  const QSize boxSizes[] = {{174, 92}, {198, 92}, {208, 104}, {208, 104}};
  // These are added as not transparent, so the key colour is written to the GIF as an ordinary
  // colour and can be found there when the region is made.
  for (int seat = 0; seat < 4; ++seat)
    Add(out, boxes[seat], boxSizes[seat], false,
        [seat](QPainter& p, const QSize& s) { DrawSpeakBox(p, s, seat); });
}

}  // namespace

void AddDesignPictures(std::vector<PictureSpec>& out) {
  AddTableWindow(out);
  AddTableControls(out);
  AddForms(out);
}

}  // namespace morvast::art
