// The table window MainForm: the table surface Pic1 with every windowless control of the table
// (images and labels in one z-list, geometry in pixels of Pic1) and its windowed controls (the two
// ticker lines, the chat box, the two web panels, Pic2), with their design properties. The start-up
// layout (table/table_layout.h) gives them their start-up places.
//
// The window is reached through `MainForm` (MainForm->Pic1 ...); the first touch creates it and
// runs Form_Load, which runs the load handler that start-up installs (none: the controls keep their
// design values).
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/text_box.h"
#include "platform/vbtime/timer.h"
#include "platform/web/web_panel.h"

class QWidget;

namespace morvast {

// The design size of the table surface in pixels.
inline constexpr int kTableWidth = 1024;
inline constexpr int kTableHeight = 768;
// VB's MousePointer value of a custom cursor (the MouseIcon).
inline constexpr int kCustomPointer = 99;

class MainFormWindow : public ui::Form {
 public:
  MainFormWindow();
  ~MainFormWindow() override;

  // The custom pointing hand (32 x 32, hot spot 12, 4) shared by the clickable table controls.
  const ui::PointerIcon& HandCursor() const { return handCursor_; }
  // Gives a control the pointing hand.
  void UseHandCursor(ui::PlacedControl& control) const;

  // The window's handlers: the start-up sequence that Form_Load runs, and what Form_Resize,
  // Form_Unload and Form_MouseMove (the pointer on the window outside its controls) run;
  // installed by the program before the first touch.
  using Handler = std::function<void(MainFormWindow&)>;
  static void SetLoadHandler(Handler handler);
  static void SetResizeHandler(Handler handler);
  static void SetUnloadHandler(Handler handler);
  static void SetMouseMoveHandler(Handler handler);
  // What Form_KeyDown runs: the window's own keys, and its controls' keys first under key preview.
  using KeyHandler = std::function<void(int keyCode, int shift)>;
  static void SetKeyDownHandler(KeyHandler handler);
  // Makes the two web panels on the table surface: the program's page view (the composition root)
  // or a test's recording panel. Installed before the first touch; without one the form raises
  // error 424.
  using WebPanelFactory = std::function<std::unique_ptr<web::WebPanel>(QWidget& surface)>;
  static void SetWebPanelFactory(WebPanelFactory factory);

  void Form_MouseMove(int button, int shift, double x, double y) override;
  void Form_KeyDown(int keyCode, int shift) override;

 private:
  ui::PointerIcon handCursor_;

 public:
  // The table surface; every control below lies in it except SZ_Image.
  ui::PictureBox Pic1;

  // The wild-tile panel.
  ui::Image Vantro, VNP_Image, VN_Image;
  // Seats by RelPos: avatars, nickname, coins and level title, ready marks.
  ui::ControlArray<ui::Image> Tou;
  ui::ControlArray<ui::Label> Nid, Cash, Level;
  ui::ControlArray<ui::Image> OK;
  // Toolbar: 0 send chat, 1 chat window, 2 Ready/Start, 3 sound settings, 4 minimise, 5 score
  // sheet, 6 history, 7 rules page, 8 exit.
  ui::ControlArray<ui::Image> AnNiu;
  // The location strip with the room name and the two quick-phrase buttons above it.
  ui::Image imgLocation;
  ui::Label Location;
  ui::Image imgword1, imgword2;
  // Speech pictures and the word picture of an announced operation; the doubling buttons.
  ui::ControlArray<ui::Image> Speak;
  ui::Image Words;
  ui::ControlArray<ui::Image> operZ;
  ui::Image Bank;
  // The countdown clock and its number, anchored at Host; the dealer label and the compass.
  ui::Image Time_Img;
  ui::Label Number;
  ui::Image Host;
  ui::Label Zhuang;
  ui::Image ZhiNan;
  // Claim buttons (0 chi, 1 peng, 2 kong, 3 win, 4 pass) and their choosers.
  ui::ControlArray<ui::Image> Operation;
  ui::ControlArray<ui::Image> Chi, Gang;
  // The 136 tile pictures, index = WallPos.
  ui::ControlArray<ui::Image> MJ_Image;
  // Chat: the chat-log button.
  ui::Label Lbchat;
  ui::Image Bird;
  // Room rules: badges, their values, the small dice and the three rule texts.
  ui::Image imgBeishu, Imgwealth;
  ui::Label lblDifen, lbwealth;
  ui::ControlArray<ui::Image> imgsezi;
  ui::ControlArray<ui::Label> lbfont;
  // Dice of the hand start.
  ui::ControlArray<ui::Image> Sai_Image;
  // Props: the treasure boxes and the prop label.
  ui::ControlArray<ui::Image> ImgProp;
  ui::Label LbProp;
  ui::Image img_Tip;
  ui::Label Label_paopai;
  // The seat-change screen.
  ui::Image ImgShuffle;
  ui::Label LblShuffle;

  // Windowed controls of the table: always above every image and label.
  ui::ControlArray<ui::ListBox> Sysmsg;  // the two-line ticker, 0 upper, 1 lower
  ui::TextBox Chat;
  // WebBrowser1 lies over Bird; WebBrowser2 shows on the seat-change screen.
  std::unique_ptr<web::WebPanel> WebBrowser1, WebBrowser2;
  // The documents last loaded into them, with their events (null before the first).
  std::shared_ptr<web::HtmlDocument> M_Dom1, M_Dom2;
  // Hidden: holds the 800 x 600 table picture for small screens and the text box Text1.
  ui::PictureBox Pic2;
  ui::TextBox Text1;

  // On the window outside the table, never shown: the store of the 16 dice pictures.
  ui::ControlArray<ui::Image> SZ_Image;

  // The main tick (50 ms), the keep-alive (5 s), the seat-change screen's text (designed at 1 s,
  // run at 300 ms), the chat's wait between two typed lines (800 ms, one-shot) and the prop label's
  // and coin count-up's clock (50 ms); all stopped by design. Their handlers are installed by
  // start-up.
  vbtime::Timer TimerBong{50, false};
  vbtime::Timer TimerKeepAlive{5000, false};
  vbtime::Timer TimerShuffle{1000, false};
  vbtime::Timer TimerChat{800, false};
  vbtime::Timer TimerProp{50, false};

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int& cancel) override;

 private:
  void DesignWildPanel();
  void DesignSeats();
  void DesignToolbarAndStrip();
  void DesignSpeakAndDealer();
  void DesignCountdown();
  void DesignClaims();
  void DesignTiles();
  void DesignChat();
  void DesignRoomRules();
  void DesignProps();
  void DesignShuffle();
};

inline ui::FormRef<MainFormWindow> MainForm;

}  // namespace morvast
