// The session's module state shared by the main tick, the dispatcher, the lobby link and the login
// replies. Flags are 16-bit: -1 set, 0 clear. Single-threaded: read and written on the window thread.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/vb/vb_array.h"
#include "protocol/msg_frame.h"

namespace morvast {

// Login and session, set by the login and reconnect replies.
extern std::int16_t loggedIn;       // -1 after LoginOk or a successful reconnect
extern std::int16_t connecting;     // -1 from a connect or login send until the login reply
extern std::int16_t g_bCanRecon;    // -1: a lost link may be reconnected
extern std::int16_t reconnected;    // -1 once a reconnect has succeeded
extern std::int16_t localOpMode;    // -1: the client keeps its own hand model
extern std::int16_t wideBaseScore;  // -1: command 17 carries a 32-bit base score
extern std::int16_t timeoutLimit;   // turn timeouts before the boss key; 0 never
extern std::int16_t turnSeconds;    // the full answer time in seconds
extern QString tablePageUrl;        // the page beside the table
extern QString gameAdUrl;           // tablePageUrl & ".gamead", shown on the seat-change screen
extern std::int16_t readyArmed;
extern std::int16_t propReinitArmed;
extern std::int16_t handStarted;
extern std::int16_t handCount;
extern vb::VbArray<double, 0, 3> sessionScore;  // by RelPos

// The hand and its settlement.
extern std::int16_t inHand;
extern std::int16_t settleBusy;    // -1 from the first settlement frame until the score sheet
extern std::int16_t tableCleared;  // -1 once the table was reset for the coming hand
extern std::int16_t firstReady;
extern std::int16_t playerCount;

// Plug-in frames the send job holds back (sent by the next hand start).
extern std::int16_t holdCigarette;
extern std::int16_t holdCigaretteRender;
extern MsgFrame heldCigarette;
extern MsgFrame heldCigaretteRender;

// Countdowns, answers and the boss key.
extern std::int16_t countDown;     // seconds shown in Number
extern std::int16_t answerState;   // 0 waiting, 1 answered, 2 clicked, 3 timed out
extern std::int16_t timeoutCount;  // consecutive timed-out turns
extern std::int16_t bossHidden;
extern std::int16_t TipShown;
extern std::int16_t zhuangOffer;       // 1 pull-dealer offer, 2 sit-dealer offer, 0 none
extern std::int16_t zhuangOfferTicks;  // 50 ms runs left to answer it
extern vb::VbArray<bool, 0, 8> anNiuPressed;

// Pictures the tick blinks and hides.
extern std::int16_t outImage;  // MJ_Image index of the tile in the table's centre, -1 none
extern std::int16_t blinkCount;
extern std::int16_t blinkPrevImage;
extern std::int16_t chatBlinkCount;
extern vb::VbArray<std::int16_t, 0, 3> seatSpeakOn;     // by RelPos: bubble Speak(pos + 2) shown
extern vb::VbArray<std::int16_t, 0, 3> seatSpeakTicks;  // runs it has left
extern std::int16_t speakIndex;  // Speak index of the operation picture

// The seat-change screen.
extern std::int16_t shufflePending;
extern std::int16_t seatShuffle;
extern std::int16_t shuffleStep;
extern std::int16_t shuffleShown;
extern vb::VbArray<QString, 0, 3> shuffleText;

// Adds the session's values to the state dump.
void AddSessionStateToDump();

}  // namespace morvast
