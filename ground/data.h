// Module Data: the game state every module shares for the whole run, grouped by meaning; each group
// names its writers. Flags are 16-bit: -1 set, 0 clear. Single-threaded: read and written on the
// window thread only.
//
// Records with a type of their own live with their type: the seat records `custom` (table/
// seat_records.h), the player records `players` (wire/player_records.h), the rings and
// their positions (ground/rings.h, the one file that indexes them).
#pragma once

#include <QString>
#include <cstdint>

#include "ground/frame_bytes.h"
#include "platform/bus/handles.h"
#include "platform/vb/vb_array.h"

namespace morvast {

// --- The lobby's command line and the route to the server (start-up) --------------------------
extern QString ServerHost;
extern long ServerPort;
extern std::int16_t ProxyType;  // 0 direct, 5 SOCKS5, other values connect nowhere
extern QString ProxyHost;
extern long ProxyPort;
extern QString ProxyUser;
extern std::uint8_t proxyUserLen;
extern QString ProxyPass;  // the proxy password: never logged or dumped
extern std::uint8_t proxyPassLen;
extern std::int16_t customLobbyOn;
extern QString GameCaption;
// The caption of the lobby's window (start-up); the handle of its last lookup by the tick's
// watchdogs, 0 when it was not found (main tick).
extern QString lobbyCaption;
extern bus::Handle lobbyHwnd;
// The service's web address: the welcome line after a successful login, the game-info page.
extern QString serviceAddress;

// --- Login and session (login and reconnect replies, lobby link, leaving) ---------------------
extern std::int16_t loggedIn;       // -1 after LoginOk or a successful reconnect
extern std::int16_t connecting;     // -1 from a connect or login send until the login reply
extern std::int16_t g_bCanRecon;    // -1: a lost link may be reconnected
extern std::int16_t reconnected;    // -1 once a reconnect has succeeded
extern std::int16_t wideBaseScore;  // -1: command 17 carries a 32-bit base score
extern std::int16_t timeoutLimit;   // turn timeouts before the boss key; 0 never
extern std::int16_t turnSeconds;    // the full answer time in seconds
extern QString tablePageUrl;        // the page beside the table
extern QString gameAdUrl;           // tablePageUrl & ".gamead", shown on the seat-change screen
extern std::int16_t readyArmed;
extern std::int16_t propReinitArmed;
extern std::int16_t sessionOver;
// The reconnect's attempts so far and its countdown; both 0 at every hand start.
extern std::int16_t reconnectTries;
extern std::int16_t reconnectCountdown;
// The reconnect runs: its form frmReconnect is loaded (set by the form's load, cleared by its
// unload).
extern bool reconnecting;
// The link watch has handed a lost link over to the reconnect, and EndLostLink
// (protocol/receive/link_loss.h) has not run since: the new link's reconnect reply passes the hold.
extern bool linkLossPending;
// Bytes 268..271 of the last dealer message, little-endian, as received (0 until one came); the
// reconnect frame carries them back.
extern std::uint32_t reconnectId;

// --- The main tick's run counters (50 ms runs) and job gates (main tick, start-up, leaving) ----
extern std::int16_t sendTick;
extern bool sendPending;
extern std::int16_t recvTick;
extern bool dataArrived;
extern std::int16_t loginTick;
extern bool loginPending;
extern std::int16_t blinkTick;
extern bool blinkOn;
extern std::int16_t turnTick;
extern bool turnCountOn;
extern std::int16_t readyTick;
extern bool readyCountOn;
extern std::int16_t linkTick;
extern bool linkWatch;
extern std::int16_t speakTick;
extern std::int16_t speakOn;
// Runs of the receive job during a hand since the last frame was dispatched in a hand.
extern std::int32_t handIdleCount;
// The login or reconnect frame has gone out on the current connection; frames of the send ring
// leave only after it. Cleared by every new connection; set by the login job (and by the SOCKS5
// exchange when it sends the frame itself).
extern bool linkFrameSent;

// --- The hand and its settlement (dispatcher, hand resets, leaving) ---------------------------
extern std::int16_t inHand;
extern const std::int16_t& settleBusy;  // -1 from the first settlement frame until the score sheet
extern const std::int16_t& tableCleared;  // -1 once the table was reset for the coming hand
extern std::int16_t firstReady;
extern std::int16_t playerCount;
extern std::int16_t handStarted;
extern std::int16_t handCount;
extern std::int16_t roundDone;  // -1 once a full round was played this session (hand-over command)
extern std::int16_t handUnsettled;    // -1 from the hand start until its first settlement frame
extern std::int16_t seatDrawPending;  // -1 while a line-up waits for its seat-wind draw
// Frames of the current batch: command 3's names to 4, then command 20's records of the line-up to
// 4 (parked at 5 after its draw); the table restore counts its seat frames in it too.
extern std::int16_t ID_num;
extern vb::VbArray<double, 0, 3> sessionScore;  // by RelPos
// Each relative position's wealth value from the player records; 0 for an empty seat.
extern vb::VbArray<std::int32_t, 0, 3> wealth;
extern std::int32_t isWealthMutiple;  // the wealth-multiple room rule; 0 off
extern std::int16_t zuoZhuangPos;     // RelPos of the dealer who chose to sit (坐庄); 4 none
// The hand's phases: dealState 0 or less while the deal runs, 1 or more after it; normalDraw -1
// while the next draw comes from wallHead (0: a replacement draw after a kong); mayDiscard -1 while
// the own seat may discard; winnerPos the RelPos of the hand's first winner, -1 none; settleCount
// the settlement frames of the hand so far.
extern std::int16_t dealState;
extern std::int16_t normalDraw;
extern std::int16_t mayDiscard;
extern std::int16_t winnerPos;
extern std::int16_t settleCount;
extern std::int16_t isDiceDouble;  // byte 16 of the last hand start; 0: the dice-doubling rule off
extern QString wealthText;         // lbwealth's caption at the hand start under the wealth rule
// The settlement tables of the hand's frames (commands 9 and 17), by RelPos, beside scoreInfo and
// handScore (table/seat_records.h): the capped marks (封顶, wealth rule only), the win-term bytes;
// the decimal texts of the last false-win frame's bytes 16..255 and the last score frame's win
// text.
extern vb::VbArray<std::int16_t, 0, 3> fengDing;
extern vb::VbArray2<std::int16_t, 0, 3, 0, 3> huTerms;
extern vb::VbArray<QString, 0, 239> zhaHuText;
extern QString winText;
// -1 from the fourth score frame until the score sheet has been shown: ShowScore runs once a
// settlement.
extern std::int16_t scoreSheetDue;
// The hand's wild tile (混) and the tile turned up in the wall, as the server sent them: a code may
// be no valid TileCode.
extern std::int16_t hunPai;
extern std::int16_t fanPai;
// Raised whenever the table is left or seated anew (ResetToLobby, the lobby's LM_CONNECT). A
// handler that waits processing events compares it across the wait and stops when it changed.
extern std::int32_t tableGeneration;

// --- The dealer-raise round (hand start, dealer raise, settlement text) -----------------------
extern std::int16_t laZhuangCount;
extern vb::VbArray<std::int16_t, 0, 3> laZhuang;   // 拉庄 level by RelPos
extern vb::VbArray<std::uint8_t, 0, 3> zuoZhuang;  // 坐庄 mark by RelPos
extern std::int16_t operZHover;  // b + 1 while operZ(b) shows its hover picture; 0 none

// --- The hand's kongs and draws (wall building, operation display, settlement) ----------------
// Kong record by RelPos: rows 0..8 exposed, 9..17 added, 18..26 concealed kongs.
extern vb::VbArray2<std::int16_t, 0, 3, 0, 26> gangRec;
extern vb::VbArray2<std::int16_t, 0, 3, 0, 17> gangFlag;  // exposed-kong payment flags by RelPos
extern std::int16_t drawCount;                            // single draws of the hand
extern std::int16_t gangCount;                            // kongs of all seats in the hand

// --- The tile in the centre and the hand's marks (discard, draw and operation display) --------
extern std::int16_t outTile;     // TileCode of the tile in the centre
extern std::uint8_t outSeat;     // RelPos of the seat it came from
extern std::int16_t outClaimed;  // -1: a kong took it; the next draw files nothing
// -1 while the own discard in the centre was put there by the client itself (the own discard
// actions set it; the discard display and the hand resets clear it).
extern std::int16_t ownDiscardShown;
extern std::int16_t chanOut;                       // -1: the discard being shown is a 铲
extern std::int16_t isChan;                        // -1 once the hand had a 铲 discard
extern vb::VbArray<std::uint8_t, 0, 3> huPattern;  // bytes 16..19 of the last win announced

// --- The open offer (offer command, claim buttons, countdown expiry) --------------------------
extern std::int16_t replySent;                          // -1 once the offer's command 7 went out
extern vb::VbArray<std::int16_t, 0, 4> operationFlags;  // 2: Operation(k) is offered
extern std::int16_t gangKind;  // the mask of the last offer with a kong bit

// --- Plug-in frames the send job holds back, sent by the next hand start (send job) -----------
extern std::int16_t holdCigarette;
extern std::int16_t holdCigaretteRender;
extern MsgFrame heldCigarette;
extern MsgFrame heldCigaretteRender;

// --- Countdowns, answers, toolbar and the boss key (main tick, player actions, chrome) --------
extern std::int16_t countDown;     // seconds shown in Number
extern std::int16_t answerState;   // 0 waiting, 1 answered, 2 clicked, 3 timed out
extern std::int16_t timeoutCount;  // consecutive timed-out turns
extern std::int16_t bossHidden;
extern std::int16_t TipShown;
extern std::int16_t zhuangOffer;       // 1 pull-dealer offer, 2 sit-dealer offer, 0 none
extern std::int16_t zhuangOfferTicks;  // 50 ms runs left to answer it
extern vb::VbArray<bool, 0, 8> anNiuPressed;
extern vb::VbArray<bool, 0, 8> anNiuHover;  // toolbar buttons that show their hover picture

// --- Pictures the tick blinks and hides (operation display, main tick) ------------------------
extern std::int16_t outImage;  // MJ_Image index of the tile in the table's centre, -1 none
extern std::int16_t blinkCount;
extern std::int16_t blinkPrevImage;
extern std::int16_t chatBlinkCount;
extern vb::VbArray<std::int16_t, 0, 3> seatSpeakOn;     // by RelPos: bubble Speak(pos + 2) shown
extern vb::VbArray<std::int16_t, 0, 3> seatSpeakTicks;  // runs it has left
extern std::int16_t speakIndex;                         // Speak index of the operation picture

// --- The seat-change screen (dispatcher, main tick, leaving) ----------------------------------
// shufflePending, seatShuffle, shuffleShown and tableCleared: views of table/between_hands.
extern const std::int16_t& shufflePending;
extern const std::int16_t& seatShuffle;
extern std::int16_t shuffleStep;
extern const std::int16_t& shuffleShown;
extern vb::VbArray<QString, 0, 3> shuffleText;

// --- Web panels and chat (start-up, panels, chat) ---------------------------------------------
extern std::int16_t web1Error;
extern std::int16_t web2Error;
extern std::int16_t chatReady;

}  // namespace morvast
