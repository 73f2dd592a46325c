// A lost link, from the link watch's hand-over to the reconnect (the socket closed or cut, the hold
// past its bound: linkLossPending, ground/data.h) until its end: while it is pending the new link's
// reconnect reply passes the hold (protocol/receive/hold.h).
#pragma once

namespace morvast {

// What a link lost or left leaves half done ends, so that the next link's frames describe the
// table alone and nothing of the lost hand is sent: linkLossPending cleared, the held frames
// dropped (never dispatched after the next link's), the frames still queued for sending and the
// prop frames held for the next hand start dropped, the settlement ended (its frames' count back to
// 0, hand_end::LinkLost, its command 46 forgotten), the open offer closed unanswered, the dealer
// offer ended, the ready countdown off, Ready latched and armed as in a hand in play (a call to
// continue the new link sends opens the ready wait again), and the table released for the next
// hand start's reset (tableCleared 0). (A seat-change screen stays for the next link's seat
// records, which close it.) Run by the reconnect reply's success while a loss is pending (every
// whole frame the lost link delivered has been read by then: the reply is the new link's first
// frame), by ResetToLobby and by the lobby's connect order.
void EndLostLink();

}  // namespace morvast
