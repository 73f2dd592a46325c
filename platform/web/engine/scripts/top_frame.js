// The top document's script, after Qt's qwebchannel.js and frame_watch.js: reports its own frames
// to the client and relays what the frames' scripts post to it.
var calls = [], receiver = null;
new QWebChannel(qt.webChannelTransport, function (channel) {
  receiver = channel.objects.frameLoads;
  calls.forEach(function (made) { made(); });
  calls = null;
});
function call(method, args) {
  var made = function () { receiver[method].apply(receiver, args); };
  if (receiver) made(); else calls.push(made);
}

watchFrames(function (kind, address) {
  if (kind === 'completed') call('frameCompleted', []);
  else call('frameFailed', [address]);
});
window.addEventListener('message', function (event) {
  var data = event.data;
  if (!event.isTrusted || event.source === window || !data) return;
  if (data[kTag] === 'completed') call('nestedFrameCompleted', [data.address]);
  else if (data[kTag] === 'failed') call('frameFailed', [data.address]);
});
