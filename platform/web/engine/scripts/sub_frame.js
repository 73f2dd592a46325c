// Each frame's script, after frame_watch.js: posts to the top document what happens to the frames
// inside this one, and tells its parent when this frame shows an error page. The channel reaches
// the top document only.
if (window.top === window) return;
watchFrames(function (kind, address) {
  var report = {address: address};
  report[kTag] = kind;
  window.top.postMessage(report, '*');
});
