// The frames of a page completing their documents or failing to load, which Qt WebEngine 6.4 does
// not report itself.
#pragma once

class QWebEnginePage;

namespace web {

class PageEvents;

// Tells `events` of the page's frames, at most 100 times per load of the page:
// - FrameCompleted each time a frame element (<iframe>, <frame>) of the top document has loaded its
//   document, and each time one inside a frame, at any depth, has loaded an http or https address;
// - FrameFailed each time a frame, at any depth, shows the engine's error page for an http or https
//   address (no server, a refused or broken connection; an HTTP error shows the server's answer).
// A script in an isolated world of the top document, out of reach of the page's own scripts, tells
// its own frames' trusted load events over a web channel, which the engine offers to top documents
// only. A script in each frame posts the events of the frames inside it to the top document, and an
// error page tells its parent; the top document's script relays those. The page's own scripts can
// post the same messages, so a relayed report only raises one of the two events, for an http or
// https address.
void ReportFrameLoads(QWebEnginePage& page, PageEvents& events);

}  // namespace web
