// The SOCKS5 exchange on Winsock1.
#include "shell/proxy_connection.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>

#include "ground/data.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/rings.h"
#include "ground/state_dump.h"
#include "platform/net/winsock.h"
#include "platform/ui/app.h"
#include "platform/vbtime/timer.h"
#include "shell/main_tick.h"

namespace morvast {

std::uint8_t proxyStep = 0;

namespace {

constexpr std::uint8_t kVersion = 5;
constexpr std::uint8_t kAuthVersion = 1;
constexpr std::uint8_t kNoAuth = 0;
constexpr std::uint8_t kUserPassword = 2;
constexpr std::uint8_t kCommandConnect = 1;
constexpr std::uint8_t kIPv4 = 1;
constexpr std::uint8_t kDomainName = 3;
constexpr std::uint8_t kIPv6 = 4;
constexpr std::uint32_t kReplyHeadBytes = 2;
constexpr std::uint32_t kConnectFixedBytes = 4 + 2;  // version, reply, reserved, type; port

// proxyStep cannot stand in for this flag, since it keeps its last value after the exchange ends.
bool exchangeRunning = false;

void Fail();

// The bound of the whole exchange; one timer for the run, made on first use.
vbtime::Timer& ExchangeBound() {
  // Never deleted, so no destructor runs for it at exit. It is made disabled, with 10 * 1000 =
  // 10000 ms; ProxyConnect arms it.
  static vbtime::Timer* const timer = [] {
    auto* made = new vbtime::Timer(static_cast<int>(kProxyExchangeSeconds * 1000), false);
    made->OnTimer = [] {
      if (exchangeRunning) Fail();
    };
    return made;
  }();
  return *timer;
}

void AppendText(QByteArray& request, const QString& text) {
  // A character from 0x80 up goes out as 0, so the text fills one byte per UTF-16 unit, the unit
  // size() counts for the length bytes.
  for (const QChar c : text)
    request.append(static_cast<char>(c.unicode() < 0x80 ? c.unicode() : 0));
}

// One byte per part of a dotted address; a part that is missing or no number 0..255 is 0.
void AppendAddress(QByteArray& request, const QString& host) {
  const QStringList parts = host.split(QLatin1Char('.'));
  for (qsizetype i = 0; i < 4; ++i) {
    const QString part = i < parts.size() ? parts.at(i) : QString();
    // The digit test refuses the spaces toUInt would accept; toUInt then rewrites ok, which
    // catches numbers too large for it. "10.0.300" gives 10, 0, 0, 0: 300 is out of range and the
    // fourth part is missing.
    bool ok = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
      return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    const uint value = ok ? part.toUInt(&ok) : 0;
    request.append(static_cast<char>(ok && value <= 255 ? value : 0));
  }
}

const QString& StepText(std::uint8_t step) {
  static const QString method = QStringLiteral("请求代理失败！");
  static const QString auth = QStringLiteral("代理服务器用户验证失败！");
  static const QString connect = QStringLiteral("通过代理连接主站失败！");
  // Step 0 falls here too, so a proxy that cannot be reached shows the first text.
  if (step <= 2) return method;
  return step <= 4 ? auth : connect;
}

void EndExchange() {
  exchangeRunning = false;
  ExchangeBound().Enabled = false;
}

// The socket closed; outside reconnecting the client stops waiting for the link and says why.
void Fail() {
  // Ended first, so a close event or the bound arriving while the socket closes or the box is open
  // finds no exchange and cannot fail it twice.
  EndExchange();
  Winsock1().Close();
  // While reconnecting, the retry timer starts the next attempt or gives up, so no box is shown
  // and the link state stays as it is.
  if (!reconnecting) {
    connecting = 0;
    linkWatch = false;
    linkTick = 0;
    ui::MsgBox(StepText(proxyStep), ui::vbOKOnly);
  }
  WriteStateDump();
}

// The game link is up: the bytes after the reply belong to the game ring, then the login (or
// reconnect) frame leaves and the tick starts.
void Succeed(std::uint32_t replyBytes) {
  EndExchange();
  // Copied out while the reply is still in the buffer. With a 10-byte reply and 14 bytes waiting,
  // bytes 10 to 13 are game data.
  QByteArray after;
  for (std::uint32_t at = replyBytes; at < ProxyBytesWaiting(); ++at)
    after.append(static_cast<char>(ProxyReplyByte(at)));
  // Must change before AppendArrived and TakeWaitingData, which would otherwise feed the
  // exchange's ring.
  directRecv = -1;
  PostLobbyMessage(GM_CONNECTED);
  MainForm->Sysmsg(0).Clear();
  MainForm->Sysmsg(0).AddItem(QStringLiteral("连接代理服务器成功！"));
  SendLoginFrame();
  SetTimerBongEnabled(true);
  // Oldest bytes first: those that came with the reply, then those still in the socket, so the
  // game stream keeps its order.
  if (!after.isEmpty()) AppendArrived(after);
  TakeWaitingData();
  WriteStateDump();
}

// The CONNECT reply's length by its address type once that much is in; 0 while unknown, -1 for a
// type no reply has.
long ConnectReplyBytes() {
  // The type is the fourth byte, a domain name's length the fifth. IPv4 gives 6 + 4 = 10, IPv6 6 +
  // 16 = 22, an 11-byte name 6 + 1 + 11 = 18.
  if (ProxyBytesWaiting() < 4) return 0;
  switch (ProxyReplyByte(3)) {
    case kIPv4:
      return kConnectFixedBytes + 4;
    case kIPv6:
      return kConnectFixedBytes + 16;
    case kDomainName:
      return ProxyBytesWaiting() < 5 ? 0 : kConnectFixedBytes + 1 + ProxyReplyByte(4);
    default:
      return -1;
  }
}

void JudgeConnectReply() {
  if (ProxyReplyByte(0) != kVersion || ProxyReplyByte(1) != 0) return Fail();
  const long whole = ConnectReplyBytes();
  if (whole < 0) return Fail();
  // An incomplete reply leaves the buffer and step 6 untouched; the next arrival judges it again
  // from byte 0.
  if (whole == 0 || ProxyBytesWaiting() < static_cast<std::uint32_t>(whole)) return;
  Succeed(static_cast<std::uint32_t>(whole));
}

}  // namespace

QByteArray ProxyRequest(std::uint8_t step) {
  QByteArray request;
  if (step == 1) {
    request = QByteArray::fromRawData("\x05\x02\x00\x02", 4);
    request.detach();
  } else if (step == 3) {
    request.append(static_cast<char>(kAuthVersion));
    request.append(static_cast<char>(proxyUserLen));
    AppendText(request, ProxyUser);
    request.append(static_cast<char>(proxyPassLen));
    AppendText(request, ProxyPass);
  } else if (step == 5) {
    request.append(static_cast<char>(kVersion));
    request.append(static_cast<char>(kCommandConnect));
    request.append('\0');
    request.append(static_cast<char>(kIPv4));
    AppendAddress(request, ServerHost);
    // High byte first: port 8000 goes out as 31, 64.
    request.append(static_cast<char>(ServerPort / 256));
    request.append(static_cast<char>(ServerPort & 255));
  }
  return request;
}

void ProxyConnect(net::Winsock& sock) {
  directRecv = 0;
  proxyStep = 0;
  ResetProxyBuffer();
  // Set before the connect starts, so the socket's events find a running exchange at step 0, the
  // one step ProxySocketConnected accepts.
  exchangeRunning = true;
  ExchangeBound().Enabled = false;  // a running bound starts again
  ExchangeBound().Enabled = true;
  ConnectGameLink(sock, ProxyHost, ProxyPort);
}

void ProxySocketConnected() {
  if (!exchangeRunning || proxyStep != 0) return;
  connecting = -1;
  ResetProxyBuffer();
  proxyStep = 1;
  ProxySend(proxyStep, Winsock1());
  linkWatch = true;
  linkTick = 0;
}

void ProxySend(std::uint8_t& step, net::Winsock& sock) {
  const QByteArray request = ProxyRequest(step);
  // Step and buffer move on before the send, so the next reply is judged at its waiting step and
  // starts at byte 0.
  ++step;
  ResetProxyBuffer();
  sock.SendData(request);
}

void ProxyReceive() {
  if (!exchangeRunning || ProxyBytesWaiting() < kReplyHeadBytes) return;
  const std::uint8_t b0 = ProxyReplyByte(0);
  const std::uint8_t b1 = ProxyReplyByte(1);
  switch (proxyStep) {
    case 2:
      if (b0 != kVersion || (b1 != kNoAuth && b1 != kUserPassword)) return Fail();
      proxyStep = b1 == kUserPassword ? 3 : 5;
      ProxySend(proxyStep, Winsock1());
      WriteStateDump();
      return;
    case 4:
      if (b0 != kAuthVersion || b1 != 0) return Fail();
      proxyStep = 5;
      ProxySend(proxyStep, Winsock1());
      WriteStateDump();
      return;
    case 6:
      return JudgeConnectReply();
    default:
      return;
  }
}

void ProxyLinkLost() {
  if (exchangeRunning) Fail();
}

bool ProxyExchangeRunning() { return exchangeRunning; }

}  // namespace morvast
