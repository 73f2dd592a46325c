// The picture tables, the tile picture index and LoadGifRes on the compiled-in resources.
#include "ground/pictures.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <set>

#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_box.h"
#include "platform/vb/runtime_error.h"
#include "resources/art/catalog.h"

namespace morvast {
namespace {

// One table entry to check: the scale to fill the tables for, the index to read and the resource
// number expected there, kept as text like the entries.
struct ButtonCase {
  const char* name;
  float scale;
  long index;
  const char* id;
};

class ResButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ResButtonTest, HoldsTheScalesPicture) {
  // The tables are shared and refilled by this call, so a test that reads them sets its own scale
  // first and does not rely on the one left behind.
  InitImageId(GetParam().scale);
  EXPECT_EQ(ResButton(GetParam().index), QString::fromLatin1(GetParam().id));
}

// At full scale the entries run on from 101, so index 19 is 101 + 19 = 120. At 0.78125 the first
// two keep 101 and 102, and index 2 starts a new run at 381, so index 19 is 381 + 17 = 398.
INSTANTIATE_TEST_SUITE_P(BothScales, ResButtonTest,
                         ::testing::Values(ButtonCase{"full_send", 1.0f, 0, "101"},
                                           ButtonCase{"full_chat", 1.0f, 2, "103"},
                                           ButtonCase{"full_exit_hover", 1.0f, 19, "120"},
                                           ButtonCase{"small_send", 0.78125f, 0, "101"},
                                           ButtonCase{"small_send_hover", 0.78125f, 1, "102"},
                                           ButtonCase{"small_chat", 0.78125f, 2, "381"},
                                           ButtonCase{"small_exit_hover", 0.78125f, 19, "398"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PictureTables, EntriesHoldTheirResourceNumbers) {
  InitImageId(1.0f);
  // The indexes are chosen at the ends of runs and on both sides of jumps, where a shifted table
  // would show: ResHead goes from 200 at 9 to 401 at 10, ResSpeak from 428 at 8 to 440 at 9. In
  // ResOperation the numbered run begins at index 3, so index 17 is 144 + 14 = 158.
  const std::vector<std::tuple<const char*, QString, const char*>> cases{
      {"ResUserLevel(2)", ResUserLevel(2), "125"},
      {"ResTile(0)", ResTile(0), "201"},
      {"ResTile(179)", ResTile(179), "380"},
      {"ResOperation(0)", ResOperation(0), "1500"},
      {"ResOperation(2)", ResOperation(2), "1500"},
      {"ResOperation(3)", ResOperation(3), "144"},
      {"ResOperation(17)", ResOperation(17), "158"},
      {"ResDice(15)", ResDice(15), "176"},
      {"ResWord(0)", ResWord(0), "1500"},
      {"ResWord(1)", ResWord(1), "184"},
      {"ResWord(7)", ResWord(7), "190"},
      {"ResHead(9)", ResHead(9), "200"},
      {"ResHead(10)", ResHead(10), "401"},
      {"ResHead(19)", ResHead(19), "410"},
      {"ResDialogButton(7)", ResDialogButton(7), "137"},
      {"ResCompass(3)", ResCompass(3), "129"},
      {"ResOperZ(7)", ResOperZ(7), "437"},
      {"ResSpeak(8)", ResSpeak(8), "428"},
      {"ResSpeak(9)", ResSpeak(9), "440"},
      {"ResSpeak(11)", ResSpeak(11), "442"},
      {"ResSmallDice(5)", ResSmallDice(5), "605"}};
  for (const auto& [name, value, expected] : cases)
    EXPECT_EQ(value, QString::fromLatin1(expected)) << name;
}

// The index is view * 36 + suit * 9 + rank - 1, with suits from 0 and ranks from 1. The own hand
// is view 4, so suit 3 rank 9 gives 144 + 27 + 8 = 179, the last tile entry.
TEST(TilePic, IndexesTheViewsOfThirtySix) {
  EXPECT_EQ(TilePic(TileView::OwnHand, 3, 9), 179);
  InitImageId(1.0f);
  EXPECT_EQ(ResTile(TilePic(TileView::OwnHand, 3, 9)), QStringLiteral("380"));
  EXPECT_EQ(TilePic(TileView::FaceUp, 0, 1), 0);
  EXPECT_EQ(ResTile(TilePic(TileView::FaceUp, 0, 1)), QStringLiteral("201"));
  // The opposite view is number 2 and the left view number 1: 72 + 0 + 7 = 79 and 36 + 18 + 0 =
  // 54.
  EXPECT_EQ(TilePic(TileView::Opposite, 0, 8), 79);
  EXPECT_EQ(TilePic(TileView::Left, 2, 1), 54);
}

TEST(TilePic, CodesOutsideTheSuitsAndRanksRaiseError9) {
  // Suit and rank must be checked one by one, because a bad pair can still give an index inside
  // the table: suit 0 rank 10 would come to 9, which is suit 1 rank 1, and suit 4 rank 1 would
  // come to 36, the first tile of the next view.
  for (auto [suit, rank] : {std::pair{0, 0}, {0, 10}, {4, 1}, {-1, 5}}) {
    try {
      TilePic(TileView::FaceUp, suit, rank);
      ADD_FAILURE() << "suit " << suit << " rank " << rank;
    } catch (const vb::RuntimeError& error) {
      EXPECT_EQ(error.number(), vb::ErrorNumber::SubscriptOutOfRange);
    }
  }
}

// Collects the resource numbers of the tables at both scales. The set merges numbers that several
// tables or both scales share, so a picture is tested once.
std::set<long> TableIds() {
  std::set<long> ids;
  auto add = [&ids](const auto& table) {
    for (const QString& entry : table) ids.insert(entry.toLong());
  };
  // Both scales are needed, since the small buttons such as 381 are in ResButton only after the
  // second InitImageId. The tables are left at the small scale.
  for (float scale : {1.0f, 0.78125f}) {
    InitImageId(scale);
    add(ResButton);
    add(ResUserLevel);
    add(ResTile);
    add(ResOperation);
    add(ResDice);
    add(ResWord);
    add(ResHead);
    add(ResDialogButton);
    add(ResCompass);
    add(ResOperZ);
    add(ResSpeak);
    add(ResSmallDice);
  }
  // The tables hold this number where an entry has no picture, so there is nothing to decode under
  // it.
  ids.erase(kNoPicture);
  // These numbers are asked for directly and not through a table, so they have to be added by
  // hand.
  for (long direct : {141, 142, 143, 183, 450, 451, 500, 501, 502, 503}) ids.insert(direct);
  return ids;
}

TEST(GifResource, EveryTableIdAndDirectIdDecodes) {
  for (long id : TableIds()) {
    const ui::Picture* picture = GifResource(id, QStringLiteral("GIF"));
    // The assertion ends the test on null, because the next checks go through the pointer.
    ASSERT_NE(picture, nullptr) << id;
    EXPECT_FALSE(picture->IsNull()) << id;
    EXPECT_EQ(picture->Id(), id);
  }
}

TEST(GifResource, EveryCatalogPictureIsCompiledInAtItsDrawnSize) {
  for (const art::PictureSpec& spec : art::Catalog()) {
    // A catalog entry with id 0 has no resource number and is looked up by its name instead; the
    // label follows the same choice so that a failure can be traced.
    const QString label = spec.id ? QString::number(spec.id) : spec.name;
    const ui::Picture* picture = spec.id ? GifResource(spec.id, QStringLiteral("GIF"))
                                         : DesignPicture(spec.name.toLatin1().constData());
    ASSERT_NE(picture, nullptr) << label.toStdString();
    EXPECT_EQ(picture->Pixmap().size(), spec.size) << label.toStdString();
  }
}

TEST(GifResource, IsDecodedOnceAndShared) {
  const ui::Picture* first = GifResource(201, QStringLiteral("GIF"));
  // The type name is matched without regard to case, and both spellings must lead to the same
  // object, not to a second decoded copy.
  const ui::Picture* again = GifResource(201, QStringLiteral("gif"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, again);
  EXPECT_EQ(first->Pixmap().cacheKey(), again->Pixmap().cacheKey());
}

class LoadGifResTest : public ::testing::Test {
 protected:
  // The image is given the form's address, so the form is declared first and is destroyed last.
  ui::Form form{QStringLiteral("PictureTestForm"), ui::ScaleUnits::Pixels};
  ui::Image image{&form, QStringLiteral("Img")};
};

TEST_F(LoadGifResTest, ValidIdSetsThePictureAndSizesANonStretchedImage) {
  // A size unlike the picture's 48 by 78 makes the automatic resize visible.
  image.Width = 10;
  image.Height = 10;
  EXPECT_EQ(LoadGifRes(345, QStringLiteral("GIF"), image), 1);
  EXPECT_EQ(image.Picture().Id(), 345);
  EXPECT_EQ(image.Width(), 48.0);
  EXPECT_EQ(image.Height(), 78.0);
}

TEST_F(LoadGifResTest, StretchedImageKeepsItsSize) {
  image.Stretch = true;
  image.Width = 36;
  image.Height = 50;
  // The number is passed as text here and as an integer in the tests around it; both forms are
  // accepted.
  EXPECT_EQ(LoadGifRes(QStringLiteral("201"), QStringLiteral("GIF"), image), 1);
  EXPECT_EQ(image.Picture().Id(), 201);
  EXPECT_EQ(image.Width(), 36.0);
  EXPECT_EQ(image.Height(), 50.0);
}

TEST_F(LoadGifResTest, FailuresReturn0AndChangeNeitherPictureNorSize) {
  // A successful load comes first, so that a failure has a picture and a size it could wrongly
  // replace.
  ASSERT_EQ(LoadGifRes(101, QStringLiteral("GIF"), image), 1);
  image.Left = 3.5;
  const ui::Picture before = image.Picture();
  const double width = image.Width(), height = image.Height();
  // The cases cover numbers without a picture, a negative number, text that is no number and an
  // empty string. The last one pairs 201, which loads as a GIF, with another type, so the type
  // alone makes it fail.
  const std::vector<std::pair<QString, QString>> failures{
      {"1500", "GIF"}, {"0", "GIF"}, {"-201", "GIF"}, {"99999", "GIF"},
      {"abc", "GIF"},  {"", "GIF"},  {"201", "BMP"}};
  for (const auto& [id, type] : failures) {
    EXPECT_EQ(LoadGifRes(id, type, image), 0) << id.toStdString() << " " << type.toStdString();
    EXPECT_TRUE(image.Picture() == before);
    EXPECT_EQ(image.Width(), width);
    EXPECT_EQ(image.Height(), height);
    EXPECT_EQ(image.Left(), 3.5);
  }
}

// The same call works on other targets that have a picture, the form included.
TEST_F(LoadGifResTest, LoadsIntoPictureBoxesAndFormsToo) {
  ui::PictureBox box(&form, QStringLiteral("Box"));
  EXPECT_EQ(LoadGifRes(191, QStringLiteral("GIF"), box), 1);
  EXPECT_EQ(box.Picture().Id(), 191);
  EXPECT_EQ(LoadGifRes(130, QStringLiteral("GIF"), form), 1);
  EXPECT_EQ(form.Picture().Id(), 130);
}

}  // namespace
}  // namespace morvast
