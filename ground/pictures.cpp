/*
 * Turns resource numbers and design names into the GIF pictures compiled into the program.
 * InitImageId writes the numbers into the tables as decimal text, and TilePic works out a tile's
 * index. GifResource and DesignPicture each keep a cache; on a first request CompiledIn finds the
 * resource and checks its header. A failed lookup is cached too, so it is not tried again, and as
 * no entry is ever erased the returned pointers stay good.
 */
#include "ground/pictures.h"

#include <QByteArray>
#include <QResource>
#include <QSize>
#include <map>
#include <optional>
#include <string>

#include "resources/design_pictures.h"

// The compiled-in pictures live in a static library: their registration must be pulled in
// explicitly.
static void RegisterPictureResources() {
  // Stands outside namespace morvast because Q_INIT_RESOURCE cannot be used inside a namespace.
  static const bool registered = [] {
    Q_INIT_RESOURCE(morvast_pictures);
    return true;
  }();
  (void)registered;
}

namespace morvast {

vb::VbArray<QString, 0, 19> ResButton;
vb::VbArray<QString, 0, 2> ResUserLevel;
vb::VbArray<QString, 0, 179> ResTile;
vb::VbArray<QString, 0, 17> ResOperation;
vb::VbArray<QString, 0, 15> ResDice;
vb::VbArray<QString, 0, 7> ResWord;
vb::VbArray<QString, 0, 19> ResHead;
vb::VbArray<QString, 0, 7> ResDialogButton;
vb::VbArray<QString, 0, 3> ResCompass;
vb::VbArray<QString, 0, 7> ResOperZ;
vb::VbArray<QString, 0, 11> ResSpeak;
vb::VbArray<QString, 0, 5> ResSmallDice;

namespace {

QString Number(long value) { return QString::number(value); }

// The size a GIF's logical screen descriptor gives (bytes 6..9, little-endian), which is the size
// of its decoded picture; empty when the bytes are no GIF.
QSize GifSize(const QByteArray& bytes) {
  if (bytes.size() < 10 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))) return {};
  auto word = [&bytes](int at) {
    // The casts keep bytes from 0x80 up from turning negative where char is signed; bytes 0x58
    // 0x02 give 88 + 512 = 600.
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
  };
  return QSize(word(6), word(8));
}

// A compiled-in GIF straight from the resource's memory, decoded on first use; empty when it is
// missing or is no GIF.
std::optional<ui::Picture> CompiledIn(const QString& path, int id) {
  RegisterPictureResources();
  const QResource resource(path);
  if (!resource.isValid() || resource.size() <= 0) return std::nullopt;
  // An uncompressed resource is wrapped without a copy, which works because its memory is part of
  // the program; a compressed one is unpacked into an array of its own.
  QByteArray bytes = resource.compressionAlgorithm() == QResource::NoCompression
                         ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                   static_cast<qsizetype>(resource.size()))
                         : resource.uncompressedData();
  const QSize size = GifSize(bytes);
  if (size.isEmpty()) return std::nullopt;
  return ui::Picture(std::move(bytes), "GIF", size, id);
}

}  // namespace

int16_t TilePic(TileView view, int suitIndex, int rank) {
  const int v = static_cast<int>(view);
  if (v < 0 || v > 4) vb::RaiseSubscript(v, 0, 4);
  if (suitIndex < 0 || suitIndex > 3) vb::RaiseSubscript(suitIndex, 0, 3);
  if (rank < 1 || rank > 9) vb::RaiseSubscript(rank, 1, 9);
  // Opposite, suit 1, rank 5 gives 72 + 9 + 4 = 85; the highest, 144 + 27 + 8 = 179, is the last
  // index of ResTile.
  return static_cast<int16_t>(36 * v + 9 * suitIndex + rank - 1);
}

void InitImageId(float scaleX) {
  const bool fullScale = scaleX == 1.0f;
  // Entries 0 and 1 are 101 and 102 at either scale; entry 2 is 103 at full scale and otherwise
  // 381, just past the last tile number, 380.
  for (long i = 0; i <= 19; ++i) ResButton(i) = Number(fullScale || i < 2 ? 101 + i : 379 + i);
  for (long i = 0; i <= 2; ++i) ResUserLevel(i) = Number(123 + i);
  for (long i = 0; i <= 179; ++i) ResTile(i) = Number(201 + i);
  for (long i = 0; i <= 17; ++i) ResOperation(i) = Number(i < 3 ? kNoPicture : 141 + i);
  for (long i = 0; i <= 15; ++i) ResDice(i) = Number(161 + i);
  for (long i = 0; i <= 7; ++i) ResWord(i) = Number(i == 0 ? kNoPicture : 183 + i);
  // Entries 0..9 take 191..200, and as the tiles start at 201 the other ten go on at 401..410.
  for (long i = 0; i <= 19; ++i) ResHead(i) = Number(i < 10 ? 191 + i : 391 + i);
  for (long i = 0; i <= 7; ++i) ResDialogButton(i) = Number(130 + i);
  for (long i = 0; i <= 3; ++i) ResCompass(i) = Number(126 + i);
  for (long i = 0; i <= 7; ++i) ResOperZ(i) = Number(430 + i);
  // Entry 8 is 428 and entry 9 is 440, which skips the 430..437 of ResOperZ.
  for (long i = 0; i <= 11; ++i) ResSpeak(i) = Number(i < 9 ? 420 + i : 431 + i);
  for (long i = 0; i <= 5; ++i) ResSmallDice(i) = Number(600 + i);
}

const ui::Picture* GifResource(long id, const QString& resType) {
  static std::map<long, std::optional<ui::Picture>> cache;
  if (resType.compare(QLatin1String("GIF"), Qt::CaseInsensitive) != 0) return nullptr;
  if (id < 1 || id > 65535) return nullptr;
  auto found = cache.find(id);
  if (found == cache.end())
    found = cache
                .emplace(id, CompiledIn(design::GifResourcePath(static_cast<int>(id)),
                                        static_cast<int>(id)))
                .first;
  return found->second ? &*found->second : nullptr;
}

const ui::Picture* DesignPicture(const char* name) {
  static std::map<std::string, std::optional<ui::Picture>> cache;
  // Tested first, since building the std::string key from a null pointer is undefined.
  if (!name) return nullptr;
  auto found = cache.find(name);
  if (found == cache.end())
    found = cache.emplace(name, CompiledIn(design::DesignPicturePath(name), 0)).first;
  return found->second ? &*found->second : nullptr;
}

}  // namespace morvast
