// Writes the seeds of the frames target into the folder named on the command line: each file the
// frames the server sends the own seat (seat code 4, account "morvast01"), one after another.
// Whole sessions at the demo table and hand scripts walked by a client that claims and discards,
// and short runs of the test kit's frame builders for what a hand seldom brings: the commands
// between hands, the restore, the settlement with frames held behind it, the replies and coins;
// and links lost in the middle of a settlement, closed and cut mid-frame, each followed by the
// reconnect reply and what the new link sends. The target answers a call to continue with Ready
// before every input (the Ready button, or the ready countdown when bit 0 of the first byte is
// set); the real-play seeds go on from there as the server does, with the hand it deals and links
// lost in it, in its settlement and after its call to continue, each seed on both roads of Ready.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "fuzz/link/records.h"
#include "testkit/server/chat_frames.h"
#include "testkit/server/commands.h"
#include "testkit/server/continue_frames.h"
#include "testkit/server/dealer_raise_frames.h"
#include "testkit/server/frame.h"
#include "testkit/server/hand_script.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/operation_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/restore_frames.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/settlement_frames.h"
#include "testkit/server/walked_client.h"
#include "testkit/table/table_rules.h"
#include "tools/demo/demo_seating.h"
#include "tools/demo/demo_session.h"

namespace {

using testkit::ServerFrame;
using Frames = std::vector<ServerFrame>;

constexpr std::uint8_t kOwnSeat = 4;
constexpr std::uint8_t kLeftSeat = 2;
constexpr std::uint8_t kOppositeSeat = 1;
constexpr std::uint8_t kRightSeat = 8;
constexpr std::array<std::uint8_t, 4> kSeats{kOwnSeat, kLeftSeat, kOppositeSeat, kRightSeat};
const QByteArray kAccount = "morvast01";

constexpr std::uint8_t kWideBaseRoom = 2;

// The frames of a script as a client that claims every meld offered and discards its lowest
// tile sees them.
Frames Walked(const testkit::HandScript& script) {
  Frames frames;
  testkit::WalkedClient(kOwnSeat, true, true).Walk(script, [&](const ServerFrame& frame) {
    frames.push_back(frame);
  });
  return frames;
}

Frames operator+(Frames first, const Frames& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// LoginOk (byte 15 1): the room flags in byte 8, the timeouts before the boss key in byte 9, the
// turn time in byte 11 (units of 2 s), a page address from byte 16.
ServerFrame LoginReply(std::uint8_t kind, std::uint8_t roomFlags = 0) {
  return ServerFrame(testkit::kLoginCommand)
      .Word(3, kind)
      .Byte(8, roomFlags)
      .Byte(9, 2)
      .Byte(11, 4)
      .Bytes(16, "http://table.example/page");
}

ServerFrame ReconnectReply(std::uint8_t result) {
  return ServerFrame(testkit::kReconnectReplyCommand).Word(3, result);
}

// A coin change: the sign in byte 16, the amount little-endian at 17, the account at 25.
ServerFrame Coins(std::uint16_t command, bool negative, std::uint64_t amount,
                  const QByteArray& account) {
  return ServerFrame(command).Byte(16, negative ? 1 : 0).Uint64LE(17, amount).Bytes(25, account);
}

// A player left: the account at 16, byte 11 1 for the short ready countdown.
ServerFrame UserLeave(std::uint8_t seat, const QByteArray& account) {
  return ServerFrame(testkit::kUserLeaveCommand).Seat(seat).Byte(11, 1).Bytes(16, account);
}

Frames Seating(bool localModel = false) {
  const std::vector<ServerFrame> frames = demo::SeatingFrames(kAccount, localModel);
  return {frames.begin(), frames.end()};
}

Frames DemoSession(std::uint64_t seed, int hands, bool localModel) {
  return Walked(demo::SessionScript(
      kAccount, {.seed = seed, .hands = hands, .localModel = localModel, .readyWaitSeconds = 1}));
}

Frames Hand(const testkit::HandPlan& plan) { return Walked(testkit::PlayedHand(plan)); }

Frames SettleAll() {
  Frames frames;
  for (const std::uint8_t seat : kSeats) {
    frames.push_back(testkit::SettleFrame(
        {.seat = seat, .amount = seat == kRightSeat ? 300 : -100, .capped = seat == kLeftSeat}));
  }
  return frames;
}

Frames ScoreAll(bool zhaHu = false) {
  Frames frames;
  for (const std::uint8_t seat : kSeats) {
    testkit::ScoreLine line{.seat = seat,
                            .zhaHu = zhaHu && seat == kLeftSeat,
                            .scoreMagnitude = seat == kRightSeat ? 300u : 100u,
                            .scoreNegative = seat != kRightSeat,
                            .level = "\xB8\xDF\xCA\xD6",
                            .kongFlags = {1, 0, 2, 0},
                            .huAmount = 8,
                            .secondAmount = 2,
                            .baseScore = 100,
                            .huTerms = {1, 2, 0, 4},
                            .winText = "\xD7\xD4\xC3\xFE"};
    for (std::uint8_t item = 0; item < 16; ++item) line.items[item] = {item, item};
    line.items[0] = {14, 1};
    frames.push_back(testkit::ScoreSheetFrame(line));
  }
  return frames;
}

// A hand's end: the settlement, a late call to continue and a leaver held behind it, the plug-in's
// results announced before the last score frame hands the hand over.
Frames HeldBehindSettlement() {
  const Frames settle = SettleAll();
  const Frames scores = ScoreAll();
  return Frames{settle.front(), testkit::ContinueAskFrame(0), UserLeave(kOppositeSeat, "robot01")} +
         Frames(settle.begin() + 1, settle.end()) + Frames(scores.begin(), scores.end() - 1) +
         Frames{ServerFrame(testkit::kPropScoreCommand), scores.back()};
}

Frames Restore() {
  Frames frames{testkit::RestoreHeadFrame(kLeftSeat, 0x45, 0x23)};
  const std::vector<std::uint8_t> concealed{0x41, 0x42, 0x43, 0x81, 0x81, 0x81, 0x25,
                                            0x26, 0x27, 0x11, 0x11, 0x13, 0x14};
  for (const std::uint8_t seat : kSeats) {
    const bool own = seat == kOwnSeat;
    frames.push_back(testkit::RestoreSeatFrame(
        {.seat = seat,
         .discards = 3,
         .headCount = 20,
         .tailValue = 133,
         .laidOut = own ? std::vector<std::uint8_t>{0x82, 0x82, 0x82} : std::vector<std::uint8_t>{},
         .concealed = own ? std::vector<std::uint8_t>(concealed.begin(), concealed.begin() + 10)
                          : concealed}));
  }
  frames.push_back(testkit::RestoreSeatFrame(
      {.seat = kRightSeat, .headCount = 3},
      {{testkit::kConcealedTag, 0x41}, {testkit::kLaidOutTag, 0x99}, {0x0F, 0x12}}));
  return frames;
}

Frames Chats() {
  Frames frames;
  for (int code = 1; code <= testkit::kQuickPhrases; ++code) {
    frames.push_back(testkit::ChatPhraseFrame(kSeats[static_cast<std::size_t>(code % 4)], "robot",
                                              code, code % 3));
  }
  const ServerFrame typed = ServerFrame(testkit::kChatCommand).Bytes(16, "hello table");
  frames.push_back(typed);
  frames.push_back(ServerFrame(typed).Seat(kLeftSeat));
  frames.push_back(ServerFrame(typed).Seat(kLeftSeat).Word(1, kOwnSeat));
  frames.push_back(ServerFrame(testkit::kChatCommand).Seat(kRightSeat).Word(0, 2).Word(3, 3));
  frames.push_back(ServerFrame(typed).Seat(kRightSeat).Byte(236, 0x01).Byte(237, 0x10));
  return frames;
}

Frames BetweenHands() {
  return {testkit::ContinueAskFrame(1, 0, 3),
          testkit::ContinueAskFrame(0, 1),
          testkit::ContinueUserLeftFrame(kOwnSeat | kLeftSeat),
          testkit::ContinueNoCoinsFrame(kOwnSeat | kRightSeat, kOppositeSeat),
          testkit::ContinueNoCoinsFrame(kLeftSeat, kOwnSeat),
          testkit::ReadyMarkFrame("robot03"),
          testkit::ReadyMarkFrame(kAccount, 0),
          UserLeave(kLeftSeat, "robot02"),
          testkit::ContinueUserLeftFrame(kOwnSeat)};
}

Frames DealerRaise() {
  return {testkit::ContinueDealerFrame(kOwnSeat, 0x01020304),
          testkit::ZuoZhuangAskFrame(kOwnSeat),
          testkit::ZuoZhuangDoneFrame(kOwnSeat, true),
          testkit::LaZhuangAskFrame(kOwnSeat),
          testkit::LaZhuangDoneFrame(kLeftSeat, true),
          testkit::LaZhuangDoneFrame(kRightSeat, false),
          testkit::DealerRaiseFrame(kOwnSeat, testkit::kLaZhuangDone),
          testkit::HandStartFrame(kOwnSeat, {3, 4, 5, 6}, 1),
          testkit::WildTileFrame(2, 5, 0x45, 0x44)};
}

// A hand opened with the own seat offered every claim, then the announced melds and a win.
Frames Operations() {
  Frames frames = Hand({.ownSeat = kOwnSeat, .dealer = kLeftSeat, .seed = 7, .turns = 2});
  frames.resize(frames.size() > 40 ? 40 : frames.size());
  for (const std::uint8_t mask : {4 | 8 | 1, 16 | 128 | 1, 32 | 64, 255}) {
    frames.push_back(testkit::DiscardFrame(kLeftSeat, 0x43));
    frames.push_back(testkit::OfferFrame(kOwnSeat, mask, 1));
  }
  frames.push_back(testkit::ChiFrame(kOwnSeat, 0x41, 0x42, 0x43));
  frames.push_back(testkit::PengFrame(kRightSeat, 0x11));
  for (const std::uint8_t kong :
       {testkit::kExposedKong, testkit::kConcealedKong, testkit::kAddedKong})
    frames.push_back(testkit::KongFrame(kOppositeSeat, kong, 0x12));
  frames.push_back(testkit::DiscardFrame(kRightSeat, 0x29, true));
  frames.push_back(testkit::WinFrame(kLeftSeat, {1, 0, 2, 0}));
  return frames;
}

Frames RepliesAndCoins() {
  return {LoginReply(1, kWideBaseRoom),
          ReconnectReply(1),
          Coins(testkit::kMyCoinsCommand, false, 500, kAccount),
          Coins(testkit::kMyCoinsCommand, true, 900, kAccount),
          Coins(testkit::kUserCoinsCommand, false, 70, "robot03"),
          ServerFrame(testkit::kPropCommand).Seat(kLeftSeat),
          ServerFrame(24),
          ServerFrame(200).Word(0, 7)};
}

// Players leaving in the middle of a hand: the plug-in starts over.
Frames Leaving() {
  Frames hand = Hand({.ownSeat = kOwnSeat, .dealer = kOwnSeat, .seed = 9});
  hand.resize(hand.size() > 30 ? 30 : hand.size());
  return hand + Frames{UserLeave(kLeftSeat, "robot02"), UserLeave(kOppositeSeat, "robot01")};
}

QByteArray Encoded(const Frames& frames) {
  QByteArray bytes;
  for (const ServerFrame& frame : frames) bytes += frame.Encode();
  return bytes;
}

// The next hand as the server starts it: the continue with the dealer, the hand start, the wild
// tile, the deal.
Frames NextHand() {
  return {
      testkit::ContinueDealerFrame(kOwnSeat, 0x01020304),
      testkit::HandStartFrame(kOwnSeat, {3, 4, 5, 6}, 1), testkit::WildTileFrame(2, 5, 0x45, 0x44),
      testkit::DealFrame({0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x42, 0x43})};
}

// The restore's header and its four seats, then the own draw.
Frames RestoreAndDraw() {
  const Frames restore = Restore();
  return Frames(restore.begin(), restore.begin() + 5) + Frames{testkit::DrawFrame(kOwnSeat, 0x44)};
}

// The link lost after two of the settlement's coin frames (`cut` bytes of the third arrived), then
// the new link's reply and the next hand.
QByteArray SettlementLost(qsizetype cut) {
  const Frames settle = SettleAll();
  QByteArray bytes = Encoded(Seating() + Frames(settle.begin(), settle.begin() + 2)) +
                     morvast::fuzz::LinkLossRecord(cut);
  if (cut > 0) bytes += settle[2].Encode();
  return bytes + Encoded(Frames{ReconnectReply(1)} + NextHand());
}

// A call to continue held behind the settlement's first frame, the link lost (`cut` bytes of the
// second arrived), then the new link's reply, the restore and a draw.
QByteArray HeldCallLost(qsizetype cut) {
  const Frames settle = SettleAll();
  QByteArray bytes = Encoded(Seating() + Frames{settle[0], testkit::ContinueAskFrame(0)}) +
                     morvast::fuzz::LinkLossRecord(cut);
  if (cut > 0) bytes += settle[1].Encode();
  return bytes + Encoded(Frames{ReconnectReply(1)} + RestoreAndDraw());
}

// Real play after the target's call to continue and Ready: the hand the server deals then (the
// dealer, the hand start, the wild tile, the deal, the turns to a win and the showdown).
Frames RealHand() {
  return Hand({.ownSeat = kOwnSeat, .dealer = kLeftSeat, .seed = 13, .turns = 12});
}

// The hand, its settlement (four 9 frames, four 17 frames) and the call to continue for the next.
Frames RealHandToTheCall() {
  return RealHand() + SettleAll() + ScoreAll() +
         Frames{testkit::ContinueAskFrame(testkit::kRoundGoesOn)};
}

// The target answers its call to continue by the ready countdown when bit 0 of the first byte is
// set (a byte the reader passes over), else by the Ready button.
QByteArray ReadyRoad(QByteArray bytes, bool byCountdown) {
  if (byCountdown && !bytes.isEmpty()) bytes[0] = static_cast<char>(bytes[0] | 1);
  return bytes;
}

// Real play: the lost link's frames, the link lost once `cut` bytes of `cutFrame` arrived (0: at
// the frame boundary), then the new link's successful reconnect reply and `resumed`.
QByteArray RealPlayLost(const Frames& lost, qsizetype cut, const ServerFrame& cutFrame,
                        const Frames& resumed, bool byCountdown) {
  QByteArray bytes = Encoded(lost) + morvast::fuzz::LinkLossRecord(cut);
  if (cut > 0) bytes += cutFrame.Encode();
  return ReadyRoad(bytes + Encoded(Frames{ReconnectReply(1)} + resumed), byCountdown);
}

// The first `count` frames of `frames`.
Frames FirstOf(const Frames& frames, std::size_t count) {
  return Frames(frames.begin(),
                frames.begin() + static_cast<std::ptrdiff_t>(std::min(count, frames.size())));
}

// The call to continue after the hand, then the table's chat while the ready countdown runs (the
// target's time passes with the frames: each chat line a few runs of the tick), the link lost as
// the countdown runs out: its ContinueReady is queued for the lost link (`queuedFirst`) or just
// after the link went, and must not leave on the new one. Then the reply and the next hand; with
// `chatFirst` a chat line comes on the new link before the reply, the tick's runs of the time the
// reply takes, in which the send job must not send the queued frame either.
QByteArray LostAsTheReadyCountdownRunsOut(bool queuedFirst, bool chatFirst, bool byCountdown) {
  Frames frames = RealHandToTheCall();
  const ServerFrame chat = ServerFrame(testkit::kChatCommand).Seat(kLeftSeat).Bytes(16, "hello");
  frames.insert(frames.end(), queuedFirst ? 69 : 68, chat);
  QByteArray bytes = Encoded(frames) + morvast::fuzz::LinkLossRecord(0);
  if (chatFirst) bytes += chat.Encode();
  return ReadyRoad(bytes + Encoded(Frames{ReconnectReply(1)} + NextHand()), byCountdown);
}

// Links lost in real play, each on both roads of Ready (the button with the link closed at a frame
// boundary, the countdown with the link cut mid-frame; the two losses at the hand's ready countdown
// closed on both, the reply first or after a chat line).
void WriteRealPlayLosses(const std::function<void(const char*, const QByteArray&)>& write) {
  const Frames hand = RealHand();
  const Frames settle = SettleAll();
  const std::size_t midHand = hand.size() / 2;
  const Frames toTheCall = RealHandToTheCall();
  const ServerFrame nextDealer = NextHand().front();
  for (const bool byCountdown : {false, true}) {
    const qsizetype cut = byCountdown ? 150 : 0;
    const auto name = [&](const char* what) {
      return QByteArray("real_play_") + what + (byCountdown ? "_countdown_cut" : "_button_closed");
    };
    write(name("hand").constData(), ReadyRoad(Encoded(toTheCall), byCountdown));
    write(name("lost_mid_hand_restore").constData(),
          RealPlayLost(FirstOf(hand, midHand), cut, hand[midHand], RestoreAndDraw(), byCountdown));
    write(name("lost_after_1_coin_next_hand").constData(),
          RealPlayLost(RealHand() + FirstOf(settle, 1), cut, settle[1], NextHand(), byCountdown));
    write(name("lost_after_3_coins_next_hand").constData(),
          RealPlayLost(RealHand() + FirstOf(settle, 3), cut, settle[3], NextHand(), byCountdown));
    write(name("lost_after_3_coins_restore").constData(),
          RealPlayLost(RealHand() + FirstOf(settle, 3), cut, settle[3], RestoreAndDraw(),
                       byCountdown));
    write(name("lost_after_the_call_next_hand").constData(),
          RealPlayLost(toTheCall, cut, nextDealer, NextHand(), byCountdown));
    write(name("lost_after_the_call_restore").constData(),
          RealPlayLost(toTheCall, cut, nextDealer, RestoreAndDraw(), byCountdown));
    // Closed at a frame boundary on both roads: the loss's place is the point; the reply first
    // with the button, a chat line before it with the countdown.
    const QByteArray road = byCountdown ? "_countdown_chat_first" : "_button_reply_first";
    write(("real_play_lost_as_the_ready_countdown_queues" + road).constData(),
          LostAsTheReadyCountdownRunsOut(false, byCountdown, byCountdown));
    write(("real_play_lost_after_the_ready_countdown_queued" + road).constData(),
          LostAsTheReadyCountdownRunsOut(true, byCountdown, byCountdown));
  }
}

void Write(const QString& folder, const char* name, const QByteArray& bytes) {
  QFile file(folder + '/' + name);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "frames_seeds: cannot write %s\n", name);
    std::exit(1);
  }
}

