/*
 * Registers the named sections of the state dump. AddStateDumpContents runs the other modules'
 * registrations and adds its own contributors, functions without captures that read the shared
 * variables only when a dump is collected. Registering therefore reads no state and may come
 * before the table window loads. Most flags go through DumpFields as name and address pairs;
 * values that need a call, a conversion or an array index are put into the JSON object by hand.
 */
#include "shell/dump_contents.h"

#include <QJsonArray>
#include <QJsonObject>

#include "extras/chat/chat_dump.h"
#include "extras/chat/chat_log_form.h"
#include "extras/extras_dump.h"
#include "extras/props/prop_dump.h"
#include "extras/props/prop_start.h"
#include "ground/data.h"
#include "ground/dump_fields.h"
#include "ground/keep_alive_timer.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "ground/sound_dump.h"
#include "ground/state_dump.h"
#include "play/model/hand_model_dump.h"
#include "play/model/save_info.h"
#include "play/sheets/settlement_dump.h"
#include "protocol/receive/hold.h"
#include "protocol/seating_dump.h"
#include "shell/command_line.h"
#include "shell/leave_table.h"
#include "shell/main_tick.h"
#include "shell/proxy_connection.h"
#include "shell/reconnect.h"
#include "shell/session_dump.h"
#include "shell/window_chrome.h"
#include "table/hand_dump.h"
#include "table/restore_dump.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/table_dump.h"
#include "wire/cmd_info.h"
#include "wire/commands.h"
#include "wire/session_token.h"

