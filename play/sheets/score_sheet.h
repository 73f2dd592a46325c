// The score sheet of the latest settled hand: the eight lists, the names, avatar numbers and
// colours that the settlement text, the score sheet and the win's colours write and the hand record
// saves. Score shows this sheet or a record loaded from the file; a loaded record never replaces
// it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ui/color.h"
#include "platform/vb/vb_array.h"

namespace morvast {

inline constexpr ui::Color kNameColor = ui::RGB(255, 255, 128);  // light yellow, before a win
inline constexpr ui::Color kWinnerNameColor = 0xFF;              // red
inline constexpr ui::Color kLoserNameColor = 0xFF00;             // green

struct ScoreSheet {
  vb::VbArray<QStringList, 0, 7> State;    // upper lists 0..3, lower lists 4..7, by RelPos
  vb::VbArray<QString, 0, 3> name;         // the players' names, Score.ID(i)
  vb::VbArray<QString, 0, 3> PicIndex;     // the avatar numbers as text, Score.Tou(i)
  vb::VbArray<ui::Color, 0, 3> IDColor;    // the name colours
  vb::VbArray<ui::Color, 0, 3> ForeColor;  // the upper lists' text colours

  ScoreSheet();
};

extern ScoreSheet scoreSheet;

// The avatar number 0..19 (ResHead) that a PicIndex text names; none for any other text.
std::optional<long> AvatarNumber(const QString& picIndex);

// Puts a sheet on Score's controls (loading Score hidden when it is not loaded): the lists, the
// names, the avatars (a PicIndex that names none leaves the picture) and the colours; shows
// nothing.
void ShowScoreSheet(const ScoreSheet& sheet);

// The winner's name red, the three others green, in scoreSheet and on Score.ID(0..3).
void MarkSheetWinner(long rel);

}  // namespace morvast
