// A hand as the server plays it, as data: frames to send, pauses, and waits for a client frame
// whose answer gives the frames sent next. The same script runs against a client process
// (ScriptPlayer, through the fake server) and in process (WalkScript, frame by frame).
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "testkit/server/fake_server.h"
#include "testkit/server/frame.h"

namespace testkit {

class HandScript {
 public:
  // The frames to send once the client frame came (or nothing, when the wait ran out).
  using Answer = std::function<std::vector<ServerFrame>(const std::optional<ClientFrame>&)>;
  struct Step {
    enum class Kind { Send, Pause, Wait };
    Kind kind = Kind::Send;
    ServerFrame frame{};        // Send
    int ms = 0;                 // Pause: its length; Wait: the longest wait
    std::uint16_t command = 0;  // Wait: the client command waited for
    Answer answer{};            // Wait
  };

  HandScript& Send(const ServerFrame& frame);
  HandScript& Pause(int ms);
  HandScript& Wait(std::uint16_t command, int ms, Answer answer);
  HandScript& Append(const HandScript& other);
  const std::vector<Step>& Steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
};

// Plays a script on the fake server's newest link, driven by the event loop: pauses are timers,
// a wait looks at the frames the client sends from the moment it starts. `finished` is called
// once the last step has run. The server must outlive the player.
class ScriptPlayer {
 public:
  ScriptPlayer(FakeServer& server, HandScript script, std::function<void()> finished = {});
  void Start();
  bool Done() const { return done_; }

 private:
  void Run();
  void Poll();

  FakeServer& server_;
  HandScript script_;
  std::function<void()> finished_;
  std::size_t next_ = 0;
  bool done_ = false;
  QTimer pause_;
  QTimer poll_;
  QElapsedTimer waited_;
  std::size_t waitFrom_ = 0;
};

// Hands every frame of the script to `send` in order, with no pauses; each wait is answered as if
// no client frame came.
void WalkScript(const HandScript& script, const std::function<void(const ServerFrame&)>& send);

// The next seat code in turn: 4, 8, 1, 2, 4, ...
std::uint8_t NextSeat(std::uint8_t seat);

// The seconds the own turn's offer gives to answer.
inline constexpr std::uint8_t kOfferSeconds = 8;

// A hand from its dealer message to the showdown, the own account at `ownSeat`: the hand start
// and the wild tile, the deal, the five single draws, `turns` turns from the dealer on (each a
// draw but the dealer's first, then the discard; on the own turn an offer of a pass and a wait for
// the own discard, announced as the client sent it or else as the drawn tile), a win by the seat
// whose turn comes next and the other seats' revealed hands, every tile each holds (the winner's
// 14 when it is not the own seat), four tiles a frame. Tiles come from a wall shuffled by `seed`;
// fewer turns when the wall would not hold them. Pauses of `stepMs` between the plays, `answerMs`
// the longest wait.
struct HandPlan {
  std::uint8_t ownSeat = 4;
  std::uint8_t dealer = 4;
  unsigned seed = 1;
  int turns = 12;
  int stepMs = 0;
  int answerMs = 0;
};
HandScript PlayedHand(const HandPlan& plan);

// The same hand in steps, for scripts that stop or branch mid-hand.
class HandBuilder {
 public:
  explicit HandBuilder(const HandPlan& plan);
  // The dealer message, the hand start and the wild tile, the deal and the five single draws.
  HandBuilder& Open();
  // One turn of the seat: a draw when it holds 13, then the discard (the own as above). The wall
  // must still hold the turn's two tiles (std::out_of_range otherwise).
  HandBuilder& Turn(std::uint8_t seat);
  // The plan's turns from the seat whose turn comes next, the win and the showdown.
  HandBuilder& PlayOut();
  const HandScript& Script() const { return script_; }

 private:
  std::uint8_t Take();
  std::size_t Left() const;
  std::size_t& Held(std::uint8_t seat);  // the tiles a seat holds, by seat code
  void Draw(std::uint8_t seat);
  void Discard(std::uint8_t seat);
  void Win(std::uint8_t winner);

  HandPlan plan_;
  std::vector<std::uint8_t> wall_;
  std::size_t next_ = 0;
  std::uint8_t drawn_ = 0;
  std::uint8_t nextTurn_ = 0;
  std::array<std::size_t, 4> held_{};
  HandScript script_;
};

}  // namespace testkit
