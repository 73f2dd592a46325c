#include "protocol/chat_receive.h"

#include <QChar>
#include <QString>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/filt_chat.h"
#include "extras/chat/quick_phrase_rows.h"
#include "extras/chat/speak_boxes.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/sound.h"
#include "ground/ticker.h"
#include "platform/vb/guard.h"
#include "table/seat_pos.h"
#include "table/seat_records.h"
#include "table/seat_voices.h"
#include "wire/commands.h"
#include "wire/frame_fields.h"
#include "wire/player_records.h"
#include "wire/voice_clip_names.h"

namespace morvast {

namespace {

constexpr long kPropMarker = 236;  // big-endian, 272 or 260 for the plug-in
constexpr std::int32_t kPropMarkers[] = {272, 260};
constexpr long kTextFirst = 16, kTextLast = 215;
constexpr std::int16_t kBlinkSteps = 8;
// showMe's peak alpha, steps up and down and hold
constexpr int kBubblePeak = 210, kBubbleFadeIn = 8, kBubbleFadeOut = 4, kBubbleHold = 2000;
const QString kSaid = QStringLiteral("说道： ");
const QString kYou = QStringLiteral("你");

bool IsPropMessage(const MsgFrame& msg) {
  const std::int32_t marker = BigEndian32Field(msg, kPropMarker);
  for (const std::int32_t value : kPropMarkers) {
    if (marker == value) return true;
  }
  return false;
}

// Runs the statement; once errors are passed over, a failing one is skipped.
template <typename Statement>
void Run(bool passOver, Statement&& statement) {
  if (passOver) {
    vb::Step(std::forward<Statement>(statement));
  } else {
    std::forward<Statement>(statement)();
  }
}

// VB's Replace: an empty name replaces nothing.
QString NameAsYou(QString line, const QString& name) {
  if (!name.isEmpty()) line.replace(name, kYou);
  return line;
}

QString Phrase(const CmdInfo& info, const QString& text) {
  if (info.value(0) == ChatFilePhrase) return QuickPhraseRow(info.value(3) - 1);
  QString phrase = text;
  return phrase.remove(players(info.Seat).NickName + kSaid);
}

// The sender's clip of a built-in phrase: the letter of code value(2) and the number value(3).
// Empty (the seat's clip stops, nothing plays) for a file phrase and for a letter that is not an
// ASCII letter or digit.
QString PhraseVoice(const CmdInfo& info) {
  const QChar letter(static_cast<char16_t>(info.value(2)));
  if (info.value(0) != ChatPhrase || !IsVoiceCode(letter)) return QString();
  return VoiceClip(info.Seat, letter + QString::number(info.value(3)) + QStringLiteral(".wav"));
}

void ShowPhraseBubble(int pos, const QString& phrase) {
  ShowSpeakBox(pos);
  frmSpeakBoxForm* box = SpeakBoxOf(pos);
  if (!box) return;
  box->Visible = true;
  box->showMe(pos, phrase, kBubblePeak, kBubbleFadeIn, kBubbleFadeOut, kBubbleHold);
}

// The bubble and the voice of a phrase from another seat; every failing step is passed over.
void ShowPhrase(const CmdInfo& info, const QString& text) {
  QString phrase;
  vb::Step([&] { phrase = Phrase(info, text); });
  if (phrase.isEmpty() || MainForm->WindowState != 0) return;
  vb::Step([&] { ShowPhraseBubble(info.Seat, phrase); });
  if (SoundOn != 0) vb::Step([&] { PlayVoice(PhraseVoice(info), info.Seat); });
}

// The line of a chat from the seat at info.Seat: the text, or the whisper form; the own nickname
// becomes "你" where the own seat sent or is whispered to.
QString ComposeLine(const CmdInfo& info, const QString& text) {
  const QString& own = players(0).NickName;
  if (info.value(1) == 0) return info.Seat == 0 ? NameAsYou(text, own) : text;
  const std::uint8_t target = RelPosOf(static_cast<std::uint8_t>(info.value(1)));
  QString line =
      players(info.Seat).NickName + QStringLiteral("对") + players(target).NickName + kSaid + text;
  if (info.Seat == 0) line = NameAsYou(line, own);
  if (target == 0) line = NameAsYou(line, own);
  return line;
}

void ShowLine(const QString& line, bool passOver) {
  Run(passOver, [&] { AddChatLogLines(line); });
  Run(passOver, [&] { AddTickerLine(line); });
}

}  // namespace

void ChatReceive(CmdInfo& info, const MsgFrame& msg) {
  if (IsPropMessage(msg)) {
    CallProp([&msg](plugin::Carvesh& p) { p.Rec_MSG(ToPluginFrame(msg)); });
    return;
  }
  const QString text = GbkTextThrough(msg, kTextFirst, kTextLast);
  if (info.Seat == 0) return ShowLine(text, false);
  info.Seat = RelPosOf(info.Seat);
  const bool phrase = info.value(0) == ChatPhrase || info.value(0) == ChatFilePhrase;
  const bool passOver = custom(0).Seat != 0 && info.Seat != 0 && phrase;
  if (passOver) ShowPhrase(info, text);
  QString line;
  Run(passOver, [&] { line = FiltWords(ComposeLine(info, text)); });
  ShowLine(line, passOver);
  if (info.Seat != 0) chatBlinkCount = kBlinkSteps;
}

}  // namespace morvast
