// The frames target's game link, live on loopback: the client's own socket (Winsock1, its events
// installed) connected to the test kit's loopback server, so that a lost link takes the road a
// real one takes. The server's close raises the socket's close event; the link watch loads the
// reconnect form; the form's attempt connects anew and the login job sends the reconnect frame.
// The server's frames do not cross the socket: the target hands them to the receive ring as the
// socket's data arrival does. What the client sends on the newest connection can be looked at.
#pragma once

#include <QByteArray>
#include <vector>

#include "testkit/session/session_fakes.h"

namespace morvast::fuzz {

class LiveLink {
 public:
  // Listens; the command line's server (a direct link, no proxy) is this one.
  LiveLink();

  // Connects as the client's start does and runs the main tick until the login frame has left.
  void LogIn();
  bool Up() const;
  // The server closes the link and the client's socket takes the close.
  void Lose();
  // While the reconnect form is loaded, its attempts as its timer would run them, one call a tick
  // of 3 s, and the main tick's runs of the login job, until the form is unloaded: the reconnect
  // frame sent on a new link, or the give-up after the last attempt.
  void Reconnect();
  // The whole frames the client has sent on the newest connection so far (its events processed
  // first; waits up to 20 ms for more).
  std::vector<QByteArray> Sent();

 private:
  testing::LoopbackServer server_;
};

}  // namespace morvast::fuzz
