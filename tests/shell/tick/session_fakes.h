// Fakes for the tests of the main tick, the lobby link, the dispatcher and the login replies: the
// table window's controls (recording), the lobby bus (recording), the prop plug-in (recording and
// scripted) and a loopback game server the real socket control connects to.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/net/winsock.h"
#include "platform/plugin/carvesh.h"
#include "platform/vb/exit_code.h"
#include "protocol/msg_frame.h"
#include "shell/lobby_link.h"
#include "shell/table_controls.h"

namespace morvast::testing {

// Records every statement as one line ("SetNumber 5", "HideCountdown", ...).
class FakeTable : public TableControls {
 public:
  net::Winsock socket;
  QStringList calls;
  std::map<std::int16_t, bool> tiles;  // MJ_Image visibility
  QString ticker[2];
  std::map<std::int16_t, QString> coins;
  bool reconnectRunning = false;
  std::function<void()> onMinimise;  // runs inside MinimiseTable (tests of nested events)
  std::function<void()> onCoinsCaption;  // runs inside SetCoinsCaption (a failing control)

  net::Winsock& Winsock1() override { return socket; }
  bool TileVisible(std::int16_t image) override;
  void SetTileVisible(std::int16_t image, bool visible) override;
  void SetButtonPicture(std::int16_t button, std::int16_t resButton) override;
  void SetNumber(const QString& caption) override;
  void SetNumberColour(std::int32_t bgr) override;
  void HideCountdown() override;
  void HideSpeak(std::int16_t index) override;
  void HideWords() override;
  void HideDealerButtons() override;
  void HideTip() override;
  void OpenSeatChange(const QString& text, const QString& adUrl) override;
  void ShowTablePage(const QString& url) override;
  void ClearTicker() override;
  void SetTickerLine(std::int16_t line, const QString& text) override;
  void SetCoinsCaption(std::int16_t pos, const QString& caption) override;
  void SetPropLabel(const QString& caption) override;
  void MinimiseTable() override;
  void LoadReconnectForm() override;
  bool ReconnectRunning() override { return reconnectRunning; }
  void PressKey(std::int16_t keyCode) override;
  void PlayWarningSound() override;
  void CloseSeatChange() override;
  void ClearForLobby() override;

  int Count(const QString& call) const { return static_cast<int>(calls.count(call)); }
};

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
  void ClearUser(int16_t) override {}
  void Ainit(const QString&) override {}
  void rec_state(int16_t kind, bool state, std::optional<int16_t>) override;
  void SetKeyDown(int16_t key) override;
  void setbankstate(int16_t) override {}
  void FixBuffPos() override {}
  void UpdataMyProp(bool) override {}
  void InitShowNext(bool value) override;
  void InitShowEnd() override {}
  int16_t GetScoreInfo(plugin::ScoreTexts&, plugin::ScoreCoins&, plugin::ScoreBoxes&) override;
  void ShowGif(int16_t, bool) override {}
  void InitExit(int16_t flag) override;
};

// A game server on 127.0.0.1 that takes one connection and keeps every byte the client sends.
class LoopbackServer {
 public:
  LoopbackServer();
  quint16 Port() const { return server_.serverPort(); }
  // Connects the socket control to this server and waits until both ends are up.
  bool Connect(net::Winsock& socket);
  // The bytes received so far, cut into 272-byte frames (events are processed first).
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

// The test set-up every case shares: the fakes installed, the program's end recorded (EndProgram
// throws vb::ProgramEnded).
struct Session {
  FakeTable table;
  FakeLobby lobby;
  FakePlugin prop;
  Session();
  ~Session();
  void RunPlugin(std::int16_t state = 1);
};

// Runs `body` and returns the exit code it ended the program with (nullopt: it did not end it).
std::optional<vb::ExitCode> EndCodeOf(const std::function<void()>& body);

// A server frame: command, seat byte, the four value words' low bytes, the token at 260..261.
MsgFrame ServerFrame(std::uint8_t cmd, std::uint8_t seat = 0, std::uint16_t token = 0);
void Arrive(const MsgFrame& frame);
void ArriveBytes(const QByteArray& bytes);
QByteArray Bytes(const MsgFrame& frame);

// Runs the main tick `runs` times.
void RunTicks(int runs);

}  // namespace morvast::testing
