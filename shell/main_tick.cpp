// The jobs of one main-tick run, in their fixed order, and the keep-alive command.
#include "shell/main_tick.h"

#include <QJsonObject>
#include <deque>
#include <span>

#include "extras/props.h"
#include "platform/net/winsock.h"
#include "platform/vb/end_program.h"
#include "platform/vb/guard.h"
#include "platform/vb/numbers.h"
#include "platform/vb/rnd.h"
#include "play/countdown_expiry.h"
#include "play/score_sheet.h"
#include "protocol/cmd_info.h"
#include "protocol/commands.h"
#include "protocol/dispatcher.h"
#include "protocol/frame_reader.h"
#include "protocol/frame_writer.h"
#include "shell/command_line.h"
#include "shell/leave_table.h"
#include "shell/lobby_link.h"
#include "shell/rings.h"
#include "shell/session_state.h"
#include "shell/socket_events.h"
#include "shell/state_dump.h"
#include "shell/table_controls.h"
#include "table/hand_resets.h"
#include "table/seat_records.h"

namespace morvast {

std::int16_t loginTick = 0;
bool loginPending = false;
std::int16_t blinkTick = 0;
bool blinkOn = false;
std::int16_t turnTick = 0;
bool turnCountOn = false;
std::int16_t readyTick = 0;
bool readyCountOn = false;
std::int16_t linkTick = 0;
bool linkWatch = false;
std::int16_t speakTick = 0;
std::int16_t speakOn = 0;
std::int32_t handIdleCount = 0;
bool linkFrameSent = false;

namespace {

constexpr std::int32_t kRed = 0xFF;
constexpr std::int32_t kGreen = 0xFF00;
constexpr std::int16_t kBossKey = 112;
constexpr std::size_t kHeldCommandsMax = kRingBytes / frame::kSize;

bool timerBongEnabled = false;
bool timerKeepAliveEnabled = false;
bool inRun = false;
TickTimers timers;

// The login job: GM_NOTLOGGEDIN went out for the pending login; runs it has waited since.
bool loginNoticePosted = false;
std::int16_t loginWaitRuns = 0;

std::deque<MsgFrame> heldCommands;

bool Connected() { return Table().Winsock1().State() == net::SocketState::Connected; }

void SendOnSocket(const MsgFrame& frame) {
  Table().Winsock1().SendData(std::span<const std::uint8_t>(frame.data(), frame::kSize));
}

// A counter that stands at or above its threshold after its job's test starts again from 0.
void Wrap(std::int16_t& counter, std::int16_t threshold) {
  if (counter >= threshold) counter = 0;
}

// --- send -------------------------------------------------------------------------------------

std::uint8_t SendByte(long offset) { return sendBuf((sendRead + offset) % kRingBytes); }

// A plug-in frame (command 45) that the hand start sends later, judged by its first word / 8.
bool TakeHeldCigarette() {
  if (SendByte(frame::kCommandLow) != CmdProp) return false;
  const unsigned v = (unsigned{SendByte(ValueHigh(0))} * 256u + SendByte(ValueLow(0))) / 8u;
  if (holdCigarette != 0 && v == 129) {
    holdCigarette = 0;
    return TakeSendFrame(heldCigarette);
  }
  if (inHand == 0 && holdCigaretteRender != 0 && v == 386) {
    holdCigaretteRender = 0;
    return TakeSendFrame(heldCigaretteRender);
  }
  return false;
}

void SendJob() {
  if (sendTick < 1 || !sendPending) return;
  sendTick = 0;
  if (SendFramesWaiting() == 0) {
    sendPending = false;
    return;
  }
  if (TakeHeldCigarette()) return;
  // Not connected, or the login frame not yet out on this connection: the frame stays queued.
  if (!Connected() || !linkFrameSent || loginPending) return;
  MsgFrame frame;
  if (TakeSendFrame(frame)) SendOnSocket(frame);
}

// --- receive ----------------------------------------------------------------------------------

bool IsHeldCommand(long cmd) { return cmd == CmdContinue || cmd == CmdUserLeave; }

// The settlement frames that pass the held commands, so the settlement can finish.
bool IsSettlementCommand(long cmd) {
  return cmd == CmdSettle || cmd == CmdShowHand || cmd == CmdScoreSheet || cmd == CmdPropScore;
}

void Dispatch(bool replay) {
  if (inHand != 0) handIdleCount = 0;
  if (replay) {
    ProcessReplayedCmd(recvInfo);
  } else {
    ProcessCmd(recvInfo);
  }
  WriteStateDump();
}

void HoldReceived() {
  heldCommands.push_back(Msg);
  const bool otherSeat = IsHeldCommand(recvInfo.Cmd) && (recvInfo.Seat & 15) != custom(0).Seat;
  if (otherSeat && !TimerKeepAliveEnabled()) SetTimerKeepAliveEnabled(true);
}

// Reads and dispatches (or holds) one frame: held commands first once settleBusy has cleared. True
// when the frame was taken from the ring, which then has room for more of the socket's bytes.
bool ReceiveOneFrame() {
  if (settleBusy == 0 && !heldCommands.empty()) {
    Msg = heldCommands.front();
    heldCommands.pop_front();
    recvInfo = DecodeCmdInfo(Msg);
    Dispatch(true);
    return false;
  }
  if (RecvFramesWaiting() == 0) return false;
  const long cmd = recvBuf((recvRead + frame::kCommandLow) % kRingBytes);
  const bool holding = settleBusy != 0 && (!heldCommands.empty() || IsHeldCommand(cmd));
  if (holding && !IsSettlementCommand(cmd)) {
    // A full hold leaves the frame in the ring, where it waits like every frame behind it.
    if (heldCommands.size() >= kHeldCommandsMax || !ReceiveMsg()) return false;
    HoldReceived();
    return true;
  }
  if (!ReceiveMsg()) return false;
  Dispatch(false);
  return true;
}

bool FrameReady() {
  return RecvFramesWaiting() > 0 || (settleBusy == 0 && !heldCommands.empty());
}

void ReceiveJob() {
  if (recvTick < 2 || !dataArrived) return;
  if (inHand != 0 && ++handIdleCount >= kHandIdleRuns) {
    handIdleCount = 0;
    recvTick = 0;
    LeaveLostLink();
    return;
  }
  if (ReceiveOneFrame()) TakeWaitingData();
  recvTick = FrameReady() ? 1 : 0;
}

// --- login --------------------------------------------------------------------------------------

void ForgetLoginWait() {
  loginNoticePosted = false;
  loginWaitRuns = 0;
}

void SendLoginFrame() {
  connecting = -1;
  SendOnSocket(loginBuf);
  linkWatch = true;
  linkTick = 0;
  loginPending = false;
  loginTick = 0;
  linkFrameSent = true;
  ForgetLoginWait();
  if (SendFramesWaiting() > 0) {
    sendPending = true;
    sendTick = 0;
  }
  CallProp([](plugin::Carvesh& p) { p.rec_state(3, true); });
}

void GiveUpLogin() {
  loginPending = false;
  ForgetLoginWait();
  Table().Winsock1().Close();
  LeaveLostLink();
}

// Posts GM_NOTLOGGEDIN once for the pending login, then tests the socket on every run.
void LoginJob() {
  if (!loginPending) {
    ForgetLoginWait();
    return;
  }
  if (!loginNoticePosted) {
    if (loginTick < 4) return;
    PostLobbyMessage(GM_NOTLOGGEDIN);
    loginNoticePosted = true;
  }
  if (Connected()) {
    SendLoginFrame();
    return;
  }
  if (loginWaitRuns < kLoginWaitRuns) ++loginWaitRuns;
  const bool failed = Table().Winsock1().State() == net::SocketState::Error;
  if ((failed || loginWaitRuns >= kLoginWaitRuns) && !Table().ReconnectRunning()) GiveUpLogin();
}

}  // namespace

void AwaitLogin() {
  loginPending = true;
  loginTick = 0;
  loginWaitRuns = 0;
}

namespace {

// --- blink --------------------------------------------------------------------------------------

void BlinkJob() {
  if (blinkTick < 8 || !blinkOn) return;
  TableControls& table = Table();
  if (blinkCount > 0) {
    --blinkCount;
    if (outImage >= 0) table.SetTileVisible(outImage, !table.TileVisible(outImage));
    if (blinkPrevImage >= 0 && blinkPrevImage != outImage) table.SetTileVisible(blinkPrevImage, true);
    blinkPrevImage = outImage;
  } else if (outImage >= 0) {
    table.SetTileVisible(outImage, true);
  }
  if (chatBlinkCount < 1) {
    table.SetButtonPicture(1, 2);
  } else {
    const std::int16_t before = chatBlinkCount--;
    table.SetButtonPicture(1, before % 2 != 0 ? 3 : 2);
  }
  blinkTick = 0;
}

// --- countdowns ---------------------------------------------------------------------------------

void ShowCountDown(bool warn) {
  TableControls& table = Table();
  table.SetNumber(QString::number(countDown));
  if (countDown < 6) {
    table.SetNumberColour(kRed);
    if (warn) table.PlayWarningSound();
  } else {
    table.SetNumberColour(kGreen);
  }
}

void PressBossKeyForPlayer() {
  CallProp([](plugin::Carvesh& p) { p.SetKeyDown(kBossKey); });
  Table().PressKey(kBossKey);
}

void TurnTimedOut() {
  answerState = 3;
  if (bossHidden == 0) {
    if (timeoutCount < INT16_MAX) ++timeoutCount;
    if (timeoutLimit > 0 && timeoutCount >= timeoutLimit) PressBossKeyForPlayer();
  }
  TableControls& table = Table();
  table.HideCountdown();
  countDown = turnSeconds;
  turnCountOn = false;
  if (TipShown != 0) {
    table.HideTip();
    TipShown = 0;
  }
  TimeOutPlay();
}

void TurnCountdownJob() {
  if (turnTick < 20 || !turnCountOn || loggedIn == 0) return;
  if (countDown > 0) {
    --countDown;
    ShowCountDown(true);
  } else if (answerState < 2) {
    TurnTimedOut();
  }
  turnTick = 0;
}

void OpenSeatChange() {
  for (long k = 0; k <= 3; ++k) custom(k).Seat = 0;
  Table().OpenSeatChange(shuffleText(0), gameAdUrl);
  shuffleStep = 0;
  shufflePending = 0;
  shuffleShown = -1;
}

void PressReadyForPlayer() {
  Table().HideCountdown();
  if (tableCleared == 0) {
    Table().SetButtonPicture(2, 6);
    anNiuPressed(2) = true;
    ClearTable();
    ResetTable();
    SetInitOnReady();
    tableCleared = -1;
  }
  CmdInfo ready;  // ContinueReady
  ready.Cmd = CmdContinue;
  ready.Seat = custom(0).Seat;
  ready.value(3) = 1;
  SendCmd(ready);
  if (shufflePending != 0 && seatShuffle != 0) OpenSeatChange();
  readyCountOn = false;
}

void ReadyCountdownJob() {
  if (readyTick < 20 || !readyCountOn || loggedIn == 0) return;
  if (countDown > 0) {
    --countDown;
    ShowCountDown(false);
  } else {
    PressReadyForPlayer();
  }
  readyTick = 0;
}

// --- bubbles, dealer offer, link watch, speech picture --------------------------------------------

void SeatBubblesJob() {
  if (loggedIn == 0) return;
  for (long pos = 1; pos <= 3; ++pos) {
    if (seatSpeakOn(pos) == 0) continue;
    if (seatSpeakTicks(pos) < 1) {
      Table().HideSpeak(static_cast<std::int16_t>(pos + 2));
      seatSpeakOn(pos) = 0;
    } else {
      --seatSpeakTicks(pos);
    }
  }
}

void DeclineDealerOffer() {
  TableControls& table = Table();
  table.HideCountdown();
  table.HideDealerButtons();
  CmdInfo answer;  // LaZhuangAnswer 2 to a pull offer, ZuoZhuangAnswer 6 to a sit offer
  answer.Cmd = CmdLaZhuang;
  answer.Seat = custom(0).Seat;
  answer.value(1) = zhuangOffer == 2 ? 6 : 2;
  SendCmd(answer);
  zhuangOffer = 0;
}

void DealerOfferJob() {
  if (zhuangOffer == 0 || loggedIn == 0) return;
  if (zhuangOfferTicks < 1) {
    DeclineDealerOffer();
  } else {
    --zhuangOfferTicks;
    Table().SetNumber(QString::number(zhuangOfferTicks * 50 / 1000));
  }
}

void LinkWatchJob() {
  if (linkTick < 2 || !linkWatch) return;
  if (!Connected()) {
    CallProp([](plugin::Carvesh& p) { p.rec_state(3, false); });
    lobbyHwnd = FindLobby();
    if (lobbyHwnd == 0) vb::EndProgram(vb::ExitCode::LobbyMissing);
    if (g_bCanRecon != 0) {
      loggedIn = 0;
      linkWatch = false;
      linkTick = 0;
      linkFrameSent = false;
      Table().LoadReconnectForm();
    }
  }
  linkTick = 0;
}

void SpeechPictureJob() {
  if (speakTick < 40 || speakOn == 0) return;
  Table().HideSpeak(speakIndex);
  Table().HideWords();
  speakTick = 0;
}

// --- plug-in polling ------------------------------------------------------------------------------

// The rounded number in a plug-in text, when it fits a 16-bit integer.
std::optional<std::int16_t> PropIndex(const QString& text) {
  try {
    return vb::ToInteger(vb::Val(text));
  } catch (const vb::RuntimeError&) {
    return std::nullopt;
  }
}

void HandlePropMessage() {
  const auto index = [] { return PropIndex(Prop_SendText); };
  switch (Prop_SendKind) {
    case 0:
      if (!Prop_SendText.isEmpty()) AddPropSysMsg(Prop_SendText);
      Prop_SendText.clear();
      break;
    case 1:
      if (!Prop_SendText.isEmpty() && Prop_SendLayout.size() == 4) {
        ShowPropLabel(Prop_SendText, Prop_SendLayout, Prop_SendStyle);
        Prop_SendText.clear();
        Prop_SendLayout.clear();
        Prop_SendStyle.Erase();
      }
      break;
    case 2: {
      MsgFrame frame;
      std::copy(Prop_SendBytes.begin(), Prop_SendBytes.end(), frame.begin());
      SendMsg(frame);
      break;
    }
    case 3:
      if (auto i = index(); i && *i >= 1 && *i <= 3) Tou_Click(*i);
      break;
    case 4:
      if (auto i = index()) Table().PressKey(*i);
      break;
    case 5:
      if (auto i = index(); i && *i >= 0 && *i <= 3) Tou_MouseMove(*i, 0, 0, 0, 0);
      break;
    default:
      break;
  }
}

// False when the plug-in stopped meanwhile: the polling ends for this run.
bool FetchPropMessages() {
  if (Prop_GameDllState <= 0) return true;
  std::int16_t count = 0;
  CallProp([&](plugin::Carvesh& p) { count = p.CheckSendBuff(); });
  for (std::int16_t k = 0; k < count; ++k) {
    Prop_SendKind = -1;
    if (Prop_GameDllState < 1) return false;
    CallProp([](plugin::Carvesh& p) {
      p.GetSendBuff(Prop_SendPic, Prop_SendText, Prop_SendBytes, Prop_SendKind, Prop_SendLayout,
                    Prop_SendStyle);
    });
    HandlePropMessage();
  }
  return true;
}

void ShowScoreAndNext() {
  ShowScore();
  CallProp([](plugin::Carvesh& p) { p.InitShowNext(false); });
}

// False when the plug-in has stopped: the polling ends for this run.
bool SettleWithProp() {
  if (Prop_SettlePending == 0) return true;
  if (Prop_GameDllState < 1) {
    Prop_SettlePending = 0;
    ShowScoreAndNext();
    return false;
  }
  if (Prop_ScoreReady == 0) {
    Prop_SettlePending = 0;
    ShowScoreAndNext();
    return true;
  }
  std::int16_t filled = 0;
  CallProp([&](plugin::Carvesh& p) { filled = p.GetScoreInfo(Prop_ScoreText, Prop_ScoreCoin, Prop_ScoreBao); });
  if (filled != 1) return true;
  Prop_ScoreReady = 0;
  Prop_SettlePending = 0;
  Prop_BaoClicked = 0;
  if (Prop_GameDllState == 2) {
    PlayBaoXiang();
  } else {
    ShowScoreAndNext();
  }
  return true;
}

void BoxCountdownSecond() {
  if (Prop_BaoClicked != 0) {
    Prop_BaoCountdown = 0;
    return;
  }
  const QString seconds = QString::number(Prop_BaoSeconds) + "\n";
  if (!Prop_ScoreBao(1, 0).isEmpty() || Prop_ScoreCoin(0) > 0) {
    Table().SetPropLabel(seconds + QStringLiteral("请选择一个宝箱打开"));
    if (Prop_BaoSeconds < 1) {
      Prop_BaoCountdown = 0;
      SelectBao(vb::ToInteger(vb::Rnd() * 4.0));
    }
  } else {
    Table().SetPropLabel(seconds + QStringLiteral("请等待玩家打开宝箱"));
    if (Prop_BaoSeconds <= 2) {
      Prop_BaoCountdown = 0;
      SelectBao(-1);
    }
  }
}

void BoxCountdown() {
  if (Prop_BaoCountdown == 0) return;
  if (++Prop_BaoTick < 20) return;
  Prop_BaoTick = 0;
  --Prop_BaoSeconds;
  BoxCountdownSecond();
}

void PropPollingJob() {
  if (Prop_Polling == 0) return;
  if (!FetchPropMessages()) return;
  if (!SettleWithProp()) return;
  BoxCountdown();
}

// --- the run ------------------------------------------------------------------------------------

void RunPlatformTimerBong(bool run) {
  if (timers.runTimerBong) timers.runTimerBong(run);
}

// Pauses the platform timer for the run; at its end the timer runs again only while the callers'
// flag is still set.
class RunPause {
 public:
  RunPause() {
    inRun = true;
    RunPlatformTimerBong(false);
  }
  ~RunPause() {
    inRun = false;
    RunPlatformTimerBong(timerBongEnabled);
  }
  RunPause(const RunPause&) = delete;
  RunPause& operator=(const RunPause&) = delete;
};

void CountRun() {
  for (std::int16_t* counter :
       {&sendTick, &recvTick, &loginTick, &blinkTick, &turnTick, &readyTick, &linkTick, &speakTick}) {
    ++*counter;
  }
}

// The jobs of a run in their order, with the counter each one fires on (none: every run).
struct Job {
  void (*run)();
  std::int16_t* counter;
  std::int16_t threshold;
};
const Job kJobs[] = {
    {SendJob, &sendTick, 1},          {ReceiveJob, &recvTick, 2},
    {LoginJob, &loginTick, 4},        {BlinkJob, &blinkTick, 8},
    {TurnCountdownJob, &turnTick, 20}, {ReadyCountdownJob, &readyTick, 20},
    {SeatBubblesJob, nullptr, 0},     {DealerOfferJob, nullptr, 0},
    {LinkWatchJob, &linkTick, 2},     {SpeechPictureJob, &speakTick, 40},
    {PropPollingJob, nullptr, 0},
};

}  // namespace

void SetTimerBongEnabled(bool enabled) {
  timerBongEnabled = enabled;
  if (!inRun) RunPlatformTimerBong(enabled);
}

bool TimerBongEnabled() { return timerBongEnabled; }

void SetTimerKeepAliveEnabled(bool enabled) {
  if (timerKeepAliveEnabled == enabled) return;  // enabling a running timer does not restart it
  timerKeepAliveEnabled = enabled;
  if (timers.runTimerKeepAlive) timers.runTimerKeepAlive(enabled);
}

bool TimerKeepAliveEnabled() { return timerKeepAliveEnabled; }

void SetTickTimers(TickTimers tickTimers) { timers = std::move(tickTimers); }

void TimerBong_Timer() {
  if (inRun) return;
  RunPause pause;
  CountRun();
  // Each job's own failure is passed over so the tick keeps running; the dispatcher and the frame
  // reader end the program themselves on theirs.
  for (const Job& job : kJobs) {
    vb::Step(job.run);
    if (job.counter != nullptr) Wrap(*job.counter, job.threshold);
  }
}

void TimerKeepAlive_Timer() {
  CmdInfo keepAlive;
  keepAlive.Cmd = CmdKeepAlive;
  keepAlive.Seat = custom(0).Seat;
  SendCmd(keepAlive);
}

std::size_t HeldCommandsWaiting() { return heldCommands.size(); }

void DropHeldCommands() { heldCommands.clear(); }

void LeaveLostLink() {
  lobbyHwnd = FindLobby();
  if (lobbyHwnd == 0) vb::EndProgram(vb::ExitCode::LobbyMissing);
  if (Prop_GameDllState > 0) ExitProp(0);
  Table().MinimiseTable();
  RestoreLobby();
  tableCleared = 0;
  ResetToLobby();
  SetInit();
  ResetTable();
  Table().ClearTicker();
  Table().SetTickerLine(0, QStringLiteral("已经与服务器断开连接，请重新入座！"));
}

void AddTickStateToDump() {
  AddStateContributor("tick", [] {
    return QJsonObject{
        {"sendTick", sendTick},       {"sendPending", sendPending},
        {"recvTick", recvTick},       {"dataArrived", dataArrived},
        {"loginTick", loginTick},     {"loginPending", loginPending},
        {"blinkTick", blinkTick},     {"blinkOn", blinkOn},
        {"turnTick", turnTick},       {"turnCountOn", turnCountOn},
        {"readyTick", readyTick},     {"readyCountOn", readyCountOn},
        {"linkTick", linkTick},       {"linkWatch", linkWatch},
        {"speakTick", speakTick},     {"speakOn", speakOn},
        {"handIdleCount", handIdleCount},
        {"linkFrameSent", linkFrameSent},
        {"heldCommands", static_cast<int>(heldCommands.size())},
        {"TimerBong", timerBongEnabled},
        {"TimerKeepAlive", timerKeepAliveEnabled},
    };
  });
}

}  // namespace morvast
