// The frames of a page completing their documents, which Qt WebEngine 6.4 does not report itself.
#pragma once

#include <functional>

class QWebEnginePage;

namespace web {

// Calls `completed` each time a frame element (<iframe>, <frame>) of the page's top document has
// loaded its document, at most 100 times per load of the page. A script in an isolated world of
// the top document, out of reach of the page's own scripts, tells each trusted load event of such
// an element over a web channel; the engine offers the channel's transport to top documents only,
// so a frame inside a frame is not told on its own (its parent frame completes after it).
void ReportFrameLoads(QWebEnginePage& page, std::function<void()> completed);

}  // namespace web
