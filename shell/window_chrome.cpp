// DrawSkin and the title controls of the table window.
#include "shell/window_chrome.h"

#include <initializer_list>
#include <memory>

#include "extras/chat/chat_windows.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "platform/ui/control_array.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "play/toolbar/toolbar.h"
#include "resources/design_pictures.h"

namespace morvast {

// Starts at 0, so the first EndTitleButtonsHover sets the normal pictures and the value -1. Until
// then a move over a button shows no hover picture.
std::int16_t titleButtonsNormal = 0;

namespace {

constexpr double kButtonSize = 240;
constexpr double kButtonTop = 25;
constexpr double kCloseRightGap = 70;
constexpr double kMinGap = 30;
constexpr double kStripLeft = 290;
constexpr double kStripExtraHeight = 50;
constexpr double kIconPlace = 50;
constexpr double kCaptionLeft = 300;
constexpr double kCaptionTop = 25;
// These are element numbers in the button arrays, and SetUp fills the elements in this same order,
// so the numbers must stay consecutive.
constexpr int kNormal = 1, kUnderMouse = 2, kPressed = 3;
constexpr int kLeftButton = 1;
constexpr int kArrowPointer = 1;
constexpr int kFourWayPointer = 15;
constexpr std::int16_t kExitButton = 8, kHideButton = 4;

// The title controls, made on the window the first time the frame is drawn. Element 0 of each
// button is the visible button; the hidden elements 1, 2 and 3 hold its normal, under-the-mouse and
// pressed pictures.
struct TitleControls {
  explicit TitleControls(MainFormWindow& form)
      : ImgIcon(&form, QStringLiteral("ImgIcon")),
        ImgClose(&form, QStringLiteral("ImgClose"), 4),
        ImgMin(&form, QStringLiteral("ImgMin"), 4),
        LbMove(&form, QStringLiteral("LbMove")),
        lcaption(&form, QStringLiteral("lcaption")) {
    ImgIcon.Visible = false;
    // The list order matters: SetUp gives the first picture to element 1, the second to 2 and the
    // third to 3. A list longer than three would run past the array's four elements.
    SetUp(ImgClose, {design::kCloseNormal, design::kCloseHover, design::kClosePressed});
    SetUp(ImgMin, {design::kMinNormal, design::kMinHover, design::kMinPressed});
    LbMove.BackStyle = ui::vbTransparent;
    lcaption.BackStyle = ui::vbTransparent;
    lcaption.AutoSize = true;
    lcaption.Caption = QStringLiteral("Morvast麻将");
  }

  static void SetUp(ui::ControlArray<ui::Image>& button,
                    std::initializer_list<const char*> pictures) {
    int index = kNormal;
    for (const char* picture : pictures) {
      ui::Image& holder = button(index++);
      holder.Stretch = true;
      holder.Move(0, 0, kButtonSize, kButtonSize);
      LoadDesignPicture(picture, holder);
      // The holders only store pictures. ShowPicture and PlaceTitle copy from them into element 0,
      // so they never need to be seen.
      holder.Visible = false;
    }
    button(0).Stretch = true;
    button(0).Move(0, kButtonTop, kButtonSize, kButtonSize);
  }

