/*
 * Scripts the server's side of a hand and plays it to a client. A HandScript is a list of steps;
 * ScriptPlayer runs it on timers over a FakeServer, and WalkScript runs it straight through
 * without one. HandBuilder writes such scripts from a shuffled wall: it queues plays and runs them
 * until one waits for the client. The answer to that wait then resumes the queue and returns the
 * following steps, which run before the rest of the script. So the script grows as it is played,
 * and the order of plays decides which tiles are taken.
 */
#include "testkit/server/hand_script.h"

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <stdexcept>
#include <utility>

#include "testkit/server/hand_start_frames.h"
#include "testkit/server/play_frames.h"

namespace testkit {

namespace {

constexpr int kPollMs = 20;
constexpr std::size_t kDealt = 12;
constexpr std::size_t kOthersDealt = 3 * kDealt;  // the other seats' twelve, never sent
// The win's draw and the three revealed hands: two of 13 and the winner's 14.
constexpr std::size_t kShowdownTiles = 1 + 3 * 13 + 1;
constexpr std::size_t kShownPerFrame = 4;

// Tokens count up and wrap around: older when less by up to half the range.
bool OlderToken(const std::array<std::uint8_t, 2>& token, const std::array<std::uint8_t, 2>& than) {
  const auto value = [](const std::array<std::uint8_t, 2>& t) {
    return static_cast<std::uint16_t>(t[0] << 8 | t[1]);
  };
  // The subtraction wraps in 16 bits: token FFFF against 0002 is 3 behind, so older, while 0003
  // against 0001 gives FFFE, so newer. Equal tokens are not older.
  const auto behind = static_cast<std::uint16_t>(value(than) - value(token));
  return behind != 0 && behind <= 0x8000;
}

}  // namespace

HandScript& HandScript::Send(const ServerFrame& frame) {
  steps_.push_back({Step::Kind::Send, frame});
  return *this;
}

HandScript& HandScript::Pause(int ms) {
  steps_.push_back({Step::Kind::Pause, ServerFrame(), ms});
  return *this;
}

HandScript& HandScript::Wait(std::uint16_t command, int ms, Answer answer) {
  steps_.push_back({Step::Kind::Wait, ServerFrame(), ms, command, std::move(answer)});
  return *this;
}

HandScript& HandScript::Then(Later later) {
  steps_.push_back(
      {Step::Kind::Then, ServerFrame(), 0, 0,
       [later = std::move(later)](const std::optional<ClientFrame>&) { return later(); }});
  return *this;
}

HandScript& HandScript::Append(const HandScript& other) {
  steps_.insert(steps_.end(), other.steps_.begin(), other.steps_.end());
  return *this;
}

ScriptPlayer::ScriptPlayer(FakeServer& server, HandScript script, std::function<void()> finished)
    : server_(server), steps_(script.Steps()), finished_(std::move(finished)) {
  // The pause fires once, while the poll repeats until Poll stops it.
  pause_.setSingleShot(true);
  QObject::connect(&pause_, &QTimer::timeout, [this] { Run(); });
  QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
}

void ScriptPlayer::Start() {
  next_ = 0;
  done_ = false;
  // Frames recorded before the start can never answer a wait of this script.
  seen_ = server_.Frames().size();
  Run();
}

// Runs steps in a row until one needs time, then returns to the event loop; a timer calls back to
// go on. The script is finished when no step is left.
void ScriptPlayer::Run() {
  while (next_ < steps_.size()) {
    const HandScript::Step& step = steps_[next_];
    if (step.kind == HandScript::Step::Kind::Send) {
      server_.SendFrame(step.frame);
      ++next_;
      continue;
    }
    if (step.kind == HandScript::Step::Kind::Pause) {
      // The step is passed before the timer starts, so the next Run begins after the pause and
      // does not repeat it.
      ++next_;
      pause_.start(step.ms);
      return;
    }
    if (step.kind == HandScript::Step::Kind::Then) {
      // InsertNext may move the steps in memory, so `step` must not be used after it.
      InsertNext(step.answer(std::nullopt));
      continue;
    }
    // A client frame with a token older than the last one sent answers an earlier frame, so Poll
    // skips it.
    waitToken_ = server_.LastToken();
    waited_.start();
    poll_.start(kPollMs);
    return;
  }
  done_ = true;
  if (finished_) finished_();
}

void ScriptPlayer::Poll() {
  const HandScript::Step& step = steps_[next_];
  const auto& frames = server_.Frames();
  std::optional<ClientFrame> came;
  std::size_t at = seen_;
  // `at` ends one past the match, so later frames stay available to the next wait. On a timeout it
  // ends at the list's end, and all frames so far count as seen.
  for (; at < frames.size() && !came; ++at)
    if (frames[at].frame.command == step.command && !OlderToken(frames[at].frame.token, waitToken_))
      came = frames[at].frame;
  if (!came && waited_.elapsed() < step.ms) return;
  // Stopped before Run, which may start the poll again for another wait.
  poll_.stop();
  seen_ = at;
  // After a timeout the answer gets an empty optional and must choose the steps itself.
  InsertNext(step.answer(came));
  Run();
}

// The current step done, `more` comes before the steps after it.
void ScriptPlayer::InsertNext(const HandScript& more) {
  ++next_;
  steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(next_), more.Steps().begin(),
                more.Steps().end());
}

