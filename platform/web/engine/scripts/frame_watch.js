// Shared by the top document's script and the frames' script; each wraps it in its own function.
// The scripts post plain objects between windows, tagged by `kTag` with their kind. A page's own
// scripts can post the same objects, so whatever arrives by message is only ever reported.
var kTag = 'morvastFrames';

// Calls report('completed', address) for each trusted load of a frame element (<iframe>, <frame>)
// of this document, and report('failed', address) when one of its frames tells it that it shows an
// error page. An error page tells its parent so.
function watchFrames(report) {
  function isFrame(element) {
    return element.localName === 'iframe' || element.localName === 'frame';
  }
  function frameShowing(view) {
    var frames = document.querySelectorAll('iframe, frame');
    for (var i = 0; i < frames.length; ++i)
      if (frames[i].contentWindow === view) return frames[i];
    return null;
  }
  // Element load events do not pass the window: the document is the first on their way.
  document.addEventListener('load', function (event) {
    if (event.isTrusted && isFrame(event.target)) report('completed', event.target.src);
  }, true);
  window.addEventListener('message', function (event) {
    if (!event.isTrusted || !event.data || event.data[kTag] !== 'error-page') return;
    var frame = frameShowing(event.source);
    if (frame) report('failed', frame.src);
  });
  // The engine's error page knows nothing of the address that failed; its frame element does.
  if (location.protocol === 'chrome-error:' && window.parent !== window) {
    var note = {};
    note[kTag] = 'error-page';
    window.parent.postMessage(note, '*');
  }
}
