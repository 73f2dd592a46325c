// The test side of the client's MORVAST_INPUT seam: one connection per line, and its answer.
#pragma once

#include <QByteArray>
#include <QString>

namespace testkit {

// Connects to the seam's socket, writes the bytes (a line with its line feed) and returns what the
// client wrote back until it closed or wrote a line feed; empty when nobody listens or no answer
// came within `timeoutMs` (room for a client busy a while on a loaded machine). Runs this thread's
// event loop while it waits.
QByteArray SendInput(const QString& socketPath, const QByteArray& bytes, int timeoutMs = 30000);

}  // namespace testkit