namespace morvast {
namespace {

// Converts nothing: the numbers stay in the caller's unit.
QJsonObject Geometry(double left, double top, double width, double height) {
  return {{"left", left}, {"top", top}, {"width", width}, {"height", height}};
}

// Scale, window (twips; Pic1 is in the table window's own entry), the ring positions, the token and
// the command line's fields except the credential and the proxy password.
QJsonValue StartupState() {
  // The command line's values come from the shared variables, not from a fresh parse, so the dump
  // shows what the program is working with now. Whoever adds a field here must keep LoginTicket
  // and ProxyPass out, because the dump is written to disk as plain text.
  QJsonObject state{{"scaleX", scaleX},
                    {"scaleY", scaleY},
                    {"directRecv", directRecv},
                    {"sessionToken", QJsonArray{sessionToken(0), sessionToken(1)}},
                    {"rings", QJsonObject{{"recvRead", qint64{recvRead}},
                                          {"recvWrite", qint64{recvWrite}},
                                          {"sendRead", qint64{sendRead}},
                                          {"sendWrite", qint64{sendWrite}}}},
                    {"commandLine", QJsonObject{{"LoginName", custom(0).Name},
                                                {"ServerHost", ServerHost},
                                                {"ServerPort", qint64{ServerPort}},
                                                {"ProxyType", ProxyType},
                                                {"ProxyHost", ProxyHost},
                                                {"ProxyPort", qint64{ProxyPort}},
                                                {"ProxyUser", ProxyUser},
                                                {"customLobbyOn", customLobbyOn},
                                                {"lobbyCaption", lobbyCaption},
                                                {"GameCaption", GameCaption},
                                                {"Prop_swicth", Prop_swicth},
                                                {"Prop_InitArg", Prop_InitArg}}}};
  // Without a loaded table window these three members are missing from the dump rather than zero
  // or empty, and a reader must allow for that. RoomName is the caption shown in the window, which
  // is why it stands here and not under "commandLine".
  if (MainForm.IsLoaded()) {
    MainFormWindow& form = MainForm.Get();
    state["window"] = Geometry(form.Left, form.Top, form.Width, form.Height);
    state["RoomName"] = form.Location.Caption();
    state["LocationFontSize"] = form.Location.FontSize();
  }
  return state;
}

}  // namespace

// The order of these calls does not show in the dump, where members are sorted by name; it matters
// only if two contributors share a name, as the later one then replaces the earlier.
void AddStateDumpContents() {
  AddTableToStateDump();
  AddSeatingToStateDump();
  AddHandToStateDump();
  AddRestoreToStateDump();
  AddSoundToStateDump();
  AddSessionViewToDump();
  AddHandModelToStateDump();
  AddSettlementToStateDump();
  AddChatToStateDump();
  AddExtrasToStateDump();
  // The picture buttons' hover flags beside the title buttons' flag.
  AddStateContributor("hover", [] {
    // Works on the returned object, so the extra flag joins the buttons' flags in one flat "hover"
    // member.
    QJsonObject hover = HoverFlagsState();
    hover.insert("titleButtonsNormal", titleButtonsNormal);
    return hover;
  });
  AddPropsToStateDump();
  AddStateContributor(QStringLiteral("startup"), StartupState);
  AddStateContributor("session", [] {
    // The addresses must be those of variables that live for the whole run, and their types must
    // be among the alternatives of DumpField's variant. The quoted names become the JSON keys, so
    // renaming a variable leaves the dump unchanged until its text is changed too.
    return DumpFields({
        {"loggedIn", &loggedIn},
        {"connecting", &connecting},
        {"g_bCanRecon", &g_bCanRecon},
        {"reconnected", &reconnected},
        {"localOpMode", &localOpMode},
        {"wideBaseScore", &wideBaseScore},
        {"turnSeconds", &turnSeconds},
        {"timeoutLimit", &timeoutLimit},
        {"timeoutCount", &timeoutCount},
        {"inHand", &inHand},
        {"settleBusy", &settleBusy},
        {"tableCleared", &tableCleared},
        {"countDown", &countDown},
        {"answerState", &answerState},
        {"zhuangOffer", &zhuangOffer},
        {"zhuangOfferTicks", &zhuangOfferTicks},
        {"operZHover", &operZHover},
        {"gameAdUrl", &gameAdUrl},
    });
  });
  // The SOCKS5 exchange and reconnecting; of the login frame only its command byte.
  AddStateContributor("connection", [] {
    // LoginFrame sets the command byte to 18. The same buffer holds the account from byte 16 and
    // the credential from byte 32, so dumping more of it would write the credential to disk.
    return QJsonObject{
        {"proxyStep", proxyStep},           {"proxyExchange", ProxyExchangeRunning()},
        {"directRecv", directRecv},         {"reconnecting", reconnecting},
        {"reconnectTries", reconnectTries}, {"loginBufCommand", loginBuf(frame::kCommandLow)},
        {"leaving", LeaveInProgress()}};
  });
  // Between hands: the hand-over's flags, the reconnect id and the seat-change screen's state.
  AddStateContributor("handOver", [] {
    // Kept in a local object so that reconnectId, converted to qint64, can be added beside the
    // plain fields.
    QJsonObject handOver = DumpFields({
        {"roundDone", &roundDone},
        {"readyArmed", &readyArmed},
        {"firstReady", &firstReady},
        {"shufflePending", &shufflePending},
        {"shuffleShown", &shuffleShown},
        {"shuffleStep", &shuffleStep},
    });
    handOver.insert("reconnectId", qint64{reconnectId});
    return handOver;
  });
  // The boss key's hidden state and the Alt/C pair of the table's keys.
  AddStateContributor("keys", [] {
    // The array keeps index order: element 0 first, then element 1.
    return QJsonObject{{"bossHidden", bossHidden},
                       {"altCKeys", QJsonArray{altCKeys(0), altCKeys(1)}}};
  });
  AddStateContributor("tick", [] {
    QJsonObject tick = DumpFields({
        {"sendTick", &sendTick},
        {"sendPending", &sendPending},
        {"recvTick", &recvTick},
        {"dataArrived", &dataArrived},
        {"loginTick", &loginTick},
        {"loginPending", &loginPending},
        {"blinkTick", &blinkTick},
        {"blinkOn", &blinkOn},
        {"turnTick", &turnTick},
        {"turnCountOn", &turnCountOn},
        {"readyTick", &readyTick},
        {"readyCountOn", &readyCountOn},
        {"linkTick", &linkTick},
        {"linkWatch", &linkWatch},
        {"speakTick", &speakTick},
        {"speakOn", &speakOn},
        {"handIdleCount", &handIdleCount},
        {"linkFrameSent", &linkFrameSent},
    });
    // The count, the command's name and the two timer states come from function calls, so there is
    // no address to list above; they are read in the same run of the contributor as the counters
    // and belong to the same moment.
    tick.insert("heldCommands", static_cast<int>(HeldCommandsWaiting()));
    // The command of the frame read last: after a dispatch, the one dispatched.
    tick.insert("lastCommand", QLatin1String(CommandName(recvInfo.Cmd)));
    tick.insert("TimerBong", TimerBongEnabled());
    tick.insert("TimerKeepAlive", TimerKeepAliveEnabled());
    return tick;
  });
}

}  // namespace morvast
