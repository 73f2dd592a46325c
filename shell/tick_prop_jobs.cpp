// The tick's polling of the prop plug-in and its step of the end of a hand.
#include <algorithm>
#include <optional>

#include "extras/chat/whisper.h"
#include "extras/dialogs/player_card.h"
#include "extras/props/prop_label.h"
#include "extras/props/prop_lines.h"
#include "extras/props/props.h"
#include "platform/vb/numbers.h"
#include "play/sheets/hand_end.h"
#include "play/toolbar/table_keys.h"
#include "shell/tick_jobs.h"
#include "wire/frame_writer.h"

namespace morvast::tick {
namespace {

// The rounded number in a plug-in text, when it fits a 16-bit integer.
std::optional<std::int16_t> PropIndex(const QString& text) {
  // A text of "2.8" gives 3; "40000" is above 32767, so the conversion raises an error and the
  // caller gets no value.
  try {
    return vb::ToInteger(vb::Val(text));
  } catch (const vb::RuntimeError&) {
    return std::nullopt;
  }
}

// Acts on the one message GetSendBuff has just put in the Prop_Send variables; an unknown kind
// does nothing.
void HandlePropMessage() {
  const auto index = [] { return PropIndex(Prop_SendText); };
  switch (Prop_SendKind) {
    case 0:
      if (!Prop_SendText.isEmpty()) AddPropSysMsg(Prop_SendText);
      Prop_SendText.clear();
      break;
    case 1:
      // Text, layout and style are used up together; unless the layout has exactly four entries,
      // all three stay as they are.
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
      // The value is tested before it is read, and index 0 is refused here, while kind 5 accepts
      // it.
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

}  // namespace

void PropPollingJob() {
  if (Prop_Polling == 0 || Prop_GameDllState <= 0) return;
  std::int16_t count = 0;
  CallProp([&](plugin::Carvesh& p) { count = p.CheckSendBuff(); });
  for (std::int16_t k = 0; k < count; ++k) {
    // Set before each fetch, so a call that fills in nothing ends in the default case and does not
    // repeat the previous message's kind.
    Prop_SendKind = -1;
    // Checked again for each message, since handling the one before may have changed the plug-in's
    // state.
    if (Prop_GameDllState < 1) return;
    CallProp([](plugin::Carvesh& p) {
      p.GetSendBuff(Prop_SendPic, Prop_SendText, Prop_SendBytes, Prop_SendKind, Prop_SendLayout,
                    Prop_SendStyle);
    });
    HandlePropMessage();
  }
}

void HandEndJob() { hand_end::Tick(); }

}  // namespace morvast::tick
