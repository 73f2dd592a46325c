// Module General: the small shared procedures every floor uses. None keeps state of its own.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace ui {
class ListBox;
}

namespace morvast {

// How often b can be halved while it is above 1: 1, 2, 4, 8 give 0, 1, 2, 3; 0 gives 0; 15 gives 3.
uint8_t BitIndex(uint8_t b);

// 2 to the power n, for n 0 to 7; a larger n overflows the byte (error 6).
uint8_t BitValue(uint8_t n);

// "东风" .. "白板" for honours (suit bit 1, ranks 1 to 7), "5万" for rank 5 of suit bit 4 (2 条,
// 4 万, 8 筒); "" for any other rank of the honours or any other suit bit.
QString TileName(int16_t rank, int16_t suitBit);

// Flag: the first character of ch takes one GBK byte (a character GBK lacks counts as its "?").
// False for the empty text. WrapText counts a column for such a character.
int16_t IsSingleByte(const QString& ch);

// The lines AddWrappedText adds for a text: the text up to its first NUL, cut into lines of `width`
// columns (1 for a one-byte character, 2 for any other), each line a space followed by its
// characters. A two-byte character that crosses the width stays on its line (width + 1 columns). A
// surrogate pair is one character and is never split.
QStringList WrapText(const QString& text, int16_t width);

// Adds the lines of WrapText(text, width) to the end of the list.
void AddWrappedText(ui::ListBox& list, const QString& text, int16_t width);

// width - (characters of text) spaces before text; the text unchanged when it is that long already.
QString PadLeft(const QString& text, int16_t width);

// The smallest value above 0 among wealth(0 To 3); 0 when none is.
int32_t MinWealth();

}  // namespace morvast
