// The screenshot tool run into an empty folder: it ends with 0 and has written every picture the
// README names, each a PNG of its table's size, each hand showing more than the bare table, and
// the contact sheet of the program's pictures.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>

namespace {

constexpr int kToolTimeoutMs = 100000;  // eight hands dispatched under the sanitizers
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

struct Picture {
  const char* file;
  QSize size;
  const char* bareTable;  // the start-up picture of that size, for a hand; else null
};

const Picture kPictures[] = {
    {"table_1024x768.png", {1024, 768}, nullptr},
    {"table_800x600.png", {800, 600}, nullptr},
    {"table_logged_in.png", {1024, 768}, nullptr},
    {"table_all_tiles.png", {1024, 768}, nullptr},
    {"table_dealt_1024x768.png", {1024, 768}, "table_1024x768.png"},
    {"table_mid_hand_1024x768.png", {1024, 768}, "table_1024x768.png"},
    {"table_melds_1024x768.png", {1024, 768}, "table_1024x768.png"},
    {"table_dealt_800x600.png", {800, 600}, "table_800x600.png"},
    {"table_mid_hand_800x600.png", {800, 600}, "table_800x600.png"},
    {"table_melds_800x600.png", {800, 600}, "table_800x600.png"},
};

// The file's picture when it is a PNG file, else a null image.
QImage PngPicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  if (!bytes.startsWith(kPngSignature)) return {};
  return QImage::fromData(bytes, "PNG");
}

TEST(ScreenshotsTool, WritesEveryPictureAtItsTablesSize) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QProcess tool;
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(MORVAST_SCREENSHOTS_BINARY, {folder.path()});
  ASSERT_TRUE(tool.waitForFinished(kToolTimeoutMs)) << "the tool still runs";
  const std::string said = tool.readAll().toStdString();
  EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << said;
  EXPECT_EQ(tool.exitCode(), 0) << said;

  for (const Picture& picture : kPictures) {
    SCOPED_TRACE(picture.file);
    const QImage image = PngPicture(folder.filePath(picture.file));
    if (image.isNull()) {
      ADD_FAILURE() << "no PNG file";
      continue;
    }
    EXPECT_EQ(image.size(), picture.size);
    if (picture.bareTable == nullptr) continue;
    const QImage bare = PngPicture(folder.filePath(picture.bareTable));
    EXPECT_NE(image.convertToFormat(QImage::Format_RGB32),
              bare.convertToFormat(QImage::Format_RGB32))
        << "the hand's tiles are on the table";
  }
  EXPECT_FALSE(PngPicture(folder.filePath("contact_sheet.png")).isNull()) << "no contact sheet";
}

}  // namespace
