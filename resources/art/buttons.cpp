// Button pictures: toolbar (both scales), claim buttons, dialog buttons, dealer-raise buttons, the
// prop store button, the quick-phrase buttons and the level badges.
#include <QStringList>

#include "resources/art/catalog_groups.h"
#include "resources/art/style.h"

namespace morvast::art {
namespace {

// The draw closure holds copies of label, base and look, because it runs when Render calls it,
// long after this call has returned. The size comes in again as an argument at that time, so the
// button fills whatever area it is given.
PictureSpec Button(int id, QSize size, QString label, QColor base, Look look,
                   bool transparent = true) {
  PictureSpec spec;
  spec.id = id;
  spec.size = size;
  spec.transparent = transparent;
  spec.draw = [label = std::move(label), base, look](QPainter& p, const QSize& s) {
    DrawButton(p, QRectF(0, 0, s.width(), s.height()), label, base, look);
  };
  return spec;
}

// Toolbar pictures: pair k holds the normal (2k) and hover (2k + 1) picture of one label.
const QStringList kToolbarLabels{"发送", "聊天", "开始", "继续", "设置",
                                 "隐藏", "战绩", "历史", "规则", "退出"};
const QColor kToolbarBase(40, 95, 150);

// Both scales take label i / 2, and an even i is the normal picture, an odd one the hover picture.
// For i = 7 the label is entry 3 (继续) with the hover look, stored as 108 at 60 x 30 and as 386 at
// 47 x 23. The label list must keep at least ten entries for the twenty steps.
void AddToolbar(std::vector<PictureSpec>& out) {
  for (int i = 0; i < 20; ++i) {
    const QString& label = kToolbarLabels[i / 2];
    const Look look = i % 2 == 0 ? Look::Normal : Look::Hover;
    // Entries 0 and 1 (the send button) are 50 wide and serve both scales.
    out.push_back(
        Button(101 + i, i < 2 ? QSize(50, 30) : QSize(60, 30), label, kToolbarBase, look));
    // The small pictures run from 381 (i = 2) to 398 (i = 19), so they begin right after the tile
    // range, which ends at 380.
    if (i >= 2) out.push_back(Button(379 + i, QSize(47, 23), label, kToolbarBase, look));
  }
}

// Claim buttons, three pictures each: idle, offered, pressed. 141..143 (吃) are carried but named
// by no table entry; 156..158 are the table's unread entries 15..17.
void AddClaimButtons(std::vector<PictureSpec>& out) {
  const QStringList labels{"吃", "碰", "杠", "胡", "过", "听"};
  const QColor bases[] = {QColor(30, 130, 70), QColor(40, 100, 170), QColor(140, 60, 160),
                          QColor(200, 40, 30), QColor(20, 125, 130), QColor(170, 120, 20)};
  const Look looks[] = {Look::Dim, Look::Normal, Look::Pressed};
  for (int k = 0; k < labels.size(); ++k)
    for (int state = 0; state < 3; ++state) {
      // The id counts the three states of one label before it goes to the next: k = 3 (胡) with
      // state 1 gives 141 + 9 + 1 = 151.
      PictureSpec spec =
          Button(141 + 3 * k + state, QSize(50, 71), QString(), bases[k], looks[state]);
      // This replaces the closure that Button has just set, so only the id, size and transparent
      // flag of that call remain in use. The arrays are local, so the label, base and look are
      // copied into the closure.
      spec.draw = [label = labels[k], base = bases[k], look = looks[state]](QPainter& p,
                                                                            const QSize& s) {
        const QRectF box(0, 0, s.width(), s.height());
        DrawButton(p, box, QString(), base, look);
        const QColor ink = look == Look::Dim ? QColor(225, 225, 225) : QColor(255, 236, 120);
        // The text size follows the width, 36 for a button 50 wide, so the single character nearly
        // fills the button.
        DrawText(p, box.adjusted(2, 2, -2, -2), label, ink, s.width() * 0.72, true,
                 base.darker(300), 2.5);
      };
      out.push_back(spec);
    }
}

// 130 to 133 are normal and hover pairs; 134 to 137 have one picture each.
void AddDialogButtons(std::vector<PictureSpec>& out) {
  const QColor base(150, 90, 30);
  out.push_back(Button(130, QSize(70, 30), "确定", base, Look::Normal));
  out.push_back(Button(131, QSize(70, 30), "确定", base, Look::Hover));
  out.push_back(Button(132, QSize(70, 30), "取消", base, Look::Normal));
  out.push_back(Button(133, QSize(70, 30), "取消", base, Look::Hover));
  out.push_back(Button(134, QSize(64, 28), "关闭", QColor(170, 50, 40), Look::Normal));
  out.push_back(Button(135, QSize(64, 28), "开启", QColor(40, 140, 60), Look::Normal));
  out.push_back(Button(136, QSize(64, 28), "普通话", QColor(40, 100, 170), Look::Normal));
  out.push_back(Button(137, QSize(64, 28), "方言", QColor(40, 100, 170), Look::Normal));
}

// Unlike the toolbar, the four normal pictures come first and the four hover pictures after them,
// so the hover picture of a label is its normal id plus 4. For i = 5 the id is 435 and the label 5
// % 4 = 1 (再拉一下).
void AddDealerRaiseButtons(std::vector<PictureSpec>& out) {
  const QStringList labels{"拉庄", "再拉一下", "坐庄", "过"};
  for (int i = 0; i < 8; ++i)
    out.push_back(Button(430 + i, QSize(66, 38), labels[i % 4], QColor(170, 70, 20),
                         i < 4 ? Look::Normal : Look::Hover));
}

void AddSmallButtons(std::vector<PictureSpec>& out) {
  out.push_back(Button(450, QSize(54, 29), "道具", QColor(120, 60, 150), Look::Normal));
  out.push_back(Button(451, QSize(54, 29), "道具", QColor(120, 60, 150), Look::Hover));
  out.push_back(Button(500, QSize(57, 13), "我的短语", QColor(30, 110, 110), Look::Normal));
  out.push_back(Button(501, QSize(57, 13), "我的短语", QColor(30, 110, 110), Look::Hover));
  out.push_back(Button(502, QSize(57, 13), "快捷短语", QColor(30, 110, 110), Look::Normal));
  out.push_back(Button(503, QSize(57, 13), "快捷短语", QColor(30, 110, 110), Look::Hover));
  const QStringList levels{"一级", "二级", "三级"};
  for (int i = 0; i < 3; ++i)
    out.push_back(Button(123 + i, QSize(48, 17), levels[i], QColor(150, 120, 30), Look::Normal));
}

}  // namespace

// The order of the calls does not show in the result, as Catalog() sorts by id. An id must stay
// unique over all groups, since it alone makes the file name and a second picture would overwrite
// the first.
void AddButtonPictures(std::vector<PictureSpec>& out) {
  AddToolbar(out);
  AddClaimButtons(out);
  AddDialogButtons(out);
  AddDealerRaiseButtons(out);
  AddSmallButtons(out);
}

}  // namespace morvast::art
