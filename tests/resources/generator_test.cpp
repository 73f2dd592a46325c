// The picture generator: deterministic output, and GIF files that decode to what was drawn.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "resources/art/gif_writer.h"
#include "resources/art/palette.h"

namespace {

// Runs the picture generator as a separate process and compares its files with the build's by
// SHA-256, then writes small images with the GIF writer and decodes them with Qt to compare
// pixels. Digests are keyed by the path below the folder, so two trees in different places are
// equal when the same relative names hold the same bytes.
std::map<QString, QByteArray> Digests(const QString& folder) {
  std::map<QString, QByteArray> digests;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    digests[path.mid(folder.size())] =
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
  }
  return digests;
}

// Returns the generator's exit code, or -1 when there is none to trust: it did not start, ran
// longer than two minutes, or crashed.
int RunGenerator(const QString& folder) {
  QProcess generator;
  generator.start(QStringLiteral(MORVAST_PICTURE_GENERATOR), {folder});
  if (!generator.waitForFinished(120000)) return -1;
  return generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
}

// The build drew the program's pictures with the same generator: a second run must write every file
// byte for byte again.
TEST(PictureGenerator, ARunWritesTheSameBytesAsTheBuildsRun) {
  QTemporaryDir again;
  ASSERT_EQ(RunGenerator(again.path()), 0);
  const auto built = Digests(QStringLiteral(MORVAST_BUILD_PICTURES));
  // Two empty maps would compare equal, so the build's folder must be shown to hold pictures.
  EXPECT_GT(built.size(), 300u);
  EXPECT_EQ(Digests(again.path()), built);
}

TEST(PictureGenerator, FailsOnAnUnwritableFolder) {
  // /proc takes no new folders, not even from root, so the run fails whatever rights the tests
  // have.
  EXPECT_NE(RunGenerator(QStringLiteral("/proc/no-such-folder")), 0);
}

// Converts to one pixel format, so that colours and alpha compare the same way whatever format the
// reader chose.
QImage Decode(const QString& path) {
  QImageReader reader(path, "GIF");
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

TEST(GifWriter, KeepsFewColoursExactlyAndMarksTransparency) {
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.setPixel(0, 0, qRgb(250, 246, 228));
  image.setPixel(1, 0, qRgb(200, 25, 25));
  // GIF has no partial transparency: this pixel, with alpha 200, comes back opaque in the same
  // colour, while the pixels with alpha 0 stay transparent.
  image.setPixel(2, 2, qRgba(10, 20, 30, 200));
  QTemporaryDir folder;
  const QString path = folder.filePath("t.gif");
  QString error;
  ASSERT_TRUE(morvast::art::WriteGif(image, true, path, &error)) << error.toStdString();
  const QImage back = Decode(path);
  ASSERT_EQ(back.size(), image.size());
  EXPECT_EQ(back.pixel(0, 0), qRgb(250, 246, 228));
  EXPECT_EQ(back.pixel(1, 0), qRgb(200, 25, 25));
  EXPECT_EQ(back.pixel(2, 2), qRgb(10, 20, 30));
  EXPECT_EQ(qAlpha(back.pixel(3, 1)), 0);
}

TEST(GifWriter, ManyColoursGetTheNearestOfAtMost256) {
  QImage image(64, 64, QImage::Format_RGB32);
  // Red and green alone tell all 64 x 64 = 4096 pixels apart, far more colours than a GIF palette
  // holds.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
  const morvast::art::IndexedImage indexed = morvast::art::Quantize(image, false);
  EXPECT_LE(indexed.palette.size(), 256u);
  QTemporaryDir folder;
  ASSERT_TRUE(morvast::art::WriteGif(image, false, folder.filePath("g.gif"), nullptr));
  const QImage back = Decode(folder.filePath("g.gif"));
  int worst = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const QRgb a = image.pixel(x, y), b = back.pixel(x, y);
      // The largest error of a single channel at any pixel, so one badly matched colour cannot
      // hide in an average.
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  EXPECT_LE(worst, 40);
}

TEST(GifWriter, ReportsAFileItCannotWrite) {
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  QString error;
  EXPECT_FALSE(morvast::art::WriteGif(image, false, QStringLiteral("/proc/no/such.gif"), &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
