// The table window's controls with their design properties (places and sizes in design pixels).
#include "ground/main_form.h"

#include <initializer_list>

#include "ground/pictures.h"
#include "platform/ui/color.h"
#include "platform/ui/surface.h"
#include "platform/vb/runtime_error.h"
#include "resources/design_pictures.h"

namespace morvast {
namespace {

using ui::RGB;

constexpr ui::Color kSeatText = RGB(128, 255, 255);
constexpr ui::Color kGreenText = RGB(0, 255, 0);
constexpr ui::Color kBlack = RGB(0, 0, 0);
// The hot spot of the pointing hand.
constexpr int kHandHotX = 12;
constexpr int kHandHotY = 4;
// The pictures of Bank and the quick-phrase buttons at rest (also the design's).
constexpr int kBankPicture = 450;
constexpr int kWord1Picture = 500;
constexpr int kWord2Picture = 502;

struct InstalledHandlers {
  MainFormWindow::Handler load, resize, unload, mouseMove;
  MainFormWindow::KeyHandler keyDown;
};

// Built at the first call and kept until the program ends, so the setters work before any window
// exists and a handler survives its window.
InstalledHandlers& Installed() {
  static InstalledHandlers handlers;
  return handlers;
}

// A handler that was not installed is empty, and calling an empty std::function throws
// bad_function_call; the test turns a missing handler into no action.
void RunHandler(const MainFormWindow::Handler& handler, MainFormWindow& form) {
  if (handler) handler(form);
}

void HideAll(std::initializer_list<ui::PlacedControl*> controls) {
  for (ui::PlacedControl* control : controls) control->Visible = false;
}

// Sets only colour, background and size; captions, bold type and alignment remain the caller's to
// set. The transparent background lets the picture behind the text show through.
void TransparentText(ui::Label& label, ui::Color colour, double fontSize = 9.0) {
  label.ForeColor = colour;
  label.BackStyle = ui::vbTransparent;
  label.FontSize = fontSize;
}

MainFormWindow::WebPanelFactory& InstalledWebPanelFactory() {
  static MainFormWindow::WebPanelFactory factory;
  return factory;
}

// Called twice from the constructor's initialiser list. If no factory is installed, the raised
// error leaves the constructor and no window comes into being, so DesignChat never meets a panel
// that was not made.
std::unique_ptr<web::WebPanel> MakeWebPanel(QWidget& surface) {
  if (!InstalledWebPanelFactory())
    vb::Raise(vb::ErrorNumber::ObjectRequired, "no web panels installed");
  return InstalledWebPanelFactory()(surface);
}

}  // namespace

// Members are initialised in the order the header declares them, whatever the order here, so that
// order matters: Pic1 comes before the controls and web panels that take it as parent, and Pic2
// before Text1. An array given a count, as Speak with 3, is used below at indices 0 to 2; the
// arrays without a count are touched here only at index 0.
MainFormWindow::MainFormWindow()
    : ui::Form(QStringLiteral("MainForm")),
      Pic1(this, QStringLiteral("Pic1")),
      Vantro(&Pic1, QStringLiteral("Vantro")),
      VNP_Image(&Pic1, QStringLiteral("VNP_Image")),
      VN_Image(&Pic1, QStringLiteral("VN_Image")),
      Tou(&Pic1, QStringLiteral("Tou")),
      Nid(&Pic1, QStringLiteral("Nid")),
      Cash(&Pic1, QStringLiteral("Cash")),
      Level(&Pic1, QStringLiteral("Level")),
      OK(&Pic1, QStringLiteral("OK")),
      AnNiu(&Pic1, QStringLiteral("AnNiu")),
      imgLocation(&Pic1, QStringLiteral("imgLocation")),
      Location(&Pic1, QStringLiteral("Location")),
      imgword1(&Pic1, QStringLiteral("imgword1")),
      imgword2(&Pic1, QStringLiteral("imgword2")),
      Speak(&Pic1, QStringLiteral("Speak"), 3),
      Words(&Pic1, QStringLiteral("Words")),
      operZ(&Pic1, QStringLiteral("operZ"), 3),
      Bank(&Pic1, QStringLiteral("Bank")),
      Time_Img(&Pic1, QStringLiteral("Time_Img")),
      Number(&Pic1, QStringLiteral("Number")),
      Host(&Pic1, QStringLiteral("Host")),
      Zhuang(&Pic1, QStringLiteral("Zhuang")),
      ZhiNan(&Pic1, QStringLiteral("ZhiNan")),
      Operation(&Pic1, QStringLiteral("Operation")),
      Chi(&Pic1, QStringLiteral("Chi"), 6),
      Gang(&Pic1, QStringLiteral("Gang"), 5),
      MJ_Image(&Pic1, QStringLiteral("MJ_Image")),
      Lbchat(&Pic1, QStringLiteral("Lbchat")),
      Bird(&Pic1, QStringLiteral("Bird")),
      imgBeishu(&Pic1, QStringLiteral("imgBeishu")),
      Imgwealth(&Pic1, QStringLiteral("Imgwealth")),
      lblDifen(&Pic1, QStringLiteral("lblDifen")),
      lbwealth(&Pic1, QStringLiteral("lbwealth")),
      imgsezi(&Pic1, QStringLiteral("imgsezi"), 2),
      lbfont(&Pic1, QStringLiteral("lbfont"), 3),
      Sai_Image(&Pic1, QStringLiteral("Sai_Image"), 2),
      ImgProp(&Pic1, QStringLiteral("ImgProp")),
      LbProp(&Pic1, QStringLiteral("LbProp")),
      img_Tip(&Pic1, QStringLiteral("img_Tip")),
      Label_paopai(&Pic1, QStringLiteral("Label_paopai")),
      ImgShuffle(&Pic1, QStringLiteral("ImgShuffle")),
      LblShuffle(&Pic1, QStringLiteral("LblShuffle")),
      Sysmsg(&Pic1, QStringLiteral("Sysmsg"), 2),
      Chat(&Pic1, QStringLiteral("Chat")),
      WebBrowser1(MakeWebPanel(Pic1.ContainerSurface())),
      WebBrowser2(MakeWebPanel(Pic1.ContainerSurface())),
      Pic2(&Pic1, QStringLiteral("Pic2")),
      Text1(&Pic2, QStringLiteral("Text1")),
      SZ_Image(this, QStringLiteral("SZ_Image")) {
  // Must run before the Design methods, because UseHandCursor hands handCursor_ on as it stands at
  // that moment. Without the picture the icon keeps its default value and construction goes on.
  if (const ui::Picture* hand = morvast::DesignPicture(design::kHandCursor))
    handCursor_ = ui::PointerIcon{*hand, QPoint(kHandHotX, kHandHotY)};

  Caption = QStringLiteral("wexolin");
  WindowState = 1;    // designed minimised
  Borderless = true;  // the skin draws the frame and the title buttons
  // The window and Pic1 are measured in twips, hence the factor; the Design methods below place
  // the controls inside Pic1 in plain pixels.
  Move(0, 0, kTableWidth * ui::kTwipsPerPixel, kTableHeight * ui::kTwipsPerPixel);
  Pic1.Move(0, 0, kTableWidth * ui::kTwipsPerPixel, kTableHeight * ui::kTwipsPerPixel);
  LoadDesignPicture(design::kTable, Pic1);

  DesignWildPanel();
  DesignSeats();
  DesignToolbarAndStrip();
  DesignSpeakAndDealer();
  DesignCountdown();
  DesignClaims();
  DesignTiles();
  DesignChat();
  DesignRoomRules();
  DesignProps();
  DesignShuffle();
}

MainFormWindow::~MainFormWindow() = default;

// Both settings are needed: the icon is shown only while the pointer is the custom one, and the
// custom pointer has no shape of its own.
void MainFormWindow::UseHandCursor(ui::PlacedControl& control) const {
  control.MouseIcon = handCursor_;
  control.MousePointer = kCustomPointer;
}

// A new handler replaces the earlier one. The events look it up when they fire, so a replacement
// takes effect at the next event, while a load handler installed after the window has loaded has
// missed that run.
void MainFormWindow::SetLoadHandler(Handler handler) { Installed().load = std::move(handler); }
void MainFormWindow::SetResizeHandler(Handler handler) { Installed().resize = std::move(handler); }
void MainFormWindow::SetUnloadHandler(Handler handler) { Installed().unload = std::move(handler); }
void MainFormWindow::SetMouseMoveHandler(Handler handler) {
  Installed().mouseMove = std::move(handler);
}

void MainFormWindow::SetKeyDownHandler(KeyHandler handler) {
  Installed().keyDown = std::move(handler);
}

void MainFormWindow::SetWebPanelFactory(WebPanelFactory factory) {
  InstalledWebPanelFactory() = std::move(factory);
}

void MainFormWindow::Form_Load() { RunHandler(Installed().load, *this); }
void MainFormWindow::Form_Resize() { RunHandler(Installed().resize, *this); }
// The table window never cancels its unload.
void MainFormWindow::Form_Unload(int&) { RunHandler(Installed().unload, *this); }
void MainFormWindow::Form_MouseMove(int, int, double, double) {
  RunHandler(Installed().mouseMove, *this);
}
void MainFormWindow::Form_KeyDown(int keyCode, int shift) {
  if (Installed().keyDown) Installed().keyDown(keyCode, shift);
}

// The tiles lie within the panel, which spans 872 to 997 across: the first covers 896 to 937, the
// second 936 to 977, so they share one pixel column. Moving the panel means moving both tiles, as
// their places are relative to Pic1, not to Vantro.
void MainFormWindow::DesignWildPanel() {
  Vantro.Move(872, 136, 125, 137);
  Vantro.Stretch = true;
  LoadDesignPicture(design::kWildPanel, Vantro);
  VNP_Image.Move(896, 200, 41, 53);
  VN_Image.Move(936, 200, 41, 53);
  for (ui::Image* tile : {&VNP_Image, &VN_Image}) {
    tile->Stretch = true;
    LoadDesignPicture(design::kWildTile, *tile);
  }
}

// Only element 0 of these arrays is designed; other seats get nothing here. The three text lines
// share the left edge 165 and the width 161.
void MainFormWindow::DesignSeats() {
  Tou(0).Move(8, 16, 70, 62);
  Tou(0).Stretch = true;
  Nid(0).Move(165, 12, 161, 25);
  TransparentText(Nid(0), kSeatText);
  Cash(0).Move(165, 36, 161, 17);
  TransparentText(Cash(0), kSeatText);
  Level(0).Move(165, 56, 161, 17);
  TransparentText(Level(0), kSeatText, 10.5);
  OK(0).Move(392, 168, 41, 49);
  OK(0).Stretch = true;
  LoadDesignPicture(design::kReadyMark, OK(0));
  OK(0).Visible = false;
}

void MainFormWindow::DesignToolbarAndStrip() {
  AnNiu(0).Move(328, 296, 49, 25);
  UseHandCursor(AnNiu(0));
  Location.Move(760, 664, 161, 25);
  TransparentText(Location, kGreenText, 12);
  imgword1.Move(640, 659, 57, 13);
  imgword2.Move(640, 675, 57, 13);
  for (ui::Image* word : {&imgword1, &imgword2}) {
    word->Stretch = true;
    UseHandCursor(*word);
  }
  LoadGifRes(kWord1Picture, QStringLiteral("GIF"), imgword1);
  LoadGifRes(kWord2Picture, QStringLiteral("GIF"), imgword2);
  // The strip spans 656 to 695 downwards and holds the room name, the phrase buttons (659 to 672
  // and 675 to 688) and Bank; if it moves, they must move with it.
  imgLocation.Move(632, 656, 394, 39);
  LoadDesignPicture(design::kLocationStrip, imgLocation);
  Bank.Move(696, 664, 54, 29);
  Bank.Stretch = true;
  UseHandCursor(Bank);
  Bank.ToolTipText = QStringLiteral("单击打开您的道具仓库");
  LoadGifRes(kBankPicture, QStringLiteral("GIF"), Bank);
}

void MainFormWindow::DesignSpeakAndDealer() {
  const char* shapes[] = {design::kSpeechBubble1, design::kSpeechBubble2, design::kSpeechBubble3};
  const double places[][2] = {{192, 112}, {416, 80}, {576, 64}};
  // Shape and place are paired by index, so both tables need as many entries as Speak has
  // elements, here three.
  for (int i = 0; i < 3; ++i) {
    Speak(i).Move(places[i][0], places[i][1], 81, 81);
    Speak(i).Stretch = true;
    LoadDesignPicture(shapes[i], Speak(i));
    Speak(i).Visible = false;
  }
  Words.Move(400, 80, 49, 49);
  Words.Stretch = true;
  const double operZLefts[] = {248, 344, 432};
  for (int i = 0; i < 3; ++i) operZ(i).Move(operZLefts[i], 384, 81, 49);

  Zhuang.Move(56, 192, 25, 25);
  Zhuang.Caption = QStringLiteral("东");
  TransparentText(Zhuang, RGB(192, 192, 0), 18);
  Zhuang.FontBold = true;
  Zhuang.Visible = false;
  ZhiNan.Move(8, 104, 80, 79);
  ZhiNan.Stretch = true;
  LoadDesignPicture(design::kCompass, ZhiNan);
  ZhiNan.Visible = false;
}

void MainFormWindow::DesignCountdown() {
  Time_Img.Move(10, 226, 81, 38);
  Time_Img.Stretch = true;
  LoadDesignPicture(design::kClock, Time_Img);
  Time_Img.Visible = false;
  // Lies inside the clock, which covers 10 to 91 across and 226 to 264 down: the number covers 56
  // to 80 and 230 to 254, so its transparent background leaves the clock face visible.
  Number.Move(56, 230, 24, 24);
  Number.Caption = QStringLiteral("9");
  TransparentText(Number, kGreenText, 18);
  Number.Alignment = ui::vbCenter;
  Number.Visible = false;
  Host.Move(16, 192, 71, 25);
  LoadDesignPicture(design::kHost, Host);
  Host.Visible = false;
}

void MainFormWindow::DesignClaims() {
  Operation(0).Move(320, 256, 65, 33);
  UseHandCursor(Operation(0));
  for (int i = 0; i < 6; ++i) {
    // Two columns by three rows, an even index on the left and the following odd one on its right.
    // For i = 3: left 528, top 256 + 24 * 1 = 280. A step of 24 with a size of 25 makes neighbours
    // overlap by one pixel.
    Chi(i).Move(i % 2 == 0 ? 504 : 528, 256 + 24 * (i / 2), 25, 25);
    Chi(i).Stretch = true;
    Chi(i).Visible = false;
  }
  for (int i = 0; i < 5; ++i) {
    // Stacks upwards from the first: i = 0 has its top at 328, i = 4 at 328 - 96 = 232.
    Gang(i).Move(600, 328 - 24 * i, 33, 25);
    Gang(i).Stretch = true;
    Gang(i).Visible = false;
  }
  img_Tip.Move(264, 384, 231, 136);
  LoadDesignPicture(design::kTip, img_Tip);
  img_Tip.Visible = false;
}

void MainFormWindow::DesignTiles() {
  MJ_Image(0).Move(136, 120, 41, 57);
  MJ_Image(0).Stretch = true;
  LoadDesignPicture(design::kTemplateTile, MJ_Image(0));
  MJ_Image(0).Visible = false;
  SZ_Image(0).Stretch = true;
  SZ_Image(0).Visible = false;
  for (int i = 0; i < 2; ++i) {
    Sai_Image(i).Move(i == 0 ? 48 : 96, 272, 20, 20);
    LoadDesignPicture(design::kDie, Sai_Image(i));
    Sai_Image(i).Visible = false;
  }
}

void MainFormWindow::DesignChat() {
  for (int line = 0; line < 2; ++line) {
    ui::ListBox& ticker = Sysmsg(line);
    ticker.Move(312, line == 0 ? 696 : 712, 281, 14);
    ticker.BackColor = kBlack;
    ticker.ForeColor = RGB(128, 255, 128);
    ticker.Visible = false;
  }
  Chat.Move(312, 732, 250, 33);
  Chat.BackColor = kBlack;
  Chat.ForeColor = kSeatText;
  Chat.FontSize = 15.75;
  Chat.MaxLength = 100;
  Chat.Visible = false;
  Lbchat.Move(594, 694, 25, 33);
  Lbchat.BackStyle = ui::vbTransparent;
  UseHandCursor(Lbchat);
  Bird.Move(936, 680, 82, 80);
  Bird.Stretch = true;
  LoadDesignPicture(design::kBird, Bird);
  WebBrowser1->Move(736, 552, 57, 41);
  WebBrowser2->Move(872, 560, 57, 49);
}

void MainFormWindow::DesignRoomRules() {
  imgBeishu.Move(4, 585, 80, 29);
  LoadDesignPicture(design::kBadgeDiceDouble, imgBeishu);
  Imgwealth.Move(4, 616, 80, 29);
  LoadDesignPicture(design::kBadgeWealth, Imgwealth);
  // The value starts at 56, inside its badge (4 to 84), and runs on past the badge's right edge to
  // 116; lbwealth stands the same way on Imgwealth.
  lblDifen.Move(56, 585, 60, 28);
  lblDifen.Caption = QStringLiteral("1");
  lbwealth.Move(56, 617, 60, 28);
  lbwealth.Caption = QStringLiteral("10");
  for (ui::Label* value : {&lblDifen, &lbwealth}) TransparentText(*value, kGreenText, 18);
  for (int i = 0; i < 2; ++i) {
    imgsezi(i).Move(i == 0 ? 16 : 48, 559, 24, 24);
    LoadDesignPicture(design::kSmallDie, imgsezi(i));
  }
  const QString rules[] = {QStringLiteral("骰子点数加倍"), QStringLiteral("最少金币定倍数"),
                           QStringLiteral("个人金币数封顶")};
  // Rows 32 apart: tops 280, 312 and 344 for a height of 27. The index picks both the label and
  // its text, so reordering rules changes what lbfont(i) says.
  for (int i = 0; i < 3; ++i) {
    ui::Label& rule = lbfont(i);
    rule.Move(424, 280 + 32 * i, 179, 27);
    rule.Caption = rules[i];
    rule.ToolTipText = rules[i];
    rule.FontName = QStringLiteral("楷体_GB2312");
    TransparentText(rule, RGB(255, 255, 0), 14.25);
    rule.FontBold = true;
    rule.Alignment = ui::vbCenter;
  }
  // Hides the whole group in one place; a control added to the room rules has to join this list to
  // start hidden.
  HideAll({&imgBeishu, &Imgwealth, &lblDifen, &lbwealth, &imgsezi(0), &imgsezi(1), &lbfont(0),
           &lbfont(1), &lbfont(2)});
}

void MainFormWindow::DesignProps() {
  ImgProp(0).Move(488, 504, 75, 35);
  ImgProp(0).Stretch = true;  // a box keeps the size the plug-in gives it
  UseHandCursor(ImgProp(0));
  ImgProp(0).Visible = false;
  LbProp.Move(384, 160, 300, 82);
  TransparentText(LbProp, RGB(0, 0, 192), 15);
  LbProp.FontBold = true;
  // With AutoSize the label follows its text, so the 300 by 82 given above is only a starting
  // size.
  LbProp.AutoSize = true;
  LbProp.Visible = false;
  Label_paopai.Move(106, 654, 487, 33);
  TransparentText(Label_paopai, RGB(255, 255, 255), 15);
}

void MainFormWindow::DesignShuffle() {
  ImgShuffle.Move(160, 528, 185, 35);
  LoadDesignPicture(design::kShuffleBanner, ImgShuffle);
  LblShuffle.Move(152, 560, 185, 25);
  LblShuffle.Caption = QStringLiteral("正在进入游戏.......");
  TransparentText(LblShuffle, RGB(192, 0, 0), 14.25);
  LblShuffle.Alignment = ui::vbCenter;
  LblShuffle.Visible = false;
  // Larger by four pixels each way than the 800 x 600 picture it holds. From 808, 752 it would
  // reach far beyond the 1024 x 768 table, which does not matter while it is hidden.
  Pic2.Move(808, 752, 804, 604);
  LoadDesignPicture(design::kTableSmall, Pic2);
  Pic2.Visible = false;
}

}  // namespace morvast
