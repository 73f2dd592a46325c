#include "shell/dump_contents.h"

#include "play/save_info.h"
#include "shell/ground/data.h"
#include "shell/ground/dump_fields.h"
#include "shell/ground/state_dump.h"
#include "shell/main_tick.h"

namespace morvast {

void AddStateDumpContents() {
  AddStateContributor("session", [] {
    return DumpFields({
        {"loggedIn", &loggedIn},         {"connecting", &connecting},
        {"g_bCanRecon", &g_bCanRecon},   {"reconnected", &reconnected},
        {"localOpMode", &localOpMode},   {"wideBaseScore", &wideBaseScore},
        {"turnSeconds", &turnSeconds},
        {"timeoutLimit", &timeoutLimit}, {"timeoutCount", &timeoutCount},
        {"inHand", &inHand},             {"settleBusy", &settleBusy},
        {"tableCleared", &tableCleared}, {"countDown", &countDown},
        {"answerState", &answerState},   {"zhuangOffer", &zhuangOffer},
        {"gameAdUrl", &gameAdUrl},
    });
  });
  AddStateContributor("tick", [] {
    QJsonObject tick = DumpFields({
        {"sendTick", &sendTick},       {"sendPending", &sendPending},
        {"recvTick", &recvTick},       {"dataArrived", &dataArrived},
        {"loginTick", &loginTick},     {"loginPending", &loginPending},
        {"blinkTick", &blinkTick},     {"blinkOn", &blinkOn},
        {"turnTick", &turnTick},       {"turnCountOn", &turnCountOn},
        {"readyTick", &readyTick},     {"readyCountOn", &readyCountOn},
        {"linkTick", &linkTick},       {"linkWatch", &linkWatch},
        {"speakTick", &speakTick},     {"speakOn", &speakOn},
        {"handIdleCount", &handIdleCount},
        {"linkFrameSent", &linkFrameSent},
    });
    tick.insert("heldCommands", static_cast<int>(HeldCommandsWaiting()));
    tick.insert("TimerBong", TimerBongEnabled());
    tick.insert("TimerKeepAlive", TimerKeepAliveEnabled());
    return tick;
  });
}

}  // namespace morvast
