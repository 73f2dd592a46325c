// The lobby bus directory: $MORVAST_BUS_DIR, else $XDG_RUNTIME_DIR/morvast-bus, else
// /tmp/morvast-bus-<uid>; created with mode 0700 and owned by the user.
#pragma once

#include <QString>

namespace bus {

// The directory's path, without creating it.
QString DirectoryPath();

// Creates the directory when missing and checks that it belongs to the user with mode 0700
// (tightening a looser mode). Returns the path, or an empty text when it cannot be made private.
QString EnsureDirectory();

}  // namespace bus
