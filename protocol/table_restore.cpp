// The table restore.
#include "protocol/table_restore.h"

#include <algorithm>

#include "ground/data.h"
#include "ground/general.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "operations/restore_discards.h"
#include "operations/restore_seats.h"
#include "play/hand_resets.h"
#include "play/sheets/hand_end.h"
#include "table/between_hands.h"
#include "table/hand_order.h"
#include "table/restore_images.h"
#include "table/restore_state.h"
#include "table/restore_wall.h"
#include "table/seat_pos.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "table/wall_cursors.h"
#include "table/wild_panel.h"
#include "wire/cmd_info.h"

namespace morvast {

namespace {

constexpr std::uint8_t kConcealedTag = 1;
constexpr std::uint8_t kLaidOutTag = 2;
constexpr int kSeats = 4;
constexpr int kLastTailValue = 135;  // the tail value of a hand without replacement draws
const QString kWinds = QStringLiteral("南西北东");

// The toolbar's send, chat-log and Ready buttons.
constexpr long kFirstButtons = 3;

// A seat that is no seat code leaves the dealer's wind and mark as they are. Otherwise the code's
// bit index picks the character: code 4 is index 2, 北. The Zhuang flag is set only on records
// already holding this seat code, so the seats must have been assigned before.
void ShowDealer(MainFormWindow& form, std::uint8_t seat) {
  if (!IsSeatCode(seat)) return;
  form.Zhuang.Caption = kWinds.mid(BitIndex(seat), 1);
  for (SeatInfo& record : custom)
    if (record.Seat == seat) record.Zhuang = -1;
  form.Host.Visible = true;
  form.Zhuang.Visible = true;
  form.Zhuang.ZOrder(0);
}

// Each entry is two bytes, the tag in the upper half of the first and the tile in the second: a
// first byte of 0x20 gives tag 2, a laid-out tile. Entries with another tag or no valid tile code
// are skipped, and concealed tiles past kRestoredConcealedMax are dropped.
RestoreSeatFrame ReadSeatFrame(const CmdInfo& info) {
  RestoreSeatFrame frame{info.Seat, info.Byte7, info.value(1), info.value(3), {}, {}};
  for (long i = 0; i < frame::kRestoreEntryCount; ++i) {
    const long at = frame::kRestoreEntries + 2 * i;
    const int tag = Msg(at) >> 4;
    const std::int16_t tile = Msg(at + 1);
    if (!IsTileCode(tile)) continue;
    if (tag == kLaidOutTag) frame.laidOut.push_back(tile);
    if (tag == kConcealedTag && frame.concealed.size() < kRestoredConcealedMax)
      frame.concealed.push_back(tile);
  }
  return frame;
}

// Keeps at most one frame per seat, so the size of restoreFrames is the number of distinct seats
// received.
void KeepSeatFrame(RestoreSeatFrame frame) {
  const auto same =
      std::find_if(restoreFrames.begin(), restoreFrames.end(),
                   [&](const RestoreSeatFrame& kept) { return kept.seat == frame.seat; });
  if (same != restoreFrames.end())
    *same = std::move(frame);
  else
    restoreFrames.push_back(std::move(frame));
}

// Merges the seats' counts: the largest head count and the smallest tail value win. Tail values
// 135, 133, 135, 135 give restoreTail 133, from which CompleteRestore derives 135 - 133 = 2
// replacement draws.
void TakeCounts() {
  restoreHead = 0;
  restoreTail = kLastTailValue;
  for (const RestoreSeatFrame& frame : restoreFrames) {
    restoreHead = std::max(restoreHead, frame.headCount);
    restoreTail = std::min(restoreTail, frame.tailValue);
    restoreOutNum(RelPosOf(frame.seat)) = frame.discards;
  }
}

// The hand goes on from the restored table: the own hand face up in the table's order, nothing in
// the centre, the toolbar enabled (Ready stays latched).
void ResumeHand() {
  SortHand(0, custom(0).HandNum);
  inHand = -1;
  handStarted = 1;
  // Until HandleSettle clears this, another restore header takes the wall back to handStartHead
  // instead of 0.
  handUnsettled = -1;
  for (long i = 0; i < kFirstButtons; ++i) MainForm->AnNiu(i).Enabled = true;
  outImage = -1;
  outSeat = 0;
}

// TakeCounts comes first because the images are built from its results. The seats, wall and
// discards then share that one object, so its Used() and Head() are read only after all three are
// laid out.
void CompleteRestore() {
  ID_num = 0;
  restorePending = 0;
  TakeCounts();
  RestoreImages images(wallHead, wallTail, restoreHead, kLastTailValue - restoreTail);
  for (const RestoreSeatFrame& frame : restoreFrames)
    LayOutRestoredSeat(RelPosOf(frame.seat), frame, images);
  ShowWildPanel();
  ShowRestoredWall(images);
  ShowRestoredDiscards(images);
  restorePos = static_cast<std::int16_t>(images.Used());
  wallHead = images.Head();
  ResumeHand();
}

}  // namespace

void HandleRestoreSeat(CmdInfo& info) {
  if (restorePending == 0 || !IsSeatCode(info.Seat)) return;
  KeepSeatFrame(ReadSeatFrame(info));
  // Counted after the frame is kept, so a repeat does not advance it: seats 1, 2, 2, 4 give 3 and
  // the restore waits on.
  ID_num = static_cast<std::int16_t>(restoreFrames.size());
  if (restoreFrames.size() == kSeats) CompleteRestore();
}

void HandleRestoreHead(CmdInfo& info) {
  for (long i = 0; i < kFirstButtons; ++i) anNiuPressed(i) = true;
  ClearTable();
  ResetTable();
  SetInit();
  between_hands::TableReset();
  MainFormWindow& form = MainForm.Get();
  for (long i = 0; i < kFirstButtons; ++i) {
    form.AnNiu(i).Enabled = false;
    LoadGifRes(ResButton(2 * i + 1), QStringLiteral("GIF"), form.AnNiu(i));
  }
  ShowDealer(form, info.Seat);
  dealState = info.value(2);
  fanPai = info.value(3);
  // Reads handUnsettled as the interrupted hand left it; ResumeHand sets it again only at the
  // completion.
  wallHead = handUnsettled != 0 ? handStartHead : 0;
  wallTail = WallPlace(wallHead + 134);
  hand_end::ReleaseSettlement();
  restorePending = -1;
  // Frames kept from an earlier restore would otherwise count towards this one's four seats.
  restoreFrames.clear();
  restorePos = 0;
}

}  // namespace morvast
