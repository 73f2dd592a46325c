// A hand as the server plays it, as data: frames to send, pauses, waits for a client frame whose
// answer gives the steps played next, and steps made only when play reaches them. The same script
// runs against a client process (ScriptPlayer, through the fake server) and in process (WalkScript,
// frame by frame).
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "testkit/server/fake_server.h"
#include "testkit/server/frame.h"
#include "testkit/server/own_claims.h"
#include "testkit/server/play_frames.h"

namespace testkit {

class HandScript {
 public:
  // The steps to play next, once the client frame came (or nothing, when the wait ran out).
  using Answer = std::function<HandScript(const std::optional<ClientFrame>&)>;
  using Later = std::function<HandScript()>;
  struct Step {
    enum class Kind { Send, Pause, Wait, Then };
    Kind kind = Kind::Send;
    ServerFrame frame{};        // Send
    int ms = 0;                 // Pause: its length; Wait: the longest wait
    std::uint16_t command = 0;  // Wait: the client command waited for
    Answer answer{};            // Wait; Then: called with no frame
  };

  HandScript& Send(const ServerFrame& frame);
  HandScript& Pause(int ms);
  HandScript& Wait(std::uint16_t command, int ms, Answer answer);
  // The steps `later` makes when play reaches this step, played there.
  HandScript& Then(Later later);
  HandScript& Append(const HandScript& other);
  const std::vector<Step>& Steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
};

// Plays a script on the fake server's newest link, driven by the event loop: pauses are timers,
// a wait looks at the frames the client sent after those an earlier wait took (from the start on,
// after the frames sent before it) and takes one only when the client sent it after taking the
// frame sent last before the wait (its token not older: a late reply to an earlier offer is passed
// over), and its answer's steps are played before the rest.
// `finished` is called once the last step has run. The server must outlive the player.
class ScriptPlayer {
 public:
  ScriptPlayer(FakeServer& server, HandScript script, std::function<void()> finished = {});
  void Start();
  bool Done() const { return done_; }
  // The steps played so far and those to come, the answers' among them.
  const std::vector<HandScript::Step>& Steps() const { return steps_; }

 private:
  void Run();
  void Poll();
  void InsertNext(const HandScript& more);

  FakeServer& server_;
  std::vector<HandScript::Step> steps_;
  std::function<void()> finished_;
  std::size_t next_ = 0;
  bool done_ = false;
  QTimer pause_;
  QTimer poll_;
  QElapsedTimer waited_;
  std::size_t seen_ = 0;  // the client frames looked at by the waits so far
  std::array<std::uint8_t, 2> waitToken_{};
};

// The client frame a walked script's wait for `command` gets (nothing: the wait ran out).
using WalkReply = std::function<std::optional<ClientFrame>(std::uint16_t command)>;

// Hands every frame of the script to `send` in order, with no pauses; each wait is answered by
// `reply`, or as if no client frame came, and its answer walked before the rest.
void WalkScript(const HandScript& script, const std::function<void(const ServerFrame&)>& send,
                const WalkReply& reply = {});

// The next seat code in turn: 4, 8, 1, 2, 4, ...
std::uint8_t NextSeat(std::uint8_t seat);

// The own turn's offer in a room that leaves the turn to the client: work it out (command 6,
// value(0) 4).
inline constexpr std::uint8_t kWorkOutTheTurn = 4;

// The seconds the own turn's offer gives to answer.
inline constexpr std::uint8_t kOfferSeconds = 8;

// A hand from its dealer message to the showdown, the own account at `ownSeat`: the hand start
// and the wild tile, the deal, the five single draws, `turns` turns from the dealer on (each a
// draw but the dealer's first, then the discard; on the own turn the plan's offer, or that of the
// kongs the own hand can make, and a wait for the own reply and discard), a win by the seat whose
// turn comes next and the other seats' revealed hands, every tile each holds (the winner's 14 when
// it is not the own seat), four tiles a frame. The own discard is announced as the client sent it
// when the own hand holds that tile, else (no discard within the wait) as the drawn tile or, when
// that one is kept for a later own meld, the last tile to spare (the last tile when all are kept).
// Tiles come from a wall shuffled by `seed`; fewer turns when the wall would not hold them. Pauses
// of `stepMs` between the plays; `answerMs` the longest wait for a client frame.
struct HandPlan {
  std::uint8_t ownSeat = 4;
  std::uint8_t dealer = 4;
  unsigned seed = 1;
  int turns = 12;
  int stepMs = 0;
  int answerMs = 0;
  // The own turn's offer: the pass, or kWorkOutTheTurn in a room that leaves the turn to the
  // client.
  std::uint8_t ownOffer = kPass;
  // The reconnect id the dealer message carries.
  std::uint32_t reconnectId = 0;
};
HandScript PlayedHand(const HandPlan& plan);

// The same hand in plays, for scripts that stop or branch mid-hand. The plays run when the script
// is made and, from a wait on, once its client frame came: each takes the hand as the plays and
// answers before it left it (the own tiles, the seat whose turn comes next).
class HandBuilder : public std::enable_shared_from_this<HandBuilder> {
 public:
  explicit HandBuilder(const HandPlan& plan);
  // The dealer message, the hand start and the wild tile, the deal and the five single draws.
  HandBuilder& Open();
  // One turn of the seat: a draw when it holds 13, then the discard (the own as above). The wall
  // must still hold the turn's two tiles (std::out_of_range otherwise).
  HandBuilder& Turn(std::uint8_t seat);
  // The plan's turns from the seat whose turn comes next, the win and the showdown.
  HandBuilder& PlayOut();
  // The script of the plays so far, from a copy of the builder: its steps up to the first wait,
  // whose answer plays the rest.
  HandScript Script() const;