void WalkScript(const HandScript& script, const std::function<void(const ServerFrame&)>& send,
                const WalkReply& reply) {
  // Steps returned by an answer are walked in full before the next step, the same order
  // ScriptPlayer gives. Pauses are skipped, and without `reply` each wait counts as timed out.
  for (const HandScript::Step& step : script.Steps()) {
    if (step.kind == HandScript::Step::Kind::Send) send(step.frame);
    if (step.kind == HandScript::Step::Kind::Then)
      WalkScript(step.answer(std::nullopt), send, reply);
    if (step.kind != HandScript::Step::Kind::Wait) continue;
    WalkScript(step.answer(reply ? reply(step.command) : std::nullopt), send, reply);
  }
}

std::uint8_t NextSeat(std::uint8_t seat) {
  // Seats are single bits, so the round goes 1, 2, 4, 8 and back to 1.
  return static_cast<std::uint8_t>(seat == 8 ? 1 : seat << 1);
}

namespace {

// The 136 tiles: four of each of 一万..九万, 一筒..九筒, 一条..九条 and the seven honours.
std::vector<std::uint8_t> ShuffledWall(unsigned seed) {
  std::vector<std::uint8_t> wall;
  for (int copy = 0; copy < 4; ++copy) {
    for (std::uint8_t suit : {0x40, 0x80, 0x20})
      for (std::uint8_t rank = 1; rank <= 9; ++rank) wall.push_back(suit | rank);
    for (std::uint8_t rank = 1; rank <= 7; ++rank) wall.push_back(0x10 | rank);
  }
  // A seed repeats its wall within one standard library; std::shuffle may order it differently in
  // another.
  std::shuffle(wall.begin(), wall.end(), std::mt19937(seed));
  return wall;
}

}  // namespace

HandBuilder::HandBuilder(const HandPlan& plan) : plan_(plan), wall_(ShuffledWall(plan.seed)) {}

