// What the own seat sends while a hand is played: the one command 7 reply to each offer (a claim or
// the pass) and the command 2 discard. The claim senders also stage the claimed tiles in the own
// seat's next meld slots, Slot(MeldEnd - 2 .. MeldEnd), by whole-slot copies; nothing else of the
// hand changes until the server announces the operation. Each record goes out through SendCmd
// (queued for the main tick) with the own seat code. A slot index outside 0..17 raises run-time
// error 9 before anything is staged or sent.
#pragma once

#include <cstdint>

namespace morvast {

// The tiles of hand slots a and b and the discard outTile (outImage), State 2; the pair goes out
// and is staged lower rank first, and chiChoice(0..1) gets it in slot order.
void SendChi(std::int16_t a, std::int16_t b);
// The first concealed pair equal to `tile` (And &HFF) and the discard, State 3. Without such a
// pair nothing is staged and the pass goes out instead.
void SendPeng(std::int16_t tile);
// Exposed kong: the three hand tiles from slot a, State 4 (the discard stays in outImage).
void SendMingGang(std::int16_t a);
// Concealed kong: three of the four tiles from slot a, State 5; Slot(a + 3) stays in the hand.
void SendAnGang(std::int16_t a);
// Added kong: the tile of slot a into Slot(MeldEnd - 2) alone, State 6; its tile in value(3) only.
void SendBuGang(std::int16_t a);
// The win: nothing staged.
void SendHu();
// The pass, only while no reply to the offer has gone out (replySent 0).
void PassIfUnanswered();

// Every sender but the pass records the claim: gangChoice(0) for a kong, ownClaim with the reply's
// operation and tiles, claimSent -1. Every reply sets replySent -1.

// The own discard of `tile`: command 2 with value(3) = (tile And &HFFF) Or &H4000.
void SendDiscard(std::int16_t tile);

}  // namespace morvast