  // Melds (hand_script_melds.cpp). Tiles for them are set aside from the wall before Open, so
  // that no tile comes more than four times: all four copies of a kind, or one of each of a run.
  const HandPlan& Plan() const { return plan_; }
  // One copy of the kind (std::out_of_range when the wall holds none but the wild tiles).
  HandBuilder& SetAside(std::uint8_t kind);
  // A kind all four copies of which are in the wall, not that of a wild tile: all set aside; with
  // `honour`, one of the honours but 红中.
  std::uint8_t SetAsideKind(bool honour = false);
  // The first kind of a run of three ranks of one suit, one copy of each set aside.
  std::uint8_t SetAsideRun();
  // A discard that the own hand can claim as a chi in exactly two ways, set aside with its three
  // hand tiles (ranks 6, 7, 9 to an 8, or 1, 3, 4 to a 2; 条 first), which go into the own deal,
  // kept.
  std::uint8_t DealChiChoice();
  // Puts `copies` of a set-aside kind into the own deal, kept for the own melds: the fallback
  // discard never takes them.
  HandBuilder& DealToOwn(std::uint8_t kind, int copies);
  // Turns in order until the seat's turn comes.
  HandBuilder& TurnsUntil(std::uint8_t seat);
  // The discarder's turn with a discard of `kind` (for a chi the run's third rank) that another
  // seat, the claimer, takes as a chi (the discarder's next seat; the run from `kind`), a peng or
  // an exposed kong, announced; a kong's replacement draw; the claimer's discard.
  HandBuilder& Claim(std::uint8_t discarder, std::uint8_t claimer, std::uint8_t op,
                     std::uint8_t kind);
  // The discarder's turn with a discard of the set-aside `kind`, offered to the own seat with
  // every claim the own hand can make of it, and a wait for the reply: a claim offered is
  // announced with the reply's tiles, then a kong's replacement draw and the own discard; a pass,
  // any other reply or none lets the play go on from the discarder's next seat.
  HandBuilder& OfferClaim(std::uint8_t discarder, std::uint8_t kind);
  // The own turn, its draw the set-aside copy of `kind` while one is left: the offer of every kong
  // the own hand can make, a claimed one announced with its replacement draw.
  HandBuilder& OwnKongTurn(std::uint8_t kind);
  // Another seat's turn with a kong of its own, announced: concealed, added on its peng, or a 红中
  // added with no peng (laid aside); for the own seat only the 红中, drawn when the hand holds
  // none; the replacement draw; the discard.
  HandBuilder& SelfKong(std::uint8_t seat, std::uint8_t kong, std::uint8_t kind);
  // The discarder's turn, the win of `winner` on its discard and the showdown.
  HandBuilder& WinOnDiscard(std::uint8_t discarder, std::uint8_t winner);

