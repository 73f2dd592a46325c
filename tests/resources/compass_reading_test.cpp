// The compass pictures read from their pixels: which wind character lies at each of the four places
// (found by matching each character rendered alone in the art font) and where the needle's red end
// points (found by colour).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <vector>

#include "ground/pictures.h"
#include "resources/art/style.h"

namespace {

// Places around the dial: 0 bottom, 1 left, 2 top, 3 right.
constexpr std::array<std::array<int, 2>, 4> kPlaceDirections{{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};
constexpr int kPlaceDistance = 26;   // centre of a wind character from the dial's centre
constexpr int kPlaceHalf = 16;       // half the side of the square searched at a place
constexpr double kInnerRadius = 16;  // the needle lies inside, the dial's rim outside:
constexpr double kOuterRadius = 36;  // neither is read as a character
const QString kWinds = QStringLiteral("东南西北");

// 1 where the picture is dark ink (characters, needle, rim), else 0.
using InkMap = std::vector<std::vector<double>>;

InkMap Ink(const QImage& image) {
  InkMap ink(image.height(), std::vector<double>(image.width(), 0));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      ink[y][x] = qAlpha(c) > 128 && qGray(c) < 100 ? 1 : 0;
    }
  return ink;
}

// The character alone, at a pixel size, cut to its ink's bounding box.
InkMap CharacterTemplate(const QString& character, int pixelSize) {
  QImage canvas(pixelSize * 2, pixelSize * 2, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  morvast::art::DrawText(painter, QRectF(0, 0, canvas.width(), canvas.height()), character,
                         Qt::black, pixelSize);
  painter.end();
  const InkMap ink = Ink(canvas);
  int left = canvas.width(), right = -1, top = canvas.height(), bottom = -1;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (ink[y][x] > 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  InkMap cut;
  for (int y = top; y <= bottom; ++y)
    cut.emplace_back(ink[y].begin() + left, ink[y].begin() + right + 1);
  return cut;
}

// Normalised cross-correlation of the template with the ink at (left, top).
double Correlation(const InkMap& ink, const InkMap& pattern, int left, int top) {
  const int h = static_cast<int>(pattern.size()), w = static_cast<int>(pattern[0].size());
  double sumA = 0, sumB = 0, sumAB = 0, sumAA = 0, sumBB = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double a = ink[top + y][left + x], b = pattern[y][x];
      sumA += a, sumB += b, sumAB += a * b, sumAA += a * a, sumBB += b * b;
    }
  const double n = w * h;
  const double varA = sumAA - sumA * sumA / n, varB = sumBB - sumB * sumB / n;
  if (varA <= 0 || varB <= 0) return 0;
  return (sumAB - sumA * sumB / n) / std::sqrt(varA * varB);
}

// The best match of the character anywhere in the square of the place (inside the picture), at any
// size from 12 to 22.
double MatchAtPlace(const InkMap& ink, QPointF centre, int place, const QString& character) {
  const int cx = qRound(centre.x()) + kPlaceDirections[place][0] * kPlaceDistance;
  const int cy = qRound(centre.y()) + kPlaceDirections[place][1] * kPlaceDistance;
  double best = -1;
  for (int size = 12; size <= 22; ++size) {
    const InkMap pattern = CharacterTemplate(character, size);
    const int h = static_cast<int>(pattern.size()), w = static_cast<int>(pattern[0].size());
    const int height = static_cast<int>(ink.size()), width = static_cast<int>(ink[0].size());
    for (int top = std::max(0, cy - kPlaceHalf); top + h <= std::min(height, cy + kPlaceHalf);
         ++top)
      for (int left = std::max(0, cx - kPlaceHalf); left + w <= std::min(width, cx + kPlaceHalf);
           ++left)
        best = std::max(best, Correlation(ink, pattern, left, top));
  }
  return best;
}

struct Reading {
  QString winds;    // the characters at bottom, left, top, right
  int needle = -1;  // the place the red end points to
  QString scores;   // every character's best match at every place, for the failure message
};

Reading ReadCompass(const QImage& image) {
  const QPointF centre(image.width() / 2.0, image.height() / 2.0);
  InkMap ink = Ink(image);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
      if (r < kInnerRadius || r > kOuterRadius) ink[y][x] = 0;
    }
  Reading reading;
  for (int place = 0; place < 4; ++place) {
    int bestCharacter = 0;
    double bestScore = -1;
    for (int i = 0; i < kWinds.size(); ++i) {
      const double score = MatchAtPlace(ink, centre, place, kWinds.mid(i, 1));
      reading.scores +=
          QStringLiteral("%1@%2=%3 ").arg(kWinds.mid(i, 1)).arg(place).arg(score, 0, 'f', 2);
      if (score > bestScore) bestScore = score, bestCharacter = i;
    }
    reading.winds += bestScore > 0.6 ? kWinds.mid(bestCharacter, 1) : QStringLiteral("?");
  }
  double sx = 0, sy = 0;
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qAlpha(c) > 128 && qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90)
        sx += x + 0.5 - centre.x(), sy += y + 0.5 - centre.y(), ++red;
    }
  if (red < 10) return reading;
  sx /= red, sy /= red;
  for (int place = 0; place < 4; ++place) {
    const double along = sx * kPlaceDirections[place][0] + sy * kPlaceDirections[place][1];
    const double across = sx * kPlaceDirections[place][1] - sy * kPlaceDirections[place][0];
    if (along > 4 && std::abs(across) < along / 2) reading.needle = place;
  }
  return reading;
}

// The dial of own seat index k is resource 126 + k; bottom/left/top/right as the seats sit.
struct CompassCase {
  int seatIndex;
  long resource;
  const char* winds;  // bottom, left, top, right
};

TEST(CompassPicture, ShowsTheOwnWindBelowTheOthersAtTheirPlacesAndTheNeedleTowardsSouth) {
  ASSERT_TRUE(morvast::art::LoadArtFont());
  const CompassCase cases[] = {
      {0, 126, "南东北西"}, {1, 127, "西南东北"}, {2, 128, "北西南东"}, {3, 129, "东北西南"}};
  for (const CompassCase& c : cases) {
    SCOPED_TRACE(c.seatIndex);
    const ui::Picture* picture = morvast::GifResource(c.resource, QStringLiteral("GIF"));
    ASSERT_NE(picture, nullptr);
    const Reading reading =
        ReadCompass(picture->Pixmap().toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(reading.winds.toStdString(), std::string(c.winds)) << reading.scores.toStdString();
    ASSERT_NE(reading.needle, -1) << "no red end that points to one place";
    EXPECT_EQ(reading.winds.mid(reading.needle, 1), QStringLiteral("南"));
  }
}

}  // namespace
