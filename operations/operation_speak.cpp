// The speech of an announced operation.
#include "operations/operation_speak.h"

#include <map>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "ground/sound.h"
#include "platform/vb/guard.h"
#include "table/scale.h"
#include "table/seat_voices.h"
#include "wire/operate_codes.h"

namespace morvast {

namespace {

// Gives an announced operation its bubble, word picture and voice. For another seat PlaceBubble
// runs first and shows the bubble, then SpeakOperation fills in the word, plays the sounds and
// restarts the timer. Win voices of all seats go through WinPattern, which turns the huPattern
// bytes into a file name, and WinVoice, which falls back to a general clip.
constexpr long kDiscardSound = 2;
constexpr int kFullVolume = 3000;
constexpr long kChiWord = 183;  // 吃: the word table names no picture for a chi

// The word picture's resource id of the operation; empty for one that has none.
QString WordPicture(std::int16_t op) {
  switch (op) {
    case OpChi:
      return QString::number(kChiWord);
    case OpPeng:
      return ResWord(1);
    case OpMingGang:
      return ResWord(2);
    case OpAnGang:
      return ResWord(3);
    case OpBuGang:
      return ResWord(6);
    case OpHu:
      return ResWord(7);
    default:
      return QString();
  }
}

// The concealed kong of the wild tile (金杠).
bool IsWildTile(std::int16_t tile) {
  // Suit and rank are compared separately: with hunPai 0x35, the tile 0x35 gives 3 and 5 and
  // matches.
  return ((tile >> 4) & 0x0F) == hunPai / 16 && (tile & 0x0F) == (hunPai & 0x0F);
}

// The voice file of the operation of the player at rel; empty for an operation without a voice.
QString OperationVoice(std::uint8_t rel, std::int16_t op, const AnnouncedTiles& tiles) {
  switch (op) {
    case OpChi:
      return VoiceClip(rel, QStringLiteral("01.wav"));
    case OpPeng:
      return VoiceClip(rel, QStringLiteral("02.wav"));
    case OpAnGang:
      // Any other concealed kong falls through to the clip shared by all kongs.
      if (IsWildTile(tiles[1])) return VoiceClip(rel, QStringLiteral("38.wav"));
      [[fallthrough]];
    case OpMingGang:
    case OpBuGang:
      return VoiceClip(rel, QStringLiteral("03.wav"));
    case OpHu:
      return WinVoice(rel);
    default:
      return QString();
  }
}

void PlayVoiceOf(std::uint8_t rel, const QString& path) {
  PlaySound(path, 0, rel);
  SetSoundVolume(kFullVolume);
}

}  // namespace

void PlaceBubble(std::uint8_t rel) {
  MainFormWindow& form = MainForm.Get();
  ui::Image& bubble = form.Speak(rel - 1);
  const double sx = scaleX;
  const double sy = scaleY;
  // The opposite seat's bubble follows its avatar, while the side seats have fixed places: at
  // scale 1 the left one stands at 8 and the right one at 936, both 280 down.
  if (rel == 2) {
    const ui::Image& avatar = form.Tou(2);
    bubble.Move(avatar.Left + 0.8 * avatar.Width - 60 * sy,
                avatar.Top + 0.8 * avatar.Height + 65 * sy);
  } else {
    bubble.Move((rel == 1 ? 8 : 936) * sx, 280 * sy);
  }
  // Reads the bubble's new corner, so it must follow the Move above. A bubble at 8 with width 100
  // puts the word at 25.
  form.Words.Move(bubble.Left + 0.17 * bubble.Width, bubble.Top + 0.24 * bubble.Height);
  bubble.Visible = true;
  form.Words.Visible = true;
  bubble.ZOrder(0);
  // Raised after the bubble, which would otherwise cover the word.
  form.Words.ZOrder(0);
}

void SpeakOperation(std::uint8_t rel, std::int16_t op, const AnnouncedTiles& tiles) {
  vb::Step([] {
    if (SoundOn != 0) PlaySound(SoundFile(kDiscardSound), 0, 0);
  });
  vb::Step([&] {
    const QString word = WordPicture(op);
    // For an operation without a word picture, Words keeps the picture it had.
    if (!word.isEmpty()) LoadGifRes(word, QStringLiteral("GIF"), MainForm->Words);
  });
  vb::Step([&] {
    if (SoundOn == 0) return;
    const QString voice = OperationVoice(rel, op, tiles);
    if (!voice.isEmpty()) PlayVoiceOf(rel, voice);
  });
  // These assignments stand outside the steps, so the timer restarts even when a sound or picture
  // failed. speakIndex is the same 0 to 2 index that PlaceBubble uses.
  speakOn = -1;
  speakTick = 0;
  speakIndex = static_cast<std::int16_t>(rel - 1);
  for (long i = 1; i <= 3; ++i)
    if (i != rel) vb::Step([i] { MainForm->Speak(i - 1).Visible = false; });
}

void PlayOwnWinVoice() {
  if (SoundOn != 0) PlayVoiceOf(0, WinVoice(0));
}

QString WinPattern() {
  // Each replacement lowers only the second pair by one, from 02 to 01 or from 12 to 11.
  static const std::map<QString, QString> kSharedClips{
      {"00020000", "00010000"}, {"00020100", "00010100"}, {"00120000", "00110000"},
      {"00021000", "00011000"}, {"00021100", "00011100"}, {"00121000", "00111000"},
      {"00120100", "00110100"}};
  QString pattern;
  // Each value is padded to two digits, so the pattern has the eight characters the table's keys
  // need: 0, 18, 1, 0 give "00120100", which is then replaced by "00110100".
  for (long i = 0; i <= 3; ++i)
    pattern += QStringLiteral("%1").arg(huPattern(i), 2, 16, QLatin1Char('0')).toUpper();
  const auto shared = kSharedClips.find(pattern);
  return shared == kSharedClips.end() ? pattern : shared->second;
}

QString WinVoice(std::uint8_t pos) {
  const QString found = FindVoiceClip(VoiceClip(pos, WinPattern() + QStringLiteral(".wav")));
  return found.isEmpty() ? VoiceClip(pos, QStringLiteral("09.wav")) : found;
}

}  // namespace morvast
