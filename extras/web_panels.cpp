// The web panels' events.
#include "extras/web_panels.h"

#include "platform/vbtime/event_entry.h"
#include "shell/ground/data.h"
#include "shell/ground/main_form.h"

namespace morvast {

namespace {

constexpr double kBirdInset = 2;  // pixels, not scaled

// The panel is both sender and context object, so Qt drops the connections when it is destroyed.
// The function pointers are captured by value, as the lambdas outlive this call.
void Connect(web::WebPanel& panel, void (*navigateError)(), void (*documentComplete)()) {
  QObject::connect(&panel, &web::WebPanel::NavigateError, &panel,
                   [navigateError] { vbtime::RunEventHandler("NavigateError", navigateError); });
  QObject::connect(&panel, &web::WebPanel::DocumentComplete, &panel, [documentComplete] {
    vbtime::RunEventHandler("DocumentComplete", documentComplete);
  });
}

}  // namespace

void WebBrowser1_NavigateError() {
  MainForm->WebBrowser1->SetVisible(false);
  web1Error = -1;
}

void WebBrowser2_NavigateError() {
  MainForm->WebBrowser2->SetVisible(false);
  web2Error = -1;
}

void WebBrowser1_DocumentComplete() {
  // The panel needs no hiding here, because WebBrowser1_NavigateError hid it when it set the flag.
  if (web1Error != 0) return;
  MainFormWindow& form = MainForm.Get();
  web::WebPanel& panel = *form.WebBrowser1;
  panel.Move(form.Bird.Left + kBirdInset, form.Bird.Top + kBirdInset, panel.Width(),
             panel.Height());
  panel.BringToFront();
  panel.SetVisible(true);
}

void WebBrowser2_DocumentComplete() {
  web::WebPanel& panel = *MainForm->WebBrowser2;
  if (web2Error != 0) {
    panel.SetVisible(false);
    return;
  }
  panel.BringToFront();
  panel.SetVisible(true);
}

// Meant to run once per form: Qt adds a new connection for every connect to a lambda, so a second
// call would run each handler twice per event. Both panels must exist by then, since their
// pointers are dereferenced here.
void InstallWebPanelEvents(MainFormWindow& form) {
  Connect(*form.WebBrowser1, WebBrowser1_NavigateError, WebBrowser1_DocumentComplete);
  Connect(*form.WebBrowser2, WebBrowser2_NavigateError, WebBrowser2_DocumentComplete);
}

}  // namespace morvast
