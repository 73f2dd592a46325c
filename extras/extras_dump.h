// The extras' share of the state dump (their forms are in the dump of every loaded form).
#pragma once

#include <QJsonObject>

namespace morvast {

// The picture buttons' hover flags: anNiuHover(0..8), word1Hover, word2Hover, bankHover,
// operZHover. The dump's "hover" adds the title buttons' flag to them (shell/dump_contents.h).
QJsonObject HoverFlagsState();

// Registers "webPanels" (web1Error, web2Error, and while the table window is loaded the addresses
// of the documents M_Dom1 and M_Dom2 keep, "" for none).
void AddExtrasToStateDump();

}  // namespace morvast
