// Server frames at a seated table after login, on a live link, as real play opens a hand: the
// server's call to continue (16, kind 0) answered by Ready, by the Ready button's click, or when
// bit 0 of the input's first byte (a byte the reader passes over) is set by the ready countdown
// run out; either way the table is reset once for the coming hand (tableCleared -1), Ready is
// latched and the ContinueReady has left. Then the input cut into 272-byte
// records (fuzz/link/records.h), each a frame arriving as the socket hands bytes over and read by
// the receive job, with the main tick's runs after it; a trailing partial frame arrives as bytes
// and waits in the ring, as an unfinished frame does. The prop plug-in runs, so a frame of any
// number has a road: its handler, a read step, the plug-in, the hold behind a running settlement.
// A link event loses the link, at a frame boundary or after part of the next frame, through the
// client's socket (fuzz/link/live_link.h); the link watch, the reconnect form's attempt and the
// login job's reconnect frame follow, and the records after it are the new link's (its reply to
// the reconnect among them, or not). A link event while no link is up (the table left, the
// reconnect given up) is passed over, and so is the frame it would cut. After the last record the
// tick runs on long enough for the countdowns and the settlement's timed phases. The program's
// end is the input's end.
// Once a lost link was followed by a new one and its successful reconnect reply, and the new
// link's frames are read: nothing is held and no settlement runs, unless the new link sent one of
// a settlement's frames itself.
// When a successful reconnect reply comes while the loss is pending: the new link has carried
// nothing from the client but its reconnect frames (28) so far; and once the reply is read (the
// only frame waiting, nothing held) the lost link has ended: nothing is queued to be sent, no prop
// frame is held for the next hand, no frame is held, the settlement's frame count is 0, Ready is
// latched and the table is released for the next hand start's reset (tableCleared 0).
// After each input the table is left, the module state set back to the process's start and the
// table set up anew for the next input: the state dump, the bytes waiting in the rings, the held
// frames and the lost link's pending end must be those the first input started from.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "extras/props/prop_start.h"
#include "fuzz/files/program_folder.h"
#include "fuzz/link/live_link.h"
#include "fuzz/link/records.h"
#include "fuzz/support/check.h"
#include "fuzz/support/fuzz_application.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "ground/sound.h"
#include "ground/state_dump.h"
#include "platform/ui/form.h"
#include "platform/vbtime/clock.h"
#include "platform/vbtime/event_entry.h"
#include "play/model/hand_model.h"
#include "play/sheets/hand_end.h"
#include "play/sheets/hand_record.h"
#include "play/toolbar/toolbar.h"
#include "protocol/login_replies.h"
#include "protocol/receive/hold.h"
#include "shell/command_line.h"
#include "shell/leave_table.h"
#include "shell/main_tick.h"
#include "shell/reconnect.h"
#include "table/between_hands.h"
#include "table/dice.h"
#include "table/restore_state.h"
#include "table/seat_records.h"
#include "table/seat_voices.h"
#include "table/wall_cursors.h"
#include "testkit/server/continue_frames.h"
#include "testkit/session/deliver.h"
#include "testkit/session/play_table.h"
#include "testkit/session/session.h"
#include "testkit/table/table_rules.h"
#include "wire/cmd_info.h"
#include "wire/commands.h"
#include "wire/msg_frame.h"
#include "wire/player_records.h"
#include "wire/session_token.h"

