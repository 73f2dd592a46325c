// The session's module state and its part of the state dump.
#include "shell/session_state.h"

#include <QJsonObject>

#include "shell/state_dump.h"

namespace morvast {

std::int16_t loggedIn = 0;
// Besides the login reply, a SOCKS5 exchange that fails outside reconnecting clears this.
std::int16_t connecting = 0;
std::int16_t g_bCanRecon = 0;
std::int16_t reconnected = 0;
std::int16_t localOpMode = 0;
std::int16_t wideBaseScore = 0;
std::int16_t timeoutLimit = 0;
// Start-up writes the same 8 from its own constant, then 15 in custom-lobby mode; keep the two
// defaults equal.
std::int16_t turnSeconds = 8;
QString tablePageUrl;
QString gameAdUrl;
std::int16_t readyArmed = 0;
std::int16_t propReinitArmed = 0;
std::int16_t handStarted = 0;
std::int16_t handCount = 0;
// Both bounds are inclusive: 0 to 3 is four elements.
vb::VbArray<double, 0, 3> sessionScore;

std::int16_t inHand = 0;
std::int16_t settleBusy = 0;
std::int16_t tableCleared = 0;
std::int16_t firstReady = -1;
std::int16_t playerCount = 0;

std::int16_t holdCigarette = 0;
std::int16_t holdCigaretteRender = 0;
MsgFrame heldCigarette;
MsgFrame heldCigaretteRender;

std::int16_t countDown = 0;
std::int16_t answerState = 0;
std::int16_t timeoutCount = 0;
// Resizing the window to any state but minimised clears this and puts the saved turnSeconds back.
std::int16_t bossHidden = 0;
std::int16_t TipShown = 0;
std::int16_t zhuangOffer = 0;
std::int16_t zhuangOfferTicks = 0;
vb::VbArray<bool, 0, 8> anNiuPressed;

std::int16_t outImage = -1;
std::int16_t blinkCount = 0;
// ResetHandState writes the same -15 at start-up, so the two must change together.
std::int16_t blinkPrevImage = -15;
std::int16_t chatBlinkCount = 0;
vb::VbArray<std::int16_t, 0, 3> seatSpeakOn;
vb::VbArray<std::int16_t, 0, 3> seatSpeakTicks;
std::int16_t speakIndex = 0;

std::int16_t shufflePending = 0;
std::int16_t seatShuffle = 0;
std::int16_t shuffleStep = 0;
std::int16_t shuffleShown = 0;
// Empty until start-up fills all four lines in ResetSeatChange.
vb::VbArray<QString, 0, 3> shuffleText;

void AddSessionStateToDump() {
  AddStateContributor("session", [] {
    // Built anew at each call from the module values, so a dump shows the current state. Flags go
    // in as numbers: a set one reads -1, not true.
    return QJsonObject{
        {"loggedIn", loggedIn},         {"connecting", connecting},
        {"g_bCanRecon", g_bCanRecon},   {"reconnected", reconnected},
        {"localOpMode", localOpMode},   {"wideBaseScore", wideBaseScore},
        {"turnSeconds", turnSeconds},   {"timeoutLimit", timeoutLimit},
        {"timeoutCount", timeoutCount}, {"inHand", inHand},
        {"settleBusy", settleBusy},     {"tableCleared", tableCleared},
        {"countDown", countDown},       {"answerState", answerState},
        {"zhuangOffer", zhuangOffer},   {"gameAdUrl", gameAdUrl},
    };
  });
}

}  // namespace morvast
