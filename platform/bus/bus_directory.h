// Where the lobby bus lives: the directory $MORVAST_BUS_DIR, else $XDG_RUNTIME_DIR/morvast-bus,
// else /tmp/morvast-bus-<uid>, created with mode 0700 and owned by the user; in it, one Unix socket
// per window, named "w-" and the lowercase hex SHA-1 of the window caption's UTF-8 bytes.
#pragma once

#include <QString>

namespace bus {

// The directory's path, without creating it.
QString DirectoryPath();

// Creates the directory when missing and checks that it belongs to the user with mode 0700
// (tightening a looser mode). Returns the path, or an empty text when it cannot be made private.
QString EnsureDirectory();

// The socket file name of the window with this caption ("w-" + 40 hex digits).
QString EndpointName(const QString& caption);

// The full path of that socket in DirectoryPath().
QString EndpointPath(const QString& caption);

}  // namespace bus
