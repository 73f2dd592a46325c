// Server frames at a seated table after login: the input cut into 272-byte frames, each arriving
// as the socket hands bytes over and read by the receive job, with the main tick's runs after it;
// a trailing partial frame arrives as bytes and waits in the ring, as an unfinished frame does. The
// prop plug-in runs, so a frame of any number has a road: its handler, a read step, the plug-in,
// the hold behind a running settlement. After the last frame the tick runs on long enough for the
// countdowns and the settlement's timed phases. The program's end is the input's end.
// After each input the table is left, the module state set back to the process's start and the
// table set up anew for the next input: the state dump, the bytes waiting in the rings and the
// held frames must be those the first input started from.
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
#include "fuzz/support/check.h"
#include "fuzz/support/fuzz_application.h"
#include "platform/ui/form.h"
#include "platform/vbtime/clock.h"
#include "play/model/hand_model.h"
#include "play/sheets/hand_record.h"
#include "protocol/login_replies.h"
#include "protocol/wire/commands.h"
#include "protocol/wire/msg_frame.h"
#include "protocol/wire/player_records.h"
#include "protocol/wire/session_token.h"
#include "protocol/wire/voices.h"
#include "shell/ground/data.h"
#include "shell/ground/main_form.h"
#include "shell/ground/rings.h"
#include "shell/ground/sound.h"
#include "shell/ground/state_dump.h"
#include "shell/leave_table.h"
#include "shell/main_tick.h"
#include "table/dice.h"
#include "table/restore_state.h"
#include "table/seat_records.h"
#include "table/wall_cursors.h"
#include "testkit/session/deliver.h"
#include "testkit/session/play_table.h"
#include "testkit/session/session.h"

namespace {

using morvast::testing::EndCodeOf;

// The tick's runs after each frame (the receive job fires every second run) and after the last
// (30 s of 50 ms runs: the answer and ready countdowns and the box countdown run out).
constexpr int kRunsAfterFrame = 2;
constexpr int kRunsAfterInput = 600;
// The handlers' own waits and the plug-in's results bound pass at once.
constexpr double kTimeScale = 1e9;
constexpr auto kFrameSize = static_cast<qsizetype>(morvast::frame::kSize);

// Message boxes are answered OK at once (their texts go nowhere).
void AnswerMessageBoxes() { qputenv("MORVAST_MSGBOX_LOG", "/dev/null"); }

// What the set-up leaves: the state dump, the bytes waiting in both rings and the held frames.
QJsonObject StartState() {
  QJsonObject state = morvast::CollectState();
  state["waiting"] = QJsonArray{static_cast<qint64>(morvast::RecvBytesWaiting()),
                                static_cast<qint64>(morvast::SendFramesWaiting()),
                                static_cast<qint64>(morvast::HeldCommandsWaiting())};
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
      linkTick, linkWatch, speakTick, speakOn, handIdleCount, linkFrameSent, inHand, tableCleared,
      firstReady, playerCount, handStarted, handCount, roundDone, handUnsettled, seatDrawPending,
      ID_num, sessionScore, wealth, isWealthMutiple, zuoZhuangPos, dealState, normalDraw,
      mayDiscard, winnerPos, settleCount, isDiceDouble, wealthText, fengDing, huTerms, zhaHuText,
      winText, scoreSheetDue, hunPai, fanPai, tableGeneration, laZhuangCount, laZhuang, zuoZhuang,
      operZHover, gangRec, gangFlag, drawCount, gangCount, outTile, outSeat, outClaimed,
      ownDiscardShown, chanOut, isChan, huPattern, replySent, operationFlags, gangKind,
      holdCigarette, holdCigaretteRender, heldCigarette, heldCigaretteRender, countDown,
      answerState, timeoutCount, bossHidden, TipShown, zhuangOffer, zhuangOfferTicks, anNiuPressed,
      anNiuHover, outImage, blinkCount, blinkPrevImage, chatBlinkCount, seatSpeakOn, seatSpeakTicks,
      speakIndex, shufflePending, seatShuffle, shuffleStep, shuffleShown, shuffleText, web1Error,
      web2Error, chatReady,
      // the seat and player records, the walls and dice, the hand model, the restore
      custom, scoreInfo, players, scoreUser, manVoiceUsed, womanVoiceUsed, dice, fanPaiPos,
      wallHead, wallTail, wallShiftPos, handStartHead, myHand, restorePending, restoreFrames,
      restoreOutNum, restoreHead, restoreTail, restorePos,
      // the sound played last, the session token
      lastSoundPath, sessionToken};
  for (const StartValue& value : values) value.Restore();
}

// The seated table's own account logged in, the plug-in running (and kept running by the seats'
// records: the command line's prop switch on).
void SitDown(morvast::testing::Session& session) {
  vbtime::SetTimeScaleForTests(kTimeScale);
  morvast::custom(0).Name = QStringLiteral("morvast01");
  morvast::Prop_swicth = 1;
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

void Play(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (qsizetype at = 0; at < input.size(); at += kFrameSize) {
    ArriveAsTheSocketDoes(input.sliced(at, std::min(kFrameSize, input.size() - at)));
    morvast::testing::RunReceiveJob();
    morvast::testing::RunTicks(kRunsAfterFrame);
  }
  morvast::testing::RunTicks(kRunsAfterInput);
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
