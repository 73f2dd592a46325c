// The events of the table's two web panels: WebBrowser1 over Bird (the table page) and WebBrowser2
// on the seat-change screen (the advertisement page). A load error hides a panel and marks it
// failed for the run (web1Error, web2Error); a completed document (each frame of a page) shows it
// again in front unless it failed. Each ended download keeps the panel's document (M_Dom1, M_Dom2),
// whose right clicks open no context menu.
#pragma once

namespace morvast {

// M_Dom1 := WebBrowser1's document, its events to the M_Dom1 handlers.
void WebBrowser1_DownloadComplete();
void WebBrowser2_DownloadComplete();
// False: no context menu.
bool M_Dom1_oncontextmenu();
bool M_Dom2_oncontextmenu();
void WebBrowser1_NavigateError();
void WebBrowser2_NavigateError();
// Unless web1Error: placed at Bird's Left + 2 and Top + 2 (unscaled pixels), in front, shown.
void WebBrowser1_DocumentComplete();
// Unless web2Error in front and shown; with web2Error hidden.
void WebBrowser2_DocumentComplete();

}  // namespace morvast
