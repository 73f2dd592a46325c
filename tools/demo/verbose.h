// Whether the demo programs print their traffic: every frame's command and seat (the table
// server) and every lobby message's number (the lobby), never a frame's contents. On when
// $MORVAST_VERBOSE is set to anything but "" or "0" (run.sh --verbose sets it).
#pragma once

namespace demo {

bool Verbose();

}  // namespace demo
