// The demo's people's table: the table for up to four clients with the demo's robots, pace
// (demo_session.h: a robot move a second, the waits for an answer and a Ready), seed and room,
// its lines printed by demo_server.
#pragma once

#include "tools/demo/demo_session.h"
#include "tools/people_table/people_table.h"

namespace demo {

testkit::PeopleTableOptions PeopleOptions(const SessionOptions& session);

}  // namespace demo
