// The sheet windows' shared look.
#include "play/sheets/sheet_window.h"

#include "platform/ui/color.h"

namespace morvast {

namespace {

constexpr ui::Color kListBackColor = ui::RGB(255, 192, 128);  // light orange

}  // namespace

void PlaceSheetList(ui::ListBox& list, double left, double top, double width, double height,
                    double fontSize) {
  list.Move(left, top, width, height);
  list.BackColor = kListBackColor;
  list.FontName = QStringLiteral("宋体");
  list.FontSize = fontSize;
  list.FontBold = true;
}

}  // namespace morvast