void Write(const QString& folder, const char* name, const Frames& frames) {
  Write(folder, name, Encoded(frames));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frames_seeds <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const testkit::HandPlan ownDeal{.ownSeat = kOwnSeat, .dealer = kOwnSeat, .seed = 3};
  Write(folder, "demo_session_1", DemoSession(1, 2, false));
  Write(folder, "demo_session_2", DemoSession(2, 2, false));
  Write(folder, "demo_session_local_model", DemoSession(3, 1, true));
  Write(folder, "hand_script_own_deal", Seating() + Hand(ownDeal));
  Write(folder, "hand_script_right_deals",
        Seating() + Hand({.ownSeat = kOwnSeat, .dealer = kRightSeat, .seed = 11, .turns = 30}));
  Write(folder, "hand_script_work_out_turn",
        Seating(true) + Hand({.ownSeat = kOwnSeat,
                              .dealer = kOwnSeat,
                              .seed = 5,
                              .ownOffer = testkit::kWorkOutTheTurn}));
  Write(folder, "hand_script_own_melds", Seating() + Walked(testkit::OwnMeldsHand(ownDeal)));
  Write(folder, "hand_script_other_melds", Seating() + Walked(testkit::OtherMeldsHand(ownDeal)));
  Write(folder, "seating", Seating());
  Write(folder, "chat", Seating() + Chats());
  Write(folder, "between_hands", Seating() + BetweenHands());
  Write(folder, "dealer_raise", Seating() + DealerRaise());
  Write(folder, "restore", Seating() + Restore());
  Write(folder, "settlement", Seating() + SettleAll() + ScoreAll(true));
  Write(folder, "held_behind_settlement", Seating() + HeldBehindSettlement());
  Write(folder, "operations", Seating() + Operations());
  Write(folder, "replies_and_coins", Seating() + RepliesAndCoins());
  Write(folder, "game_over",
        Seating() + Frames{ServerFrame(testkit::kGameOverCommand).Bytes(16, "bye")});
  Write(folder, "game_over_untitled", Seating() + Frames{ServerFrame(testkit::kGameOverCommand)});
  Write(folder, "leaving", Seating() + Leaving());
  Write(folder, "leaving_before_a_hand", Seating() + Frames{UserLeave(kRightSeat, "robot03")});
  Write(folder, "own_leave", Seating() + Frames{UserLeave(kOwnSeat, kAccount)});
  Write(folder, "login_refused", Frames{LoginReply(2)});
  Write(folder, "reconnect_failed", Frames{ReconnectReply(0)});
  Write(folder, "settlement_link_closed", SettlementLost(0));
  Write(folder, "settlement_link_cut", SettlementLost(100));
  Write(folder, "held_call_link_closed", HeldCallLost(0));
  Write(folder, "held_call_link_cut", HeldCallLost(261));
  WriteRealPlayLosses(
      [&](const char* name, const QByteArray& bytes) { Write(folder, name, bytes); });
  return 0;
}
