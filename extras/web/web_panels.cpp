// The web panels' events.
#include "extras/web/web_panels.h"

#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/vbtime/event_entry.h"

namespace morvast {

namespace {

constexpr double kBirdInset = 2;  // pixels, not scaled

// `dom` := the panel's document, its context-menu event to `oncontextmenu`.
void TakeDocument(const web::WebPanel& panel, std::shared_ptr<web::HtmlDocument>& dom,
                  bool (*oncontextmenu)()) {
  dom = panel.Document();
  // The stored document has already been replaced at this point, so a panel without one leaves it
  // null.
  if (!dom) return;
  // The handler belongs to the document object, so each new document needs it set again. The
  // function pointer is captured by value because the lambda outlives this call.
  dom->oncontextmenu = [oncontextmenu] {
    // Stays false, which means no menu, if RunEventHandler returns without the handler having
    // given its answer.
    bool answer = false;
    vbtime::RunEventHandler("oncontextmenu",
                            [&answer, oncontextmenu] { answer = oncontextmenu(); });
    return answer;
  };
}

}  // namespace

void WebBrowser1_DownloadComplete() {
  MainFormWindow& form = MainForm.Get();
  TakeDocument(*form.WebBrowser1, form.M_Dom1, M_Dom1_oncontextmenu);
}

void WebBrowser2_DownloadComplete() {
  MainFormWindow& form = MainForm.Get();
  TakeDocument(*form.WebBrowser2, form.M_Dom2, M_Dom2_oncontextmenu);
}

bool M_Dom1_oncontextmenu() { return false; }

bool M_Dom2_oncontextmenu() { return false; }

void WebBrowser1_NavigateError() {
  MainForm->WebBrowser1->SetVisible(false);
  // -1 is VB's True; WebBrowser1_DocumentComplete tests the flag against 0.
  web1Error = -1;
}

void WebBrowser2_NavigateError() {
  MainForm->WebBrowser2->SetVisible(false);
  web2Error = -1;
}

void WebBrowser1_DocumentComplete() {
  if (web1Error != 0) return;
  MainFormWindow& form = MainForm.Get();
  web::WebPanel& panel = *form.WebBrowser1;
  // Only the position changes, the size is passed back as it is: with Bird at (100, 50) the panel
  // goes to (102, 52).
  panel.Move(form.Bird.Left + kBirdInset, form.Bird.Top + kBirdInset, panel.Width(),
             panel.Height());
  panel.BringToFront();
  panel.SetVisible(true);
}

void WebBrowser2_DocumentComplete() {
  web::WebPanel& panel = *MainForm->WebBrowser2;
  // A document can still complete after a load error, and the flag keeps it from bringing the
  // panel back.
  if (web2Error != 0) {
    panel.SetVisible(false);
    return;
  }
  panel.BringToFront();
  panel.SetVisible(true);
}

}  // namespace morvast
