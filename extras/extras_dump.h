// The extras' share of the state dump (their forms are in the dump of every loaded form).
#pragma once

namespace morvast {

// Registers "hover" (anNiuHover(0..8), word1Hover, word2Hover, bankHover, operZHover,
// titleButtonsNormal) and "webPanels" (web1Error, web2Error, and while the table window is loaded
// the addresses of the documents M_Dom1 and M_Dom2 keep, "" for none).
void AddExtrasToStateDump();

}  // namespace morvast
