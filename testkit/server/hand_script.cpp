#include "testkit/server/hand_script.h"

#include <algorithm>
#include <array>
#include <bit>
#include <random>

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

HandScript& HandScript::Append(const HandScript& other) {
  steps_.insert(steps_.end(), other.steps_.begin(), other.steps_.end());
  return *this;
}

ScriptPlayer::ScriptPlayer(FakeServer& server, HandScript script, std::function<void()> finished)
    : server_(server), script_(std::move(script)), finished_(std::move(finished)) {
  pause_.setSingleShot(true);
  QObject::connect(&pause_, &QTimer::timeout, [this] { Run(); });
  QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
}

void ScriptPlayer::Start() {
  next_ = 0;
  done_ = false;
  Run();
}

void ScriptPlayer::Run() {
  const auto& steps = script_.Steps();
  while (next_ < steps.size()) {
    const HandScript::Step& step = steps[next_];
    if (step.kind == HandScript::Step::Kind::Send) {
      server_.SendFrame(step.frame);
      ++next_;
      continue;
    }
    if (step.kind == HandScript::Step::Kind::Pause) {
      ++next_;
      pause_.start(step.ms);
      return;
    }
    waitFrom_ = server_.Frames().size();
    waited_.start();
    poll_.start(kPollMs);
    return;
  }
  done_ = true;
  if (finished_) finished_();
}

void ScriptPlayer::Poll() {
  const HandScript::Step& step = script_.Steps()[next_];
  const auto& frames = server_.Frames();
  std::optional<ClientFrame> came;
  for (std::size_t i = waitFrom_; i < frames.size() && !came; ++i)
    if (frames[i].frame.command == step.command) came = frames[i].frame;
  if (!came && waited_.elapsed() < step.ms) return;
  poll_.stop();
  ++next_;
  for (const ServerFrame& frame : step.answer(came)) server_.SendFrame(frame);
  Run();
}

void WalkScript(const HandScript& script, const std::function<void(const ServerFrame&)>& send) {
  for (const HandScript::Step& step : script.Steps()) {
    if (step.kind == HandScript::Step::Kind::Send) send(step.frame);
    if (step.kind != HandScript::Step::Kind::Wait) continue;
    for (const ServerFrame& frame : step.answer(std::nullopt)) send(frame);
  }
}

std::uint8_t NextSeat(std::uint8_t seat) {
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
  std::shuffle(wall.begin(), wall.end(), std::mt19937(seed));
  return wall;
}

}  // namespace

HandBuilder::HandBuilder(const HandPlan& plan) : plan_(plan), wall_(ShuffledWall(plan.seed)) {}

HandBuilder& HandBuilder::Open() {
  script_.Send(ContinueDealerFrame(plan_.dealer))
      .Send(HandStartFrame(plan_.dealer, {3, 4, 2, 5}))
      .Send(WildTileFrame(2, 3, Take(), Take()))
      .Pause(plan_.stepMs);
  std::array<std::uint8_t, kDealt> own{};
  for (std::uint8_t& tile : own) tile = DealTile();
  own_.assign(own.begin(), own.end());
  next_ += kOthersDealt;
  held_.fill(kDealt);
  script_.Send(DealFrame(own).Seat(plan_.ownSeat)).Pause(plan_.stepMs);
  std::uint8_t seat = plan_.dealer;
  for (int i = 0; i < 4; ++i, seat = NextSeat(seat)) Draw(seat);
  Draw(plan_.dealer);
  nextTurn_ = plan_.dealer;
  return *this;
}

HandBuilder& HandBuilder::Turn(std::uint8_t seat) {
  if (Held(seat) % 3 == 1) Draw(seat);
  Discard(seat);
  nextTurn_ = NextSeat(seat);
  return *this;
}

HandBuilder& HandBuilder::PlayOut() {
  // Each turn takes at most a draw and a discard; the wall keeps what the showdown needs.
  for (int turn = 0; turn < plan_.turns && Left() >= kShowdownTiles + 2; ++turn) Turn(nextTurn_);
  Win(nextTurn_);
  return *this;
}

std::uint8_t HandBuilder::Take() { return wall_.at(next_++); }

std::size_t HandBuilder::Left() const { return wall_.size() - next_; }

std::size_t& HandBuilder::Held(std::uint8_t seat) { return held_.at(std::countr_zero(seat)); }

void HandBuilder::Draw(std::uint8_t seat) { DrawTile(seat, Take()); }

void HandBuilder::DrawTile(std::uint8_t seat, std::uint8_t tile) {
  ++Held(seat);
  if (seat == plan_.ownSeat) {
    drawn_ = tile;
    own_.push_back(tile);
  }
  script_.Send(DrawFrame(seat, seat == plan_.ownSeat ? tile : 0)).Pause(plan_.stepMs);
}

void HandBuilder::Discard(std::uint8_t seat) {
  --Held(seat);
  if (seat != plan_.ownSeat) {
    script_.Send(DiscardFrame(seat, Take())).Pause(plan_.stepMs);
    return;
  }
  const std::uint8_t own = plan_.ownSeat;
  const std::vector<std::uint8_t> spares = OwnSpares();
  const std::uint8_t fallback = OwnFallback(spares);
  own_.erase(std::find(own_.begin(), own_.end(), fallback));
  script_.Send(OfferFrame(own, plan_.ownOffer, kOfferSeconds))
      .Wait(kDiscardCommand, plan_.answerMs,
            [own, spares, fallback](const std::optional<ClientFrame>& sent) {
              const auto tile = static_cast<std::uint8_t>(sent ? sent->words[3] & 0xFF : 0);
              const bool spared = std::find(spares.begin(), spares.end(), tile) != spares.end();
              return std::vector<ServerFrame>{DiscardFrame(own, spared ? tile : fallback)};
            })
      .Pause(plan_.stepMs);
}

void HandBuilder::Win(std::uint8_t winner) {
  Draw(winner);
  script_.Send(OperateFrame(winner, kWin)).Pause(plan_.stepMs);
  ShowDown();
}

void HandBuilder::ShowDown() {
  for (std::uint8_t seat = NextSeat(plan_.ownSeat); seat != plan_.ownSeat; seat = NextSeat(seat))
    for (std::size_t shown = 0; shown < Held(seat); shown += kShownPerFrame) {
      std::array<std::uint8_t, kShownPerFrame> four{};
      for (std::size_t i = 0; i < four.size() && shown + i < Held(seat); ++i) four[i] = Take();
      script_.Send(ShowHandFrame(seat, four));
    }
}

HandScript PlayedHand(const HandPlan& plan) { return HandBuilder(plan).Open().PlayOut().Script(); }

}  // namespace testkit
