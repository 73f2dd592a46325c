// A stand-in for the own seat's client on a walked hand script (WalkScript): it follows its tiles
// from the frames the script sends and answers the script's waits as a player might: every offer
// with the claim it allows (a kong before a peng before a chi; of two chis the later, the
// chooser's upper row) or with nothing, each own turn with the discard of its lowest tile or with
// nothing (the server then announces its own choice).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "testkit/server/frame.h"
#include "testkit/server/hand_script.h"

namespace testkit {

class WalkedClient {
 public:
  WalkedClient(std::uint8_t ownSeat, bool claims, bool discardsLowest);
  // Hands every frame of the script to `send` after the client has seen it; the waits get this
  // client's replies.
  void Walk(const HandScript& script, const std::function<void(const ServerFrame&)>& send);

  void Saw(const ServerFrame& frame);
  std::optional<ClientFrame> Reply(std::uint16_t command) const;

 private:
  std::optional<ClientFrame> Claim() const;
  std::optional<ClientFrame> Discard() const;

  std::uint8_t ownSeat_;
  bool claims_;
  bool discardsLowest_;
  std::vector<std::uint8_t> hand_;
  std::vector<std::uint8_t> pengs_;
  std::uint8_t offer_ = 0;
  bool ownTurn_ = false;
  std::uint8_t discard_ = 0;
  std::uint8_t discarder_ = 0;
};

}  // namespace testkit
