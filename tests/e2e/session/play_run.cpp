/*
 * Brings the table to a known state with server frames and reads plain values out of the JSON dump
 * that comes back. The order is fixed: seating, voice records, hand start, deal. Batches go
 * through SendAll, which waits for the last frame and returns the dump taken then. A dump is a
 * snapshot, so a test must read the newest one after each send.
 */
#include "tests/e2e/session/play_run.h"

#include <QJsonArray>
#include <algorithm>

#include "testkit/server/hand_start_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/seating_frames.h"

namespace e2e {

namespace {

constexpr int kTiles = 136;

}  // namespace

// GoogleTest finds this by argument-dependent lookup when a Box comparison fails, so it has to
// stay in the namespace of Box.
void PrintTo(const Box& b, std::ostream* out) {
  *out << b.left << ", " << b.top << ", " << b.width << " x " << b.height;
}

// A missing tile reads as a box of zeros here, whereas the integer readers below give -1.
Box TileBox(const QJsonObject& dump, int image) {
  const QJsonObject tile = Tile(dump, image);
  return {tile.value("left").toDouble(), tile.value("top").toDouble(),
          tile.value("width").toDouble(), tile.value("height").toDouble()};
}

int TilePicture(const QJsonObject& dump, int image) {
  return Tile(dump, image).value("picture").toInt(-1);
}

int TileZ(const QJsonObject& dump, int image) { return Tile(dump, image).value("z").toInt(-1); }

int FrontZ(const QJsonObject& dump) {
  int front = -1;
  for (int image = 0; image < kTiles; ++image) front = std::max(front, TileZ(dump, image));
  return front;
}

std::vector<int> Joined(std::vector<int> first, const std::vector<int>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// The high four bits are the suit and the low four the rank from 1. Suit values must stay within
// the table, which ends at 8. For 0x43 in view 4: 201 + 144 + 9 x 2 + 3 - 1 = 365.
int TileFace(int view, int tile) {
  const int suitIndex[] = {0, 0, 1, 0, 2, 0, 0, 0, 3};  // by the suit bit 1, 2, 4, 8
  return 201 + 36 * view + 9 * suitIndex[(tile >> 4) & 0x0F] + (tile & 0x0F) - 1;
}

namespace {

// A place or slot outside the arrays yields an empty object, which SlotImage and SlotTile turn
// into -1.
QJsonObject SlotEntry(const QJsonObject& dump, int pos, int slot) {
  return Seat(dump, pos).value("Slot").toArray().at(slot).toObject();
}

}  // namespace

int SlotImage(const QJsonObject& dump, int pos, int slot) {
  return SlotEntry(dump, pos, slot).value("image").toInt(-1);
}

int SlotTile(const QJsonObject& dump, int pos, int slot) {
  return SlotEntry(dump, pos, slot).value("tile").toInt(-1);
}

std::vector<int> FiledImages(const QJsonObject& dump, int pos) {
  std::vector<int> images;
  for (const QJsonValue& image : Hand(dump).value("rows").toArray().at(pos).toArray())
    images.push_back(image.toInt());
  return images;
}

QJsonObject MainControl(const QJsonObject& dump, const char* name, int index) {
  return ControlEntry(dump, "MainForm", QLatin1String(name), index);
}

// A fatal assertion in a helper leaves only that helper, so the failure has to be checked before
// more frames are sent.
void PlayRun::SeatTable(const QString& timeScale) {
  SeatAtCodeFour(timeScale);
  if (HasFatalFailure()) return;
  SendVoiceRecords();
}

void PlayRun::SendVoiceRecords() {
  // The fourth record ends the line-up, which draws voices for the sexes 0 and 1 only.
  const std::pair<std::uint8_t, const char*> seats[] = {
      {kOwn, "player01"}, {kLeft, "bob02"}, {kOpposite, "ann01"}, {kRight, "cy03"}};
  std::vector<testkit::ServerFrame> records;
  for (const auto& [seat, account] : seats) {
    testkit::PlayerRecord record;
    record.seat = seat;
    record.account = account;
    // Neither 0 nor 1, so no voice is drawn and the clip names stay predictable.
    record.sex = 2;
    record.dialect = "27";
    record.voiceSet = "10";
    records.push_back(testkit::PlayerRecordFrame(record));
  }
  SendAll(records);
}

QJsonObject PlayRun::StartHand(std::uint8_t dealer, std::array<std::uint8_t, 2> wildDice) {
  return SendAll({testkit::HandStartFrame(dealer, {1, 1, 1, 1}),
                  testkit::WildTileFrame(wildDice[0], wildDice[1], 0x46, 0x45)});
}

QJsonObject PlayRun::StartAndDeal(std::uint8_t dealer, std::uint8_t count) {
  StartHand(dealer);
  return Send(testkit::DealFrame(kOwnTiles, count));
}

QJsonObject PlayRun::DealtTable() {
  SeatTable();
  if (HasFatalFailure()) return {};
  return StartAndDeal();
}

// The token is read after the loop and so belongs to the last frame sent. The check is non-fatal
// because ASSERT cannot be used in a function that returns a value; on a timeout the caller gets
// an empty object.
QJsonObject PlayRun::SendAll(const std::vector<testkit::ServerFrame>& frames) {
  for (const testkit::ServerFrame& frame : frames) server_.SendFrame(frame);
  const auto token = server_.LastToken();
  const auto dump = WaitForDispatched(token);
  EXPECT_TRUE(dump) << "frame with token " << int{token[0]} << ":" << int{token[1]};
  return dump.value_or(QJsonObject());
}

}  // namespace e2e
