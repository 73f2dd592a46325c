// The extras' share of the state dump (their forms are in the dump of every loaded form).
#pragma once

namespace morvast {

// Registers "hover" (anNiuHover(0..8), word1Hover, word2Hover, bankHover, operZHover,
// titleButtonsNormal) and "webPanels" (web1Error, web2Error).
void AddExtrasToStateDump();

}  // namespace morvast
