// The chat word filter over a neutral list of words.
#include "extras/chat/filt_chat.h"

#include <gtest/gtest.h>

#include <array>

namespace morvast {
namespace {

// Entry 2 contains entry 3 and stands before it.
const std::array<QString, 5> kWords{QStringLiteral("cat"), QStringLiteral("mouse"),
                                    QStringLiteral("dogma"), QStringLiteral("dog"),
                                    QStringLiteral("ox")};

// The texts are UTF-8 bytes and are converted to QString in the test.
struct FilterCase {
  const char* name;
  const char* text;
  const char* filtered;
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

// Each entry is taken out in one pass, in list order. "dmouseog!" loses "mouse" and becomes
// "dog!", which the later entry "dog" removes. "caoxt" loses "ox" last and becomes "cat", whose
// pass is over, so it stays. "mmouseouse" keeps the "mouse" that its own removal joins. "dogma"
// goes whole because it precedes "dog"; the other way round would leave "ma".
const FilterCase kFilterCases[] = {
    {"NoWordUnchanged", "a calm day", "a calm day"},
    {"EmptyStaysEmpty", "", ""},
    {"EveryOccurrence", "cat and cat", " and "},
    {"UpperCasePasses", "CAT Cat cAt", "CAT Cat cAt"},
    {"LongerEntryGoesWhole", "dogma, dog", ", "},
    {"JoinIntoALaterEntryIsRemoved", "dmouseog!", "!"},
    {"JoinIntoAnEarlierEntryStays", "caoxt", "cat"},
    {"JoinIntoTheSameEntryStays", "mmouseouse", "mouse"},
    {"WordInsideANickname", "Bigcat说道： hello", "Big说道： hello"},
    {"OnlyWordsLeaveNothing", "catmousedogox", ""},
};

class FiltWordsTest : public ::testing::TestWithParam<FilterCase> {};

// Order is part of the result, so sorting the word list would change the joined cases.
TEST_P(FiltWordsTest, RemovesTheListedWordsInListOrder) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(FiltWords(QString::fromUtf8(c.text), kWords), QString::fromUtf8(c.filtered));
}

INSTANTIATE_TEST_SUITE_P(Cases, FiltWordsTest, ::testing::ValuesIn(kFilterCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace morvast