namespace {

using morvast::fuzz::LiveLink;
using morvast::testing::EndCodeOf;

// The tick's runs after each frame (the receive job fires every second run) and after the last
// (30 s of 50 ms runs: the answer and ready countdowns and the box countdown run out).
constexpr int kRunsAfterFrame = 2;
constexpr int kRunsAfterInput = 600;
// The ready countdown's 12 s, one step a second (20 runs), and a step to spare.
constexpr int kMostReadyRuns = 20 * 14;
// The toolbar's Ready (继续).
constexpr std::int16_t kReadyButton = 2;
// The handlers' own waits and the plug-in's results bound pass at once.
constexpr double kTimeScale = 1e9;

// Message boxes are answered OK at once (their texts go nowhere).
void AnswerMessageBoxes() { qputenv("MORVAST_MSGBOX_LOG", "/dev/null"); }

// What the set-up leaves: the state dump, the bytes waiting in both rings, the held frames and
// whether a lost link's end is still to come.
QJsonObject StartState() {
  QJsonObject state = morvast::CollectState();
  state["waiting"] = QJsonArray{static_cast<qint64>(morvast::RecvBytesWaiting()),
                                static_cast<qint64>(morvast::SendFramesWaiting()),
                                static_cast<qint64>(morvast::HeldCommandsWaiting())};
  state["linkLossPending"] = morvast::linkLossPending;
  return state;
}

// Writes the paths at which the two values differ.
void WriteDifferences(const QString& path, const QJsonValue& first, const QJsonValue& now) {
  if (first == now) return;
  if (first.isObject() && now.isObject()) {
    const QJsonObject a = first.toObject();
    const QJsonObject b = now.toObject();
    QStringList keys = a.keys() + b.keys();
    keys.removeDuplicates();
    for (const QString& key : keys) WriteDifferences(path + "." + key, a.value(key), b.value(key));
    return;
  }
  if (first.isArray() && now.isArray() && first.toArray().size() == now.toArray().size()) {
    for (qsizetype i = 0; i < first.toArray().size(); ++i) {
      WriteDifferences(QStringLiteral("%1[%2]").arg(path).arg(i), first.toArray().at(i),
                       now.toArray().at(i));
    }
    return;
  }
  std::fprintf(stderr, "%s: %s -> %s\n", qPrintable(path),
               QJsonDocument(QJsonArray{first}).toJson(QJsonDocument::Compact).constData(),
               QJsonDocument(QJsonArray{now}).toJson(QJsonDocument::Compact).constData());
}

// The table set up after an input is the same as the first input was played at.
void CheckCleanStart(const QJsonObject& first) {
  const QJsonObject now = StartState();
  if (now != first) WriteDifferences(QStringLiteral("state"), first, now);
  MORVAST_FUZZ_CHECK(now == first);
}

// A module variable the frames reach. Many are set only by a hand, a restore, a seat's record or
// the tick, and no reset clears them (the client takes them over from the last table it sat at):
// each input starts with the value the process started with.
class StartValue {
 public:
  template <typename T>
  StartValue(T& variable) : restore_([&variable, value = variable] { variable = value; }) {}
  void Restore() const { restore_(); }

