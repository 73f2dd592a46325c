/*
 * Builds hand events as steps and plays them into the global hand model through saveInfo. A step
 * holds one command, and a deal also holds its tiles, which travel through the Msg buffer instead
 * of the command's four values. A test calls ResetHandModel first, then Feed with its steps, and
 * reads the result from myHand or Entries.
 */
#include "tests/play/model/hand_steps.h"

#include "play/model/hand_model.h"
#include "play/model/save_info.h"
#include "protocol/receive/frame_reader.h"
#include "table/seat_records.h"
#include "wire/commands.h"
#include "wire/operate_codes.h"

namespace morvast::testing {
namespace {

Tiles Tagged(const Tiles& codes, std::int32_t tag) {
  Tiles words;
  for (std::int32_t code : codes) words.push_back(tag + code);
  return words;
}

void WriteDeal(const Tiles& tiles) {
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    // Two bytes per tile, low digit first: 0x45 is written as 5 and then 4.
    Msg(frame::kPayload + 2 * static_cast<long>(i)) = static_cast<std::uint8_t>(tiles[i] & 0x0F);
    Msg(frame::kPayload + 2 * static_cast<long>(i) + 1) = static_cast<std::uint8_t>(tiles[i] >> 4);
  }
}

}  // namespace

Step Command(std::int16_t cmd, std::uint8_t seat, std::int16_t v0, std::int16_t v1, std::int16_t v2,
             std::int16_t v3) {
  Step step;
  step.info.Cmd = cmd;
  step.info.Seat = seat;
  step.info.value(0) = v0;
  step.info.value(1) = v1;
  step.info.value(2) = v2;
  step.info.value(3) = v3;
  return step;
}

Step HandStart() { return Command(CmdHandStart, kOther); }
Step WildTiles(std::int32_t hun, std::int32_t fan) {
  return Command(CmdWildTile, kOther, 0, 0, static_cast<std::int16_t>(hun),
                 static_cast<std::int16_t>(fan));
}
Step Deal(std::uint8_t seat, const Tiles& tiles) {
  Step step = Command(CmdDeal, seat);
  step.dealt = tiles;
  return step;
}
Step Draw(std::uint8_t seat, std::int32_t tile) {
  return Command(CmdDraw, seat, 0, 0, 0, static_cast<std::int16_t>(tile));
}
Step Discard(std::uint8_t seat, std::int32_t tile) {
  return Command(CmdDiscard, seat, 0, 0, 0, static_cast<std::int16_t>(tile));
}
Step Offer(std::uint8_t seat, std::int16_t mask) { return Command(CmdOffer, seat, mask); }
Step Operate(std::uint8_t seat, std::int16_t op, std::int32_t tile) {
  const auto t = static_cast<std::int16_t>(tile);
  // The tile fills the last three values, while the operation takes the first, which Feed reads
  // back.
  return Command(CmdOperate, seat, op, t, t, t);
}
Step Dealer(std::uint8_t seat) { return Command(CmdContinue, seat, 0, 0, 0, ContinueDealer); }

Steps Start(const Tiles& dealt) { return {HandStart(), WildTiles(Dong, Nan), Deal(kOwn, dealt)}; }

Steps Then(Steps first, const Steps& next) {
  first.insert(first.end(), next.begin(), next.end());
  return first;
}

void ResetHandModel() {
  custom(0).Seat = kOwn;
  myHand = HandInfo{};
  myHandReliable = true;
}

std::int16_t Feed(const Steps& steps) {
  std::int16_t last = 0;
  for (const Step& step : steps) {
    // The tiles have to be in the buffer before saveInfo handles the deal.
    if (!step.dealt.empty()) WriteDeal(step.dealt);
    // A copy, because saveInfo may change the command: Feed returns value 0 as it stands after the
    // last step, or 0 when there are no steps.
    CmdInfo info = step.info;
    saveInfo(myHand, info, custom(0));
    last = info.value(0);
  }
  return last;
}

Tiles Entries() {
  Tiles entries;
  // Stops at TileNum, so unused entries of the model are left out.
  for (long i = 0; i < myHand.TileNum; ++i) entries.push_back(myHand.Tile(i));
  return entries;
}

Tiles Concealed(const Tiles& codes) { return Tagged(codes, kConcealedTag); }
Tiles LaidOut(const Tiles& codes) { return Tagged(codes, kLaidOutTag); }

}  // namespace morvast::testing