HandBuilder& HandBuilder::Open() {
  return Then([](HandBuilder& h) {
    h.Out()
        .Send(ContinueDealerFrame(h.plan_.dealer, h.plan_.reconnectId))
        .Send(HandStartFrame(h.plan_.dealer, {3, 4, 2, 5}))
        .Send(WildTileFrame(2, 3, h.Take(), h.Take()))
        .Pause(h.plan_.stepMs);
    std::array<std::uint8_t, kDealt> own{};
    for (std::uint8_t& tile : own) tile = h.DealTile();
    h.own_.assign(own.begin(), own.end());
    // The others' tiles still leave the wall, so Left() counts them as dealt.
    h.next_ += kOthersDealt;
    h.held_.fill(kDealt);
    h.Out().Send(DealFrame(own).Seat(h.plan_.ownSeat)).Pause(h.plan_.stepMs);
    // Twelve tiles and one draw make 13 for each seat; the dealer's extra draw makes 14, so
    // PlayTurn gives another seat that deals no further draw on its first turn.
    std::uint8_t seat = h.plan_.dealer;
    for (int i = 0; i < 4; ++i, seat = NextSeat(seat)) h.Draw(seat);
    h.Draw(h.plan_.dealer);
    h.nextTurn_ = h.plan_.dealer;
  });
}

HandBuilder& HandBuilder::Turn(std::uint8_t seat) {
  return Then([seat](HandBuilder& h) { h.PlayTurn(seat); });
}

HandBuilder& HandBuilder::PlayOut() {
  return Then([](HandBuilder& h) { h.PlayOutFrom(0); });
}

// WaitFor needs a builder owned by a shared_ptr, hence the copy, which also outlives this builder.
// The answers of one script change that copy, so call Script() again for a second run.
HandScript HandBuilder::Script() const { return std::make_shared<HandBuilder>(*this)->Proceed(); }

HandBuilder& HandBuilder::Then(Play play) {
  plays_.push_back(std::move(play));
  return *this;
}

void HandBuilder::Next(Play play) {
  // inserted_ keeps plays added by one play in call order, ahead of those already queued: adding A
  // then B before C gives A, B, C.
  plays_.insert(plays_.begin() + static_cast<std::ptrdiff_t>(inserted_++), std::move(play));
}

HandScript HandBuilder::Proceed() {
  while (!waiting_ && !plays_.empty()) {
    // Taken off the queue before it runs, since the play may insert at the front.
    const Play play = std::move(plays_.front());
    plays_.pop_front();
    inserted_ = 0;
    play(*this);
  }
  // Hands over the steps gathered so far and starts an empty script for those that follow the next
  // answer.
  return std::exchange(script_, HandScript());
}

HandScript& HandBuilder::Out() {
  // What comes after a wait depends on its answer, so those steps belong in the script the answer
  // returns.
  if (waiting_) throw std::logic_error("a play adds no step after its wait");
  return script_;
}

void HandBuilder::WaitFor(std::uint16_t command, Taken taken) {
  Out().Wait(command, plan_.answerMs,
             [self = shared_from_this(), taken](const std::optional<ClientFrame>& came) {
               // Cleared before `taken` runs, because Out() throws while it is set. `taken` may
               // add steps, queue plays or wait again.
               self->waiting_ = false;
               self->inserted_ = 0;
               taken(*self, came);
               return self->Proceed();
             });
  waiting_ = true;
}

void HandBuilder::PlayTurn(std::uint8_t seat) {
  nextTurn_ = NextSeat(seat);
  if (seat == plan_.ownSeat) {
    PlayOwnKongTurn(0);
    return;
  }
  // A hand ready to draw holds 13, 10, 7, 4 or 1 tiles, all 1 modulo 3; with 14 the seat has drawn
  // already.
  if (Held(seat) % 3 == 1) Draw(seat);
  Discard(seat);
}

// Each turn takes at most a draw and a discard; the wall keeps what the showdown needs.
void HandBuilder::PlayOutFrom(int turn) {
  // The showdown needs 41 tiles and a turn up to 2, so with 42 left the next seat wins at once.
  if (turn >= plan_.turns || Left() < kShowdownTiles + 2) {
    Win(nextTurn_);
    return;
  }
  // Both are queued, not called: PlayTurn may wait for the client, and the next round must not
  // start before the answer. nextTurn_ is read only when the play runs.
  Next([](HandBuilder& h) { h.PlayTurn(h.nextTurn_); });
  Next([turn](HandBuilder& h) { h.PlayOutFrom(turn + 1); });
}