 private:
  std::function<void()> restore_;
};

void RestoreStartValues() {
  using namespace morvast;
  static const std::vector<StartValue> values{
      // module Data, but for the command line
      lobbyHwnd, loggedIn, connecting, g_bCanRecon, reconnected, wideBaseScore, timeoutLimit,
      turnSeconds, tablePageUrl, gameAdUrl, readyArmed, propReinitArmed, sessionOver,
      reconnectTries, reconnectCountdown, reconnectId, sendTick, sendPending, recvTick, dataArrived,
      loginTick, loginPending, blinkTick, blinkOn, turnTick, turnCountOn, readyTick, readyCountOn,
      linkTick, linkWatch, speakTick, speakOn, handIdleCount, linkFrameSent, inHand, firstReady,
      playerCount, handStarted, handCount, roundDone, handUnsettled, seatDrawPending, ID_num,
      sessionScore, wealth, isWealthMutiple, zuoZhuangPos, dealState, normalDraw, mayDiscard,
      winnerPos, settleCount, isDiceDouble, wealthText, fengDing, huTerms, zhaHuText, winText,
      scoreSheetDue, hunPai, fanPai, tableGeneration, laZhuangCount, laZhuang, zuoZhuang,
      operZHover, gangRec, gangFlag, drawCount, gangCount, outTile, outSeat, outClaimed,
      ownDiscardShown, chanOut, isChan, huPattern, replySent, operationFlags, gangKind,
      holdCigarette, holdCigaretteRender, heldCigarette, heldCigaretteRender, countDown,
      answerState, timeoutCount, bossHidden, TipShown, zhuangOffer, zhuangOfferTicks, anNiuPressed,
      anNiuHover, outImage, blinkCount, blinkPrevImage, chatBlinkCount, seatSpeakOn, seatSpeakTicks,
      speakIndex, shuffleStep, shuffleText, web1Error, web2Error, chatReady,
      // the seat and player records, the walls and dice, the hand model, the restore
      custom, scoreInfo, players, scoreUser, manVoiceUsed, womanVoiceUsed, dice, fanPaiPos,
      wallHead, wallTail, wallShiftPos, handStartHead, myHand, restorePending, restoreFrames,
      restoreOutNum, restoreHead, restoreTail, restorePos,
      // the sound played last, the session token
      lastSoundPath, sessionToken};
  for (const StartValue& value : values) value.Restore();
  between_hands::StartOverForTests();  // the between-hands flags as the process started
}

// The process's live link, made once.
LiveLink& Link() {
  static LiveLink* link = new LiveLink();  // lives as long as the process
  return *link;
}

// The seated table's own account logged in on the live link, the plug-in running (and kept
// running by the seats' records: the command line's prop switch on).
void SitDown(morvast::testing::Session& session) {
  vbtime::SetTimeScaleForTests(kTimeScale);
  static const bool kept = [] {
    morvast::KeepLoginFrame(morvast::LoginFrame(QStringLiteral("morvast01"), QStringLiteral("-")));
    return true;
  }();
  (void)kept;
  morvast::RestoreLoginFrame();
  morvast::custom(0).Name = QStringLiteral("morvast01");
  morvast::Prop_swicth = 1;
  Link().LogIn();
  morvast::MsgFrame login = morvast::testing::ServerFrame(morvast::CmdLogin);
  login(morvast::ValueLow(3)) = morvast::LoginOk;
  morvast::testing::Deliver(login);
  session.RunPlugin();
}

// The offscreen platform's notes on what it cannot do come with every window shown: only
// critical messages are written.
void KeepQuietButCritical(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The table an input is played at, set up as the first one was: the module variables as the
// process started with them, the seated table, the own account logged in, the plug-in running.
morvast::testing::PlayTable* SeatedTable() {
  static const bool started = [] {
    morvast::fuzz::StartApplication();
    qInstallMessageHandler(KeepQuietButCritical);
    morvast::fuzz::ProgramFolder();  // where the hand record is written
    AnswerMessageBoxes();
    return true;
  }();
  (void)started;
  RestoreStartValues();
  auto* table = new morvast::testing::PlayTable();
  SitDown(table->session);
  return table;
}

// The bytes one arrival hands over: at most what the ring can take now.
void ArriveAsTheSocketDoes(QByteArrayView bytes) {
  while (!bytes.empty() && morvast::ArrivalRoom() > 0) {
    const auto taken = std::min<qsizetype>(bytes.size(), morvast::ArrivalRoom());
    morvast::testing::ArriveBytes(bytes.first(taken).toByteArray());
    bytes = bytes.sliced(taken);
  }
}

// The main tick's runs; the reconnect's whenever the link watch has started it.
void RunTicksOnTheLink(int runs) {
  for (int run = 0; run < runs; ++run) {
    morvast::testing::RunTicks(1);
    Link().Reconnect();
  }
}

// A frame's bytes: into the ring, read, and the tick's runs after them.
void Arrive(QByteArrayView bytes) {
  ArriveAsTheSocketDoes(bytes);
  morvast::testing::RunReceiveJob();
  RunTicksOnTheLink(kRunsAfterFrame);
}

// A whole frame's command and values.
morvast::CmdInfo InfoOf(QByteArrayView bytes) {
  morvast::MsgFrame frame;
  for (qsizetype i = 0; i < bytes.size(); ++i) frame(i) = static_cast<std::uint8_t>(bytes[i]);
  return morvast::DecodeCmdInfo(frame);
}

// A successful reconnect reply (29, value(3) 1) as a whole record.
bool IsResumingReply(QByteArrayView bytes) {
  if (bytes.size() != morvast::fuzz::kRecordBytes) return false;
  const morvast::CmdInfo info = InfoOf(bytes);
  return info.Cmd == morvast::CmdReconnectReply && info.value(3) == 1;
}

// The call to continue that opens play at the table, answered by Ready as a player answers it: the
// Ready button's click, or the ready countdown run out (`byCountdown`); then the tick's runs that
// send the ContinueReady. Either way the table was reset for the coming hand and Ready is latched.
void AnswerTheCallToContinue(bool byCountdown) {
  morvast::testing::Deliver(testkit::ContinueAskFrame(testkit::kRoundGoesOn));
  MORVAST_FUZZ_CHECK(morvast::readyCountOn && !morvast::anNiuPressed(2));
  if (byCountdown) {
    for (int run = 0; morvast::readyCountOn && run < kMostReadyRuns; ++run) RunTicksOnTheLink(1);
  } else {
    vbtime::RunEventHandler("Click", [] { morvast::AnNiu_Click(kReadyButton); });
    vbtime::ThrowIfProgramEnded();
  }
  RunTicksOnTheLink(kRunsAfterFrame);
  MORVAST_FUZZ_CHECK(!morvast::readyCountOn);
  MORVAST_FUZZ_CHECK(morvast::anNiuPressed(2));
  MORVAST_FUZZ_CHECK(morvast::tableCleared == -1);
  MORVAST_FUZZ_CHECK(morvast::SendFramesWaiting() == 0);
  const std::vector<QByteArray> sent = Link().Sent();
  MORVAST_FUZZ_CHECK(!sent.empty());
  const morvast::CmdInfo ready = InfoOf(sent.back());
  MORVAST_FUZZ_CHECK(ready.Cmd == morvast::CmdContinue && ready.value(3) == morvast::ContinueReady);
}

// Before the new link's reply is read the lost link is not over: whatever was queued for it, or
// while it was lost, is of a hand the new link never saw, and none of it may go out. The client
// has sent the reconnect frame alone.
void CheckOnlyTheReconnectSent() {
  for (const QByteArray& frame : Link().Sent()) {
    const std::int16_t command = InfoOf(frame).Cmd;
    if (command != morvast::CmdReconnect)
      std::fprintf(stderr, "before the reconnect reply the new link carried command %d\n", command);
    MORVAST_FUZZ_CHECK(command == morvast::CmdReconnect);
  }
}

// The reply read has ended the lost link (protocol/receive/link_loss.h): nothing of the lost hand
// is left to be sent or dispatched, and the table waits for the next hand start's reset.
void CheckTheLostLinkEnded() {
  using namespace morvast;
  const bool ended = SendFramesWaiting() == 0 && holdCigarette == 0 && holdCigaretteRender == 0 &&
                     HeldCommandsWaiting() == 0 && settleCount == 0 && anNiuPressed(2) &&
                     tableCleared == 0 && !readyCountOn;
  if (!ended) {
    std::fprintf(stderr,
                 "after the reconnect reply: %u frames to send, prop frames held %d/%d, %zu frames "
                 "held, settleCount %d, Ready latched %d, tableCleared %d, readyCountOn %d\n",
                 SendFramesWaiting(), holdCigarette, holdCigaretteRender, HeldCommandsWaiting(),
                 settleCount, anNiuPressed(2) ? 1 : 0, tableCleared, readyCountOn ? 1 : 0);
  }
  MORVAST_FUZZ_CHECK(ended);
}

// The new link's successful reply while the loss is pending: what the new link carried before it,
// then the reply read alone, and what the lost link's end leaves.
void ArriveTheReply(QByteArrayView bytes) {
  CheckOnlyTheReconnectSent();
  const bool alone = morvast::RecvBytesWaiting() == 0 && morvast::HeldCommandsWaiting() == 0;
  ArriveAsTheSocketDoes(bytes);
  morvast::testing::RunReceiveJob();
  if (alone && !morvast::linkLossPending) CheckTheLostLinkEnded();
  RunTicksOnTheLink(kRunsAfterFrame);
}

// What the frames after the last loss carried.
struct NewLink {
  bool lost = false;
  bool resumed = false;  // a successful reconnect reply arrived while the link was up
  bool settles = false;  // a settlement frame (9 or 17) arrived: the new link's own hold
};

void Note(NewLink& link, QByteArrayView bytes) {
  if (!link.lost || bytes.size() != morvast::fuzz::kRecordBytes) return;
  const morvast::CmdInfo info = InfoOf(bytes);
  if (info.Cmd == morvast::CmdSettle || info.Cmd == morvast::CmdScoreSheet) link.settles = true;
  if (info.Cmd == morvast::CmdReconnectReply && info.value(3) == 1 && Link().Up())
    link.resumed = true;
}

// Nothing the lost link left half done holds the new link's frames once they are read.
void CheckNothingHeldAfterTheReconnect(const NewLink& link) {
  if (!link.resumed || link.settles || !morvast::dataArrived || !Link().Up()) return;
  const std::size_t held = morvast::HeldCommandsWaiting();
  if (held != 0 || morvast::settleBusy != 0) {
    std::fprintf(stderr, "after the reconnect: %zu frames held, settleBusy %d, phase %s\n", held,
                 morvast::settleBusy, morvast::hand_end::PhaseName(morvast::hand_end::Current()));
  }
  MORVAST_FUZZ_CHECK(held == 0);
  MORVAST_FUZZ_CHECK(morvast::settleBusy == 0);
}

void Play(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const bool byCountdown = !input.empty() && (input[0] & 1) != 0;
  // The start is the harness's own: it never ends the program.
  MORVAST_FUZZ_CHECK(!EndCodeOf([&] { AnswerTheCallToContinue(byCountdown); }).has_value());
  NewLink newLink;
  for (const morvast::fuzz::Record& record : morvast::fuzz::Records(input)) {
    if (!record.linkLoss) {
      Note(newLink, record.bytes);
      if (morvast::linkLossPending && Link().Up() && IsResumingReply(record.bytes)) {
        ArriveTheReply(record.bytes);
      } else {
        Arrive(record.bytes);
      }
      continue;
    }
    if (!Link().Up()) continue;
    if (!record.bytes.empty()) Arrive(record.bytes);
    Link().Lose();
    newLink = NewLink{.lost = true};
    RunTicksOnTheLink(kRunsAfterFrame);
  }
  RunTicksOnTheLink(kRunsAfterInput);
  CheckNothingHeldAfterTheReconnect(newLink);
}

// After the table was left (ResetToLobby) and the session's reset: the rings emptied, the hand
// record gone (also when the program ended before the table was left), and every form unloaded,
// so that the next set-up loads a fresh table window.
void UnloadTheTable() {
  morvast::ResetBuffers();
  QFile::remove(morvast::HandRecordFile());
  for (ui::Form* form : ui::LoadedForms()) form->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static morvast::testing::PlayTable* table = SeatedTable();  // lives as long as the process
  static const QJsonObject firstStart = StartState();
  EndCodeOf([&] { Play(data, size); });
  // The own leave ends the program with the table window unloaded: nothing is left to leave.
  if (morvast::MainForm.IsLoaded()) EndCodeOf(morvast::ResetToLobby);
  delete table;
  UnloadTheTable();
  table = SeatedTable();
  CheckCleanStart(firstStart);
  return 0;
}