 private:
  using Play = std::function<void(HandBuilder&)>;
  using Taken = std::function<void(HandBuilder&, const std::optional<ClientFrame>&)>;
  // Queues a play after those given so far, or, from inside a play or an answer, before them.
  HandBuilder& Then(Play play);
  void Next(Play play);
  // Runs the plays until one waits; the steps they made.
  HandScript Proceed();
  HandScript& Out();  // the script the running play adds to (none after its wait)
  void WaitFor(std::uint16_t command, Taken taken);

  std::uint8_t Take();
  std::size_t Left() const;
  std::size_t& Held(std::uint8_t seat);  // the tiles a seat holds, by seat code
  void PlayTurn(std::uint8_t seat);
  void PlayOutFrom(int turn);
  void Draw(std::uint8_t seat);
  void DrawTile(std::uint8_t seat, std::uint8_t tile);
  void Discard(std::uint8_t seat);
  void OwnDiscard(bool offer);
  void AnnounceOwnDiscard(std::uint8_t sent);
  void Win(std::uint8_t winner);
  void ShowDown();
  // Melds.
  bool Settable(std::uint8_t kind, int copies) const;
  std::uint8_t DealTile();
  bool HasSetAside(std::uint8_t kind) const;
  bool OwnHolds(std::uint8_t kind) const;
  std::uint8_t TakeSetAside(std::uint8_t kind);
  void TakeFromHand(std::uint8_t seat, std::uint8_t kind, int copies);
  void PlayTurnsUntil(std::uint8_t seat);
  void PlayClaim(std::uint8_t discarder, std::uint8_t claimer, std::uint8_t op, std::uint8_t kind);
  void PlayOfferClaim(std::uint8_t discarder, std::uint8_t kind);
  void PlayOwnKongTurn(std::uint8_t kind);
  void PlaySelfKong(std::uint8_t seat, std::uint8_t kong, std::uint8_t kind);
  // The own claim granted: its tiles out of the hand, the announcement with the reply's tiles.
  void GrantOwnClaim(const OwnMeld& claim);
  // The own concealed tiles but those kept; of them (of all when none is left) the drawn one, else
  // the last.
  std::vector<std::uint8_t> OwnSpares() const;
  std::uint8_t OwnFallback(const std::vector<std::uint8_t>& spares) const;
  void Announce(const ServerFrame& frame);

  HandPlan plan_;
  std::vector<std::uint8_t> wall_;
  std::size_t next_ = 0;
  std::uint8_t drawn_ = 0;
  std::uint8_t nextTurn_ = 0;
  std::array<std::size_t, 4> held_{};
  std::deque<Play> plays_;
  std::size_t inserted_ = 0;  // plays queued by the running play or answer
  bool waiting_ = false;
  HandScript script_;
  std::vector<std::uint8_t> own_;       // the own concealed tiles
  std::vector<std::uint8_t> ownKept_;   // among them, those kept for the own melds
  std::vector<std::uint8_t> ownPengs_;  // the kinds of the own pengs laid out
  std::vector<std::uint8_t> setAside_;  // tiles set aside from the wall for melds
  std::vector<std::uint8_t> ownDeal_;   // set-aside tiles the own deal takes first
};

// Hands with melds, seats named from the own: the right (the own seat's next), opposite and left.
// The own melds, each offered and laid out when the own seat claims it: on the first own turn a
// concealed kong of four dealt tiles, the two-way chi of the left seat's discard, the peng and
// the exposed kong of the right seat's discards (honours), and the added kong on the peng; the
// 红中 laid aside, announced; besides, the left seat's peng and, last, the opposite seat's exposed
// kong. With every claim made: four melds, one tile left. Sets the tiles aside, opens the hand
// and plays up to that kong (for pictures).
HandBuilder& OwnMelds(HandBuilder& hand);
// The same, then the own win on the left seat's discard and the showdown.
HandScript OwnMeldsHand(const HandPlan& plan);
// The other seats' melds: the right seat's peng, its added kong on it and its 红中 laid aside, the
// opposite seat's concealed kong, the left seat's chi and exposed kong; then the left seat's win
// on the opposite seat's discard and the showdown.
HandScript OtherMeldsHand(const HandPlan& plan);

}  // namespace testkit
