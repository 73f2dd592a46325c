// Module Data's definitions with their first values.
#include "ground/data.h"

namespace morvast {

// These initialisers run once per process, so a later session or hand sees the values again only
// when code assigns them.
QString ServerHost;
long ServerPort = 0;
std::int16_t ProxyType = 0;
QString ProxyHost;
long ProxyPort = 0;
QString ProxyUser;
// Eight bits count to 255; assigning a length of 256 would store 0.
std::uint8_t proxyUserLen = 0;
QString ProxyPass;
std::uint8_t proxyPassLen = 0;
std::int16_t customLobbyOn = 0;
QString GameCaption;
QString lobbyCaption;
bus::Handle lobbyHwnd = 0;
QString serviceAddress = QStringLiteral("www.morvast.com");

std::int16_t loggedIn = 0;
std::int16_t connecting = 0;
std::int16_t g_bCanRecon = 0;
std::int16_t reconnected = 0;
std::int16_t wideBaseScore = 0;
std::int16_t timeoutLimit = 0;
// While boss_turn_seconds.cpp keeps a replaced value, a time assigned here directly is lost once
// the kept one is put back.
std::int16_t turnSeconds = 8;
QString tablePageUrl;
QString gameAdUrl;
std::int16_t readyArmed = 0;
std::int16_t propReinitArmed = 0;
std::int16_t sessionOver = 0;
std::int16_t reconnectTries = 0;
std::uint32_t reconnectId = 0;
std::int16_t reconnectCountdown = 0;
bool reconnecting = false;
bool linkLossPending = false;

// A signed 16-bit tick holds 32767 at most, so its count has to be reset before that.
std::int16_t sendTick = 0;
bool sendPending = false;
std::int16_t recvTick = 0;
bool dataArrived = false;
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
// With 32 bits this count can run past 32767, unlike the 16-bit ticks above.
std::int32_t handIdleCount = 0;
bool linkFrameSent = false;

std::int16_t inHand = 0;
// Starts at -1, so a test for zero does not recognise the untouched value.
std::int16_t firstReady = -1;
std::int16_t playerCount = 0;
std::int16_t handStarted = 0;
std::int16_t handCount = 0;
std::int16_t roundDone = 0;
std::int16_t handUnsettled = 0;
std::int16_t seatDrawPending = 0;
std::int16_t ID_num = 0;
vb::VbArray<double, 0, 3> sessionScore;
vb::VbArray<std::int32_t, 0, 3> wealth;
std::int32_t isWealthMutiple = 0;
// The starting 4 lies one past the last index of the arrays bounded 0 to 3, so it must not index
// them.
std::int16_t zuoZhuangPos = 4;
std::int16_t dealState = 0;
std::int16_t normalDraw = 0;
std::int16_t mayDiscard = 0;
std::int16_t winnerPos = 0;
std::int16_t settleCount = 0;
std::int16_t isDiceDouble = 0;
QString wealthText;
vb::VbArray<std::int16_t, 0, 3> fengDing;
// Both subscripts run from 0 to 3, so swapping them stays in range and goes unnoticed.
vb::VbArray2<std::int16_t, 0, 3, 0, 3> huTerms;
vb::VbArray<QString, 0, 239> zhaHuText;
QString winText;
std::int16_t scoreSheetDue = 0;
std::int16_t hunPai = 0;
std::int16_t fanPai = 0;
std::int32_t tableGeneration = 0;

std::int16_t laZhuangCount = 0;
vb::VbArray<std::int16_t, 0, 3> laZhuang;
vb::VbArray<std::uint8_t, 0, 3> zuoZhuang;
std::int16_t operZHover = 0;

// The second subscript reaches 26 here but 17 in gangFlag, so a loop written for this array
// overruns the other.
vb::VbArray2<std::int16_t, 0, 3, 0, 26> gangRec;
vb::VbArray2<std::int16_t, 0, 3, 0, 17> gangFlag;
std::int16_t drawCount = 0;
std::int16_t gangCount = 0;

std::int16_t outTile = 0;
std::uint8_t outSeat = 0;
std::int16_t outClaimed = 0;
std::int16_t ownDiscardShown = 0;
std::int16_t chanOut = 0;
std::int16_t isChan = 0;
vb::VbArray<std::uint8_t, 0, 3> huPattern;
std::int16_t replySent = 0;
vb::VbArray<std::int16_t, 0, 4> operationFlags;
std::int16_t gangKind = 0;
std::int16_t holdCigarette = 0;
std::int16_t holdCigaretteRender = 0;
MsgFrame heldCigarette;
MsgFrame heldCigaretteRender;

std::int16_t countDown = 0;
std::int16_t answerState = 0;
std::int16_t timeoutCount = 0;
std::int16_t bossHidden = 0;
std::int16_t TipShown = 0;
std::int16_t zhuangOffer = 0;
std::int16_t zhuangOfferTicks = 0;
vb::VbArray<bool, 0, 8> anNiuPressed;
vb::VbArray<bool, 0, 8> anNiuHover;

std::int16_t outImage = -1;
std::int16_t blinkCount = 0;
// Differs from the -1 in outImage, so the two do not compare equal before either is assigned.
std::int16_t blinkPrevImage = -15;
std::int16_t chatBlinkCount = 0;
vb::VbArray<std::int16_t, 0, 3> seatSpeakOn;
vb::VbArray<std::int16_t, 0, 3> seatSpeakTicks;
std::int16_t speakIndex = 0;

std::int16_t shuffleStep = 0;
// Each string is null until assigned, and isEmpty() is true for null and empty alike.
vb::VbArray<QString, 0, 3> shuffleText;

std::int16_t web1Error = 0;
std::int16_t web2Error = 0;
std::int16_t chatReady = 0;

}  // namespace morvast
