// The in-process kit's fakes: the lobby bus (recording), the prop plug-in (recording and
// scripted), and a loopback game server the real socket control Winsock1 connects to.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ground/lobby_door.h"
#include "platform/net/winsock.h"
#include "platform/plugin/carvesh.h"

namespace morvast::testing {

// The lobby: present or gone; every post and send in order as "post 22" / "send 274 61728".
struct FakeLobby {
  bool present = true;
  QStringList messages;
  LobbyBus Bus();
  QStringList Posts() const;
};

// A scripted plug-in: every call recorded as one line; GetSendBuff answers from `queue`.
class FakePlugin : public plugin::Carvesh {
 public:
  struct Message {
    std::int16_t kind = 0;
    QString text;
    std::vector<std::int32_t> layout;
    plugin::Frame frame{};
  };
  QStringList calls;
  std::deque<Message> queue;
  std::vector<plugin::Frame> received;  // Rec_MSG frames
  std::int16_t scoreInfoResult = 1;
  std::function<void()> onGetSendBuff;   // runs inside GetSendBuff
  std::function<void()> onRecMsg;        // runs inside Rec_MSG
  std::function<void()> onGetScoreInfo;  // runs inside GetScoreInfo

  bool Initdll(const QString&, const QString&, const QString&, uint64_t, const QString&, int16_t,
               int16_t) override;
  bool GetBaoInfo(plugin::BoxPlaces&, plugin::LongPair&, plugin::SeatTargets&, plugin::LongPair&,
                  plugin::CoinPace&, plugin::Picture&, plugin::LongPair&, plugin::Picture&,
                  plugin::LongPair&) override;
  int16_t CheckSendBuff() override;
  void GetSendBuff(plugin::Picture&, QString& text, plugin::Frame& frame, int16_t& kind,
                   std::vector<int32_t>& layout, plugin::LabelStyle&) override;
  void Rec_MSG(const plugin::Frame& frame) override;
  bool SetUserinfo(const QString&, const QString&, uint8_t, int16_t, bool, uint8_t, const QString&,
                   const QString&) override;
  void ClearUser(int16_t position) override;
  void Ainit(const QString&) override {}
  void rec_state(int16_t kind, bool state, std::optional<int16_t>) override;
  void SetKeyDown(int16_t key) override;
  void setbankstate(int16_t state) override;
  void FixBuffPos() override {}
  void UpdataMyProp(bool value) override;
  void InitShowNext(bool value) override;
  void InitShowEnd() override;
  int16_t GetScoreInfo(plugin::ScoreTexts&, plugin::ScoreCoins&, plugin::ScoreBoxes&) override;
  void ShowGif(int16_t which, bool value) override;
  void InitExit(int16_t flag) override;
};

// A game server on 127.0.0.1 that keeps every byte the client sends on its newest connection. A
// new connection (a reconnect) replaces the one before, whose bytes are forgotten.
class LoopbackServer {
 public:
  LoopbackServer();
  quint16 Port() const { return server_.serverPort(); }
  // Connects the socket control to this server and waits until both ends are up.
  bool Connect(net::Winsock& socket);
  // Waits until the connection the control opened to this server by itself is taken as the newest
  // and both ends are up.
  bool Accept(net::Winsock& socket);
  // The bytes received on the newest connection so far, cut into 272-byte frames (events are
  // processed first).
  std::vector<QByteArray> Frames();
  // Closes the server's end and waits until the control has seen it.
  void Drop(net::Winsock& socket);
  // Writes to the client in one piece.
  void Send(const QByteArray& bytes);

 private:
  QTcpServer server_;
  QTcpSocket* peer_ = nullptr;
  QByteArray received_;
};

}  // namespace morvast::testing
