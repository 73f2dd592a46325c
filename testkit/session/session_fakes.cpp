// The fakes' recordings and the loopback server.
#include "testkit/session/session_fakes.h"

#include <QCoreApplication>
#include <QHostAddress>

#include "testkit/server/wait_until.h"

namespace morvast::testing {

namespace {

constexpr int kLinkWaitMs = 3000;

QString Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

// The three functions keep a pointer to this object, so it must stay in place for as long as the
// bus is used. `present` is read at each look-up, so a case can make the lobby vanish midway;
// handle 0 means it is gone.
LobbyBus FakeLobby::Bus() {
  return LobbyBus{
      [this](const QString&) { return present ? bus::Handle{7} : bus::Handle{0}; },
      [this](bus::Handle, std::uint32_t msg, std::int32_t, std::int32_t) {
        messages << QString("post %1").arg(msg);
        return 1;
      },
      [this](bus::Handle, std::uint32_t msg, std::int32_t wParam, std::int32_t) {
        messages << QString("send %1 %2").arg(msg).arg(wParam);
        return 0;
      },
  };
}

// The filter matches anywhere in a line, but the send lines carry only numbers after their first
// word, so none slips in.
QStringList FakeLobby::Posts() const { return messages.filter("post "); }

bool FakePlugin::Initdll(const QString&, const QString&, const QString&, uint64_t, const QString&,
                         int16_t, int16_t) {
  return true;
}
bool FakePlugin::GetBaoInfo(plugin::BoxPlaces&, plugin::LongPair&, plugin::SeatTargets&,
                            plugin::LongPair&, plugin::CoinPace&, plugin::Picture&,
                            plugin::LongPair&, plugin::Picture&, plugin::LongPair&) {
  return false;
}
int16_t FakePlugin::CheckSendBuff() {
  calls << "CheckSendBuff";
  // The count of messages still queued, which falls by one with each GetSendBuff that finds one.
  return static_cast<int16_t>(queue.size());
}
void FakePlugin::GetSendBuff(plugin::Picture&, QString& text, plugin::Frame& frame, int16_t& kind,
                             std::vector<int32_t>& layout, plugin::LabelStyle&) {
  calls << "GetSendBuff";
  // The hook runs before the queue is looked at, so a message it adds can be the one this call
  // returns.
  if (onGetSendBuff) onGetSendBuff();
  // With nothing queued the caller's variables keep their values.
  if (queue.empty()) return;
  // Copied, because pop_front would leave a reference dangling.
  const Message message = queue.front();
  queue.pop_front();
  kind = message.kind;
  text = message.text;
  layout = message.layout;
  frame = message.frame;
}
void FakePlugin::Rec_MSG(const plugin::Frame& frame) {
  calls << QString("Rec_MSG %1").arg(frame[3]);
  // Stored before the hook runs, so the hook finds this frame at the back of `received`. The line
  // above keeps just element 3.
  received.push_back(frame);
  if (onRecMsg) onRecMsg();
}
bool FakePlugin::SetUserinfo(const QString&, const QString&, uint8_t, int16_t, bool, uint8_t,
                             const QString&, const QString&) {
  return true;
}
void FakePlugin::ClearUser(int16_t position) { calls << QString("ClearUser %1").arg(position); }
void FakePlugin::rec_state(int16_t kind, bool state, std::optional<int16_t>) {
  calls << QString("rec_state %1 %2").arg(kind).arg(Flag(state));
}
void FakePlugin::SetKeyDown(int16_t key) { calls << QString("SetKeyDown %1").arg(key); }
void FakePlugin::setbankstate(int16_t state) { calls << QString("setbankstate %1").arg(state); }
void FakePlugin::UpdataMyProp(bool value) { calls << "UpdataMyProp " + Flag(value); }
void FakePlugin::InitShowNext(bool value) { calls << "InitShowNext " + Flag(value); }
void FakePlugin::InitShowEnd() { calls << "InitShowEnd"; }
int16_t FakePlugin::GetScoreInfo(plugin::ScoreTexts&, plugin::ScoreCoins&, plugin::ScoreBoxes&) {
  calls << "GetScoreInfo";
  // Runs before the result is read, so the hook can still change scoreInfoResult.
  if (onGetScoreInfo) onGetScoreInfo();
  return scoreInfoResult;
}
void FakePlugin::ShowGif(int16_t which, bool value) {
  calls << QString("ShowGif %1 %2").arg(which).arg(Flag(value));
}
void FakePlugin::InitExit(int16_t flag) { calls << QString("InitExit %1").arg(flag); }

// Port 0 lets the system pick a free port, which Port() then reports; servers side by side do not
// clash.
LoopbackServer::LoopbackServer() { server_.listen(QHostAddress::LocalHost, 0); }

bool LoopbackServer::Connect(net::Winsock& socket) {
  socket.RemoteHost = "127.0.0.1";
  socket.RemotePort = Port();
  socket.Connect();
  return Accept(socket);
}

bool LoopbackServer::Accept(net::Winsock& socket) {
  // Demands a connection taken during this call, so a link that was already up does not satisfy
  // the wait.
  bool taken = false;
  return testkit::WaitUntil(
      [&] {
        // Takes all pending connections, and the last one stays as the peer. The older socket is
        // deleted and its bytes dropped, so that Frames() never mixes two connections.
        while (QTcpSocket* next = server_.nextPendingConnection()) {
          delete peer_;
          peer_ = next;
          received_.clear();
          taken = true;
        }
        return taken && socket.State() == net::SocketState::Connected;
      },
      kLinkWaitMs);
}

std::vector<QByteArray> LoopbackServer::Frames() {
  // Gives both ends a few short turns of the event loop, so that bytes the client has just written
  // can arrive before the read.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (peer_ != nullptr) {
    peer_->waitForReadyRead(20);
    received_ += peer_->readAll();
  }
  std::vector<QByteArray> frames;
  // Only whole frames are cut, and received_ is not consumed: 600 bytes give frames at 0 and 272,
  // and the last 56 wait for the rest. Each call thus returns the connection's frames from its
  // start, not just the new ones.
  for (qsizetype at = 0; at + 272 <= received_.size(); at += 272)
    frames.push_back(received_.mid(at, 272));
  return frames;
}

void LoopbackServer::Drop(net::Winsock& socket) {
  if (peer_ != nullptr) peer_->disconnectFromHost();
  // The outcome is not reported: after 3000 ms the call returns even if the control still counts
  // as connected.
  testkit::WaitUntil([&] { return socket.State() != net::SocketState::Connected; }, kLinkWaitMs);
}

void LoopbackServer::Send(const QByteArray& bytes) {
  // The write is buffered and goes out as events are processed; without a peer the bytes are
  // dropped.
  if (peer_ != nullptr) peer_->write(bytes);
}

}  // namespace morvast::testing