std::uint8_t HandBuilder::Take() { return wall_.at(next_++); }

std::size_t HandBuilder::Left() const { return wall_.size() - next_; }

// The seat bit gives the index: seat 4 is entry 2.
std::size_t& HandBuilder::Held(std::uint8_t seat) { return held_.at(std::countr_zero(seat)); }

void HandBuilder::Draw(std::uint8_t seat) { DrawTile(seat, Take()); }

void HandBuilder::DrawTile(std::uint8_t seat, std::uint8_t tile) {
  ++Held(seat);
  if (seat == plan_.ownSeat) {
    drawn_ = tile;
    own_.push_back(tile);
  }
  // Another seat's drawn tile is sent as 0, so the client learns only that it drew.
  Out().Send(DrawFrame(seat, seat == plan_.ownSeat ? tile : 0)).Pause(plan_.stepMs);
}

void HandBuilder::Discard(std::uint8_t seat) {
  if (seat == plan_.ownSeat) {
    OwnDiscard(true);
    return;
  }
  --Held(seat);
  // Other seats have only a tile count here, so their discard comes from the wall.
  Out().Send(DiscardFrame(seat, Take())).Pause(plan_.stepMs);
}

// After a pass on the own turn the offer stands: only the discard is waited for.
void HandBuilder::OwnDiscard(bool offer) {
  if (offer) Out().Send(OfferFrame(plan_.ownSeat, plan_.ownOffer, kOfferSeconds));
  WaitFor(kDiscardCommand, [](HandBuilder& h, const std::optional<ClientFrame>& sent) {
    // A timeout passes 0, a tile ShuffledWall never makes, which leads to the fallback.
    h.AnnounceOwnDiscard(static_cast<std::uint8_t>(sent ? sent->words[3] & 0xFF : 0));
  });
}

// The tile the client sent when the own hand holds it (a kept one is then no longer kept: the
// meld it was kept for is not offered), else the fallback.
void HandBuilder::AnnounceOwnDiscard(std::uint8_t sent) {
  const bool held = std::find(own_.begin(), own_.end(), sent) != own_.end();
  // Worked out before the tile leaves own_, as the check below asks about the hand before the
  // discard.
  const std::vector<std::uint8_t> spares = OwnSpares();
  const std::uint8_t tile = held ? sent : OwnFallback(spares);
  own_.erase(std::find(own_.begin(), own_.end(), tile));
  if (std::find(spares.begin(), spares.end(), tile) == spares.end())
    ownKept_.erase(std::find(ownKept_.begin(), ownKept_.end(), tile));
  --Held(plan_.ownSeat);
  Announce(DiscardFrame(plan_.ownSeat, tile));
}

void HandBuilder::Win(std::uint8_t winner) {
  Draw(winner);
  Out().Send(OperateFrame(winner, kWin)).Pause(plan_.stepMs);
  ShowDown();
}

void HandBuilder::ShowDown() {
  // Starts after the own seat and stops on reaching it, so only the other three hands are
  // revealed.
  for (std::uint8_t seat = NextSeat(plan_.ownSeat); seat != plan_.ownSeat; seat = NextSeat(seat))
    for (std::size_t shown = 0; shown < Held(seat); shown += kShownPerFrame) {
      std::array<std::uint8_t, kShownPerFrame> four{};
      // The tiles come from the wall, up to the seat's count: 13 tiles make frames of 4, 4, 4 and
      // 1, the last filled up with zeros.
      for (std::size_t i = 0; i < four.size() && shown + i < Held(seat); ++i) four[i] = Take();
      Out().Send(ShowHandFrame(seat, four));
    }
}

HandScript PlayedHand(const HandPlan& plan) { return HandBuilder(plan).Open().PlayOut().Script(); }

}  // namespace testkit
