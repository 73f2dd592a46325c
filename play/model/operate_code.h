// The operations open to the player on the own turn, worked out from the hand model.
#pragma once

#include <cstdint>

#include "play/model/hand_model.h"

namespace morvast {

// The OperateCode mask of the own turn: OpPass always (the player may pass and discard), OpAnGang,
// OpBuGang and, right after an own draw while no wild tile was discarded, OpHu. The newest entry is
// the tile under test; it is put back afterwards. Clears JustDraw and JustGang. An empty model
// gives OpPass and is left as it is.
std::int16_t CalcOperateCode(HandInfo& hand);

// OpAnGang when a concealed kong can be made: four concealed copies of an entry's tile, or three of
// `tile` (the TileWord under test, taken out of the entries); else 0. Both are 0 right after an own
// peng.
std::int16_t CheckGang(const HandInfo& hand, std::int32_t tile);
// OpBuGang when a concealed entry, or `tile` if it is concealed, is the tile of one of the pengs;
// else 0.
std::int16_t CheckBuGang(const HandInfo& hand, std::int32_t tile);

}  // namespace morvast