  ui::Image ImgIcon;
  ui::ControlArray<ui::Image> ImgClose, ImgMin;
  ui::Label LbMove;
  ui::Label lcaption;
};

// The eight pieces: destination left, top, width, height <- source left, top, width, height.
void PaintFrame(MainFormWindow& form, const ui::Picture& skin) {
  // The corners keep their size, and the edges are stretched between them. With w 9000 and h 6000
  // the top edge grows from 120 to 8760 wide, the sides from 2880 to 5580 tall, and the right
  // pieces start at 8880. The 420 taken off the height is the 300 of the top row plus the 120 of
  // the bottom row. The middle is not painted, and the edge pieces need w above 240 and h above
  // 420 to have any size.
  const double w = form.Width;
  const double h = form.Height;
  form.PaintPicture(skin, 0, 0, 120, 300, 0, 0, 120, 300);
  form.PaintPicture(skin, 120, 0, w - 240, 300, 120, 0, 120, 300);
  form.PaintPicture(skin, w - 120, 0, 120, 300, 570, 0, 120, 300);
  form.PaintPicture(skin, 0, 300, 120, h - 420, 0, 300, 120, 2880);
  form.PaintPicture(skin, w - 120, 300, 120, h - 420, 570, 300, 120, 2880);
  form.PaintPicture(skin, 0, h - 120, 120, 120, 0, 3180, 120, 120);
  form.PaintPicture(skin, 120, h - 120, w - 240, 120, 120, 3180, 120, 120);
  form.PaintPicture(skin, w - 120, h - 120, 120, 120, 570, 3180, 120, 120);
}

void PlaceTitle(MainFormWindow& form, TitleControls& title) {
  if (!form.Icon->IsNull()) {
    title.ImgIcon.Stretch = true;
    title.ImgIcon.Picture = form.Icon;
    title.ImgIcon.Move(kIconPlace, kIconPlace, kButtonSize, kButtonSize);
    title.ImgIcon.Visible = true;
  }
  ui::Image& close = title.ImgClose(0);
  // Placed from right to left, each control by the one before it. With a ScaleWidth of 9000 and
  // buttons 240 wide, close stands at 9000 - 240 - 70 = 8690, minimise at 8690 - 240 - 30 = 8420,
  // and the strip runs from 290 for 8130. Moving the strip before the buttons would size it by
  // their old places.
  close.Left = form.ScaleWidth() - close.Width - kCloseRightGap;
  close.Top = kButtonTop;
  close.Picture = title.ImgClose(kNormal).Picture;
  close.ZOrder(0);
  ui::Image& min = title.ImgMin(0);
  min.Left = close.Left - min.Width - kMinGap;
  min.Top = kButtonTop;
  min.Picture = title.ImgMin(kNormal).Picture;
  min.ZOrder(0);
  title.LbMove.Move(kStripLeft, 0, min.Left - kStripLeft, close.Height + kStripExtraHeight);
  title.lcaption.Move(kCaptionLeft, kCaptionTop);
  title.lcaption.ForeColor = ui::RGB(255, 255, 255);
}

void ShowPicture(ui::ControlArray<ui::Image>& button, int element) {
  button(0).Picture = button(element).Picture;
}

// The handlers keep a reference to the array, so it must outlive them; the arrays passed in belong
// to the controls that Title keeps for the whole run.
void WireTitleButton(ui::ControlArray<ui::Image>& button, ui::ClickSlot click) {
  ui::Image& visible = button(0);
  visible.MouseDown = [&button](int, int, double, double) { ShowPicture(button, kPressed); };
  visible.MouseUp = [&button](int, int, double, double) { ShowPicture(button, kUnderMouse); };
  visible.MouseMove = [&button](int, int, double, double) {
    // After the first hover move the value is 0, so further moves return here. That also keeps the
    // pressed picture in place when the pointer moves with the button held down.
    if (titleButtonsNormal != -1) return;
    ShowPicture(button, kUnderMouse);
    titleButtonsNormal = 0;
  };
  visible.Click = std::move(click);
}

// The drag by the strip where the window system cannot move the window: the strip's point pressed
// (twips), followed by the window while the left button is held.
struct ManualMove {
  bool active = false;
  double x = 0, y = 0;
};

void WireDragStrip(MainFormWindow& form, ui::Label& strip) {
  // Static because the three handlers share it after this function has returned; it also means
  // that there is one drag state, however many strips are wired.
  static ManualMove manual;
  strip.MouseDown = [&form, &strip](int button, int, double x, double y) {
    // Any new press ends an earlier manual drag, also one with another button.
    manual.active = false;
    if (button != kLeftButton) return;
    HideLoadedChatWindows();
    strip.MousePointer = kFourWayPointer;
    if (!form.StartSystemMove()) manual = {true, x, y};
  };
  strip.MouseMove = [&form, &strip](int button, int, double x, double y) {
    strip.MousePointer = kArrowPointer;
    EndTitleButtonsHover(form);
    if (!manual.active) return;
    // Ends the drag when a move arrives without the left button alone held, as after a release
    // that the strip did not get.
    if (button != kLeftButton) {
      manual.active = false;
      return;
    }
    // x and y are measured from the strip, which travels with the window, so the difference from
    // the pressed point is just the step still to make. Pressed at 500 and now at 620, the window
    // goes 120 to the right, and the same pointer position then reads 500 again.
    form.Move(form.Left + (x - manual.x), form.Top + (y - manual.y));
  };
  strip.MouseUp = [](int, int, double, double) { manual.active = false; };
}

// The title controls with their handlers, made the first time the frame is drawn.
TitleControls& Title(MainFormWindow& form) {
  static std::unique_ptr<TitleControls> controls;  // the table window lives for the whole run
  if (controls) return *controls;
  // Stored before the wiring, so the handlers refer to the members of the kept object. Later calls
  // return above and do not wire the handlers twice.
  controls = std::make_unique<TitleControls>(form);
  WireTitleButton(controls->ImgClose, [] { AnNiu_Click(kExitButton); });
  WireTitleButton(controls->ImgMin, [] {
    MainForm->WindowState = 1;
    AnNiu_Click(kHideButton);
  });
  WireDragStrip(form, controls->LbMove);
  MainFormWindow::SetMouseMoveHandler(EndTitleButtonsHover);
  return *controls;
}

}  // namespace

void DrawSkin(MainFormWindow& form) {
  TitleControls& title = Title(form);
  // Without a skin picture the frame is left out, but the title controls are still placed.
  if (const ui::Picture* skin = DesignPicture(design::kSkin)) PaintFrame(form, *skin);
  PlaceTitle(form, title);
}

void EndTitleButtonsHover(MainFormWindow& form) {
  // At -1 both buttons are normal already, so the many pointer moves that end here do not set the
  // pictures again.
  if (titleButtonsNormal == 0) ShowTitleButtonsNormal(form);
}

void ShowTitleButtonsNormal(MainFormWindow& form) {
  TitleControls& title = Title(form);
  title.ImgClose(0).Picture = title.ImgClose(kNormal).Picture;
  title.ImgMin(0).Picture = title.ImgMin(kNormal).Picture;
  titleButtonsNormal = -1;
}

}  // namespace morvast
