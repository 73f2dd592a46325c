// The event-wiring table of the table window: one row a control's event.
#include "shell/table_window_events.h"

#include <cstdint>

#include "extras/chat/chat_input.h"
#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "extras/chat/whisper.h"
#include "extras/dialogs/hover_pictures.h"
#include "extras/dialogs/player_card.h"
#include "extras/props/prop_store.h"
#include "extras/props/prop_timer.h"
#include "extras/props/treasure_boxes.h"
#include "extras/web/web_panels.h"
#include "ground/main_form.h"
#include "platform/vbtime/event_entry.h"
#include "platform/web/web_panel.h"
#include "play/claims/chi_chooser.h"
#include "play/claims/clicks.h"
#include "play/claims/dealer_answer.h"
#include "play/claims/gang_chooser.h"
#include "play/claims/own_tiles.h"
#include "play/toolbar/table_keys.h"
#include "play/toolbar/toolbar.h"
#include "shell/main_tick.h"
#include "shell/window_chrome.h"

namespace morvast {

namespace {

// An event's int argument as the handler's Integer.
std::int16_t Word(int value) { return static_cast<std::int16_t>(value); }

// Tou, Nid, Cash and Level are parallel arrays with the same index for the same seat, so one
// handler, Tou_MouseMove, serves them all and the card does not depend on which of the four the
// pointer is over.
void ShowCardOnMove(ui::IndexedEvents& seatControls) {
  seatControls.MouseMove = [](int index, int button, int shift, double x, double y) {
    Tou_MouseMove(Word(index), Word(button), Word(shift), static_cast<float>(x),
                  static_cast<float>(y));
  };
}

// The handlers of one web panel. All three members have the same type, so a caller's braces must
// keep this order: two swapped handlers would still compile and then run on the wrong event.
struct PanelEvents {
  void (*downloadComplete)();
  void (*navigateError)();
  void (*documentComplete)();
};

// Each lambda copies the struct, so the caller may pass a temporary that is gone when the event
// comes. The panel is also the context object of its connections, which therefore end with it.
// RunEventHandler gets the event's name along with the handler.
void ConnectPanel(web::WebPanel& panel, const PanelEvents& events) {
  QObject::connect(&panel, &web::WebPanel::DownloadComplete, &panel, [events] {
    vbtime::RunEventHandler("DownloadComplete", events.downloadComplete);
  });
  QObject::connect(&panel, &web::WebPanel::NavigateError, &panel,
                   [events] { vbtime::RunEventHandler("NavigateError", events.navigateError); });
  QObject::connect(&panel, &web::WebPanel::DocumentComplete, &panel, [events] {
    vbtime::RunEventHandler("DocumentComplete", events.documentComplete);
  });
}

// The TimerShuffle wired here is the form's member. The one OpenSeatChange starts belongs to
// TableWindowControls and gets its handler in that class's constructor.
void WireTimers(MainFormWindow& form) {
  form.TimerBong.OnTimer = TimerBong_Timer;
  form.TimerKeepAlive.OnTimer = TimerKeepAlive_Timer;
  form.TimerShuffle.OnTimer = TimerShuffle_Timer;
}

// The claim buttons, the two choosers, the dealer-raise buttons, the toolbar, the tiles (hover
// and discard) and the table surface.
void WirePlay(MainFormWindow& form) {
  form.Operation.Click = [](int index) { Operation_Click(Word(index)); };
  form.Chi.Click = [](int index) { Chi_Click(Word(index)); };
  form.Gang.Click = [](int index) { Gang_Click(Word(index)); };
  form.operZ.Click = [](int index) { operZ_Click(Word(index)); };
  form.AnNiu.Click = [](int index) { AnNiu_Click(Word(index)); };
  // Only the tile's index is passed on; button, shift and pointer position are dropped, so the
  // handler cannot tell which part of a tile was touched.
  form.MJ_Image.MouseMove = [](int index, int, int, double, double) {
    MJ_Image_MouseMove(Word(index));
  };
  form.MJ_Image.MouseDown = [](int index, int, int, double, double) {
    MJ_Image_MouseDown(Word(index));
  };
  // Here the button is kept, unlike for the tiles, so Pic1_MouseDown can tell a left click from a
  // right one.
  form.Pic1.MouseDown = [](int button, int, double, double) { Pic1_MouseDown(Word(button)); };
}

// The chat box and its timer, the avatars' whisper click, the chat-log label, the phrase buttons.
void WireChat(MainFormWindow& form) {
  form.Chat.KeyPress = Chat_KeyPress;
  form.Chat.KeyDown = [](int& keyCode, int shift) { Chat_KeyDown(keyCode, shift); };
  form.Chat.Change = Chat_Change;
  form.Chat.GotFocus = Chat_GotFocus;
  form.Chat.LostFocus = Chat_LostFocus;
  form.TimerChat.OnTimer = TimerChat_Timer;
  // Tou_Click is also called directly by the prop plug-in's message kind 3, without a mouse click.
  form.Tou.Click = [](int index) { Tou_Click(Word(index)); };
  form.Lbchat.Click = ToggleTalk;
  form.imgword1.Click = imgword1_Click;
  form.imgword2.Click = imgword2_Click;
}

// The player card on the seats' avatars and labels, the hover pictures and tooltips.
void WireHover(MainFormWindow& form) {
  ShowCardOnMove(form.Tou);
  ShowCardOnMove(form.Nid);
  ShowCardOnMove(form.Cash);
  ShowCardOnMove(form.Level);
  form.AnNiu.MouseMove = [](int index, int, int, double, double) { AnNiu_MouseMove(Word(index)); };
  form.operZ.MouseMove = [](int index, int, int, double, double) { operZ_MouseMove(Word(index)); };
  form.Bank.MouseMove = [](int, int, double, double) { Bank_MouseMove(); };
  form.imgword1.MouseMove = [](int, int, double, double) { imgword1_MouseMove(); };
  form.imgword2.MouseMove = [](int, int, double, double) { imgword2_MouseMove(); };
  form.imgLocation.MouseMove = [](int, int, double, double) { imgLocation_MouseMove(); };
  // One event slot holds one handler, so both reactions to a move over the table surface share
  // this lambda; a separate assignment for the second would replace the first. The form is fetched
  // through MainForm, which leaves the lambda with nothing to capture.
  form.Pic1.MouseMove = [](int, int, double x, double y) {
    Pic1_MouseMove(x, y);
    EndTitleButtonsHover(MainForm.Get());
  };
  // The two controls share one handler, so moving from one to the other keeps the same hover
  // result.
  form.imgBeishu.MouseMove = [](int, int, double, double) { DiceDouble_MouseMove(); };
  form.lblDifen.MouseMove = [](int, int, double, double) { DiceDouble_MouseMove(); };
  form.Imgwealth.MouseMove = [](int, int, double, double) { Wealth_MouseMove(); };
  form.lbwealth.MouseMove = [](int, int, double, double) { Wealth_MouseMove(); };
}

void WireWebPanels(MainFormWindow& form) {
  // The order in the braces is download complete, navigate error, document complete, as
  // PanelEvents declares them.
  ConnectPanel(*form.WebBrowser1, {WebBrowser1_DownloadComplete, WebBrowser1_NavigateError,
                                   WebBrowser1_DocumentComplete});
  ConnectPanel(*form.WebBrowser2, {WebBrowser2_DownloadComplete, WebBrowser2_NavigateError,
                                   WebBrowser2_DocumentComplete});
}

// The prop store button, TimerProp and the treasure boxes.
void WireProps(MainFormWindow& form) {
  form.Bank.Click = Bank_Click;
  form.TimerProp.OnTimer = TimerProp_Timer;
  form.ImgProp.Click = [](int index) { ImgProp_Click(Word(index)); };
}

void WireKeys(MainFormWindow& form) {
  // This handler is set through the class and not through the form reference, unlike the other
  // events here.
  MainFormWindow::SetKeyDownHandler(
      [](int keyCode, int shift) { Form_KeyDown(Word(keyCode), Word(shift)); });
  // The event hands over keyCode by reference, but Word makes a copy, so Pic1_KeyDown cannot
  // change or swallow the key for the caller. The same holds for Pic2 and Sysmsg below.
  form.Pic1.KeyDown = [](int& keyCode, int shift) { Pic1_KeyDown(Word(keyCode), Word(shift)); };
  form.Pic2.KeyDown = [](int& keyCode, int shift) { Pic2_KeyDown(Word(keyCode), Word(shift)); };
  form.Sysmsg.KeyDown = [](int index, int& keyCode, int shift) {
    Sysmsg_KeyDown(Word(index), Word(keyCode), Word(shift));
  };
}

}  // namespace

// The groups may run in any order: where two of them touch the same control, such as Pic1, Tou,
// AnNiu or Bank, they fill different events of it. A new row must keep to that, or the later group
// silently replaces the earlier handler.
void InstallTableWindowEvents(MainFormWindow& form) {
  WireTimers(form);
  WirePlay(form);
  WireChat(form);
  WireHover(form);
  WireWebPanels(form);
  WireProps(form);
  WireKeys(form);
}

}  // namespace morvast
