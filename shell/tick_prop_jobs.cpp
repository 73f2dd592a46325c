// The tick's polling of the prop plug-in.
#include <algorithm>
#include <optional>

#include "extras/player_card.h"
#include "extras/prop_label.h"
#include "extras/prop_lines.h"
#include "extras/props.h"
#include "extras/whisper.h"
#include "platform/vb/numbers.h"
#include "platform/vb/rnd.h"
#include "platform/vbtime/clock.h"
#include "play/score_sheet.h"
#include "protocol/frame_writer.h"
#include "shell/ground/main_form.h"
#include "shell/tick_jobs.h"
#include "shell/window_chrome.h"

namespace morvast::tick {
namespace {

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
      if (auto i = index()) Pic1_KeyDown(*i, 0);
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
  CallProp([&](plugin::Carvesh& p) {
    filled = p.GetScoreInfo(Prop_ScoreText, Prop_ScoreCoin, Prop_ScoreBao);
  });
  if (filled != 1) return true;
  Prop_ResultsDeadline.reset();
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
    MainForm->LbProp.Caption = seconds + QStringLiteral("请选择一个宝箱打开");
    if (Prop_BaoSeconds < 1) {
      Prop_BaoCountdown = 0;
      SelectBao(vb::ToInteger(vb::Rnd() * 4.0));
    }
  } else {
    MainForm->LbProp.Caption = seconds + QStringLiteral("请等待玩家打开宝箱");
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

}  // namespace

void PropPollingJob() {
  if (Prop_Polling == 0) return;
  if (!FetchPropMessages()) return;
  if (!SettleWithProp()) return;
  BoxCountdown();
}

void PropResultsWaitJob() {
  if (!Prop_ResultsDeadline || vbtime::TickCount() < *Prop_ResultsDeadline) return;
  Prop_ResultsDeadline.reset();
  Prop_SettlePending = 0;
  Prop_ScoreText.Erase();
  Prop_ScoreCoin.Erase();
  ShowScoreAndNext();
}

}  // namespace morvast::tick
