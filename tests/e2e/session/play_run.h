// The played table of the whole-program play runs: the own account seated at code 4 (seats 4, 2,
// 1, 8 by place) with voice records for every seat, the hand started and dealt, frames sent in
// batches, and readers of the dump's tiles, slots and rows.
#pragma once

#include <QJsonObject>
#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "testkit/server/frame.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {

inline constexpr std::uint8_t kOwn = 4;
inline constexpr std::uint8_t kLeft = 2;
inline constexpr std::uint8_t kOpposite = 1;
inline constexpr std::uint8_t kRight = 8;

// The own deal in frame order; sorted it reads 一筒..四筒, 一万..四万, 一条..四条.
inline constexpr std::array<std::uint8_t, 12> kOwnTiles{0x41, 0x42, 0x43, 0x44, 0x81, 0x82,
                                                        0x83, 0x84, 0x21, 0x22, 0x23, 0x24};

struct Box {
  double left, top, width, height;
  bool operator==(const Box&) const = default;
};
void PrintTo(const Box& b, std::ostream* out);

// A tile picture's box, picture id and z position (0 the back) in the dump.
Box TileBox(const QJsonObject& dump, int image);
int TilePicture(const QJsonObject& dump, int image);
int TileZ(const QJsonObject& dump, int image);
// The highest z position of the table's 136 tile pictures.
int FrontZ(const QJsonObject& dump);
// `first` followed by `then`.
std::vector<int> Joined(std::vector<int> first, const std::vector<int>& then);
// The face picture of a tile code in view v (4 the own hand): 201 + 36 v + 9 x suit index + rank
// - 1.
int TileFace(int view, int tile);
// Slot `slot` of the seat at `pos`: its image and its tile code.
int SlotImage(const QJsonObject& dump, int pos, int slot);
int SlotTile(const QJsonObject& dump, int pos, int slot);
// The images of the rows of the seat at `pos` in filing order.
std::vector<int> FiledImages(const QJsonObject& dump, int pos);
// The control `name(index)` of the table window.
QJsonObject MainControl(const QJsonObject& dump, const char* name, int index = 0);

class PlayRun : public SessionRun {
 protected:
  // Seated at code 4; every seat's record carries the voice codes 27 and 10 (clips "v271023…").
  void SeatTable(const QString& timeScale = QStringLiteral("20"));
  // The four seats' records of a batch that put the own account at code 4, with those voice codes.
  void SendVoiceRecords();
  // The hand start with dice 1, 1, 1, 1 and the wild tile on wild dice `wildDice`; the dump after.
  QJsonObject StartHand(std::uint8_t dealer = kOwn, std::array<std::uint8_t, 2> wildDice = {3, 4});
  // A started hand dealt (kOwnTiles, `count` in value(1)).
  QJsonObject StartAndDeal(std::uint8_t dealer = kOwn, std::uint8_t count = 12);
  // SeatTable, then StartAndDeal with the own deal.
  QJsonObject DealtTable();
  // Sends every frame at once; the dump once the last has been dispatched.
  QJsonObject SendAll(const std::vector<testkit::ServerFrame>& frames);
};

}  // namespace e2e
