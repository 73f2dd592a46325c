/*
 * Plays the server's side for the claim tests and reads back what the client did. The constructor
 * fills the voice fields before it writes the clip files, because OwnClip builds its paths from
 * voicePath. Dealing, drawing, offering and discarding go through Deliver as frames carrying
 * kToken. Sent and Sounds empty what they read, so a test calls them once before the action to
 * drop earlier output.
 */
#include "tests/play/claims/claim_table.h"

#include <QFile>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "ground/sound.h"
#include "play/hand_resets.h"
#include "table/seat_records.h"
#include "testkit/session/deliver.h"
#include "wire/commands.h"
#include "wire/player_records.h"

namespace morvast::testing {

MsgFrame ClientFrame(std::uint8_t cmd, const std::array<std::uint16_t, 4>& values) {
  MsgFrame frame{};
  frame(3) = cmd;
  frame(6) = 4;
  for (long i = 0; i < 4; ++i) {
    // High byte first: values {1, 0, 0, 0} put 0 in byte 8 and 1 in byte 9, which is why tests
    // read the operation back from byte 9.
    frame(8 + 2 * i) = static_cast<std::uint8_t>(values.at(static_cast<std::size_t>(i)) >> 8);
    frame(9 + 2 * i) = static_cast<std::uint8_t>(values.at(static_cast<std::size_t>(i)) & 0xFF);
  }
  frame(260) = kToken >> 8;
  frame(261) = kToken & 0xFF;
  return frame;
}

ClaimTable::ClaimTable(float scale) : table_(scale) {
  // OwnClip spells these four fields out as 271013, so a change here has to be made there too.
  players(0).Dialect = QStringLiteral("27");
  players(0).VoiceSet = QStringLiteral("10");
  players(0).Sex = 1;
  players(0).VoiceDigit = 3;
  turnSeconds = 30;
  anNiuPressed(2) = true;
  voicePath = voices_.path() + u'/';
  for (const char* clip : {"01.wav", "02.wav", "03.wav", "38.wav"}) {
    QFile file(OwnClip(clip));
    if (file.open(QIODevice::WriteOnly)) file.write("RIFF");
  }
}

void ClaimTable::Deal(const std::vector<std::int16_t>& tiles) {
  ClearTable();
  ResetTable();
  SetInitOnReady();
  MsgFrame deal = ServerFrame(CmdDeal, 0, kToken);
  deal(ValueLow(1)) = 12;
  // A list shorter than twelve makes at() throw instead of dealing a short hand.
  for (long i = 0; i < 12; ++i) {
    const std::int16_t tile = tiles.at(static_cast<std::size_t>(i));
    // A dealt tile travels as two bytes, low digit first: 0x45 becomes 5, then 4. Draw sends the
    // same tile as one byte.
    deal(16 + 2 * i) = static_cast<std::uint8_t>(tile & 0x0F);
    deal(17 + 2 * i) = static_cast<std::uint8_t>(tile >> 4);
  }
  Deliver(deal);
  for (std::size_t i = 12; i < tiles.size(); ++i) Draw(tiles.at(i));
}

void ClaimTable::Draw(std::int16_t tile) {
  MsgFrame draw = ServerFrame(CmdDraw, 4, kToken);
  draw(ValueLow(3)) = static_cast<std::uint8_t>(tile);
  Deliver(draw);
}

void ClaimTable::Offer(std::uint8_t mask, std::uint8_t seconds) {
  MsgFrame offer = ServerFrame(CmdOffer, 4, kToken);
  offer(ValueLow(0)) = mask;
  offer(100) = seconds;
  Deliver(offer);
}

void ClaimTable::LeftDiscards(std::int16_t tile) {
  MsgFrame discard = ServerFrame(CmdDiscard, kLeftSeat, kToken);
  discard(ValueLow(3)) = static_cast<std::uint8_t>(tile);
  Deliver(discard);
}

std::vector<MsgFrame> ClaimTable::Sent() {
  std::vector<MsgFrame> frames;
  MsgFrame frame;
  while (TakeSendFrame(frame)) frames.push_back(frame);
  return frames;
}

std::vector<QString> ClaimTable::Sounds() {
  std::vector<QString> paths;
  for (const testkit::SoundCall& call : session.sound.Calls()) {
    if (call.kind == testkit::SoundCall::Kind::Play) paths.push_back(call.path);
    if (call.kind == testkit::SoundCall::Kind::Volume)
      paths.push_back(QStringLiteral("volume %1").arg(call.volume));
  }
  // Calls of other kinds are dropped here as well, not kept for the next read.
  session.sound.ClearCalls();
  return paths;
}

std::vector<std::int16_t> ClaimTable::Hand() const {
  std::vector<std::int16_t> tiles;
  const SeatInfo& own = custom(0);
  for (long k = own.HandStart; k < own.HandStart + own.HandNum; ++k)
    tiles.push_back(own.Slot(k).Tile);
  return tiles;
}

long ShownChoices(bool kong) {
  auto& pictures = kong ? MainForm->Gang : MainForm->Chi;
  long shown = 0;
  // The last index is included: five Gang pictures or six Chi pictures.
  for (long i = 0; i <= (kong ? 4 : 5); ++i) shown += pictures(i).Visible ? 1 : 0;
  return shown;
}

QString OwnClip(const char* clip) {
  return voicePath + QStringLiteral("v271013") + QLatin1String(clip);
}

}  // namespace morvast::testing
