// Between two hands: the seat-change screen's course as one phase, with two side flags, the seat
// shuffle a hand-over announced and the table's reset for the coming hand. The flags the rest of
// the program reads (shufflePending, shuffleShown, seatShuffle, tableCleared) are views of them,
// written here only.
//
//   Down         no seat-change screen                        shufflePending 0, shuffleShown 0
//   Placed       the hand-over placed it; Ready opens it      shufflePending -1
//   ShownPlaced  the hand-over showed it at once; Ready       shufflePending -1, shuffleShown -1
//                opens it again
//   Shown        opened, until it is closed                   shuffleShown -1
//
//   event             from                 to             side flag
//   ScreenPlaced      Down, Placed         Placed
//                     ShownPlaced, Shown   ShownPlaced
//   ScreenShown       Down, Shown          Shown
//                     Placed, ShownPlaced  ShownPlaced
//   SeatChangeOpened  any                  Shown
//   ScreenClosed      any                  Down
//   ShuffleAnnounced                                      seatShuffle -1
//   HandStart, SeatsNamed                                 seatShuffle 0
//   TableReset                                            tableCleared -1
//   SheetShown, PlayersLeft, Unseated, LinkEnded          tableCleared 0
//
// Ready opens the screen while it is placed and a shuffle is announced. Hiding the screen (the
// dealer frame, the seat names) is no event: it counts as shown, its timer running, until it is
// closed, and a placing then gives ShownPlaced. The side flags do not follow the phase: an
// announced shuffle outlives the screen's close until the hand starts or the seats are named, and
// the table is reset or given up in any phase.
#pragma once

namespace morvast::between_hands {

enum class Phase { Down, Placed, ShownPlaced, Shown };

Phase Current();

// The hand-over's call to continue placed the screen for the ready wait.
void ScreenPlaced();
// The screen is up (by the hand-over at once, or by Ready's seat change).
void ScreenShown();
// Ready's seat change: the screen shown and no longer placed.
void SeatChangeOpened();
// The screen closed (start-up, a player's record or leave, players short of coins, leaving).
void ScreenClosed();

// The hand-over's call to continue announced a shuffle of the seats.
void ShuffleAnnounced();
// Command 4.
void HandStart();
// The seat names frame (command 3).
void SeatsNamed();

// The table reset for the coming hand: by Ready or the ready countdown, once the other three are
// ready or the table is full, by the restore's header, by the lobby's connect.
void TableReset();
// The score sheet is up: the table shows the hand played.
void SheetShown();
// Players left the table: a leaver's seat emptied and the ready wait started again, the hand-over's
// leavers, players short of coins, the game over.
void PlayersLeft();
// Start-up, ResetToLobby and the leave sequence: at no table.
void Unseated();
// A lost or left link's end: the hand it cut off is over, and the next hand start resets the table
// (a restore's header resets it itself).
void LinkEnded();

// The state the process starts with (Down, no shuffle, the table not reset): for test set-ups and
// the fuzz target, whose every input starts as the process did.
void StartOverForTests();

}  // namespace morvast::between_hands
