// The groups of the picture catalog, one file each.
#pragma once

#include <vector>

#include "resources/art/catalog.h"

namespace morvast::art {

void AddTilePictures(std::vector<PictureSpec>& out);    // 201..380 and the template tiles
void AddButtonPictures(std::vector<PictureSpec>& out);  // toolbar, claim, dialog, dealer-raise,
                                                        // bank, phrase buttons, levels
void AddSymbolPictures(
    std::vector<PictureSpec>& out);  // dice, compass, words, speech pictures, avatars
void AddDesignPictures(
    std::vector<PictureSpec>& out);  // table backgrounds, skin, dialogs and other form artwork

// Shared by the groups: the face of a tile drawn upright into `face` (suit index 0 honours, 1 条,
// 2 万, 3 筒; rank 1..9).
void DrawTileFace(QPainter& painter, const QRectF& face, int suitIndex, int rank);
// A die showing `face`, turned by `angle` degrees (0: upright and filling the picture).
void DrawDie(QPainter& painter, const QSizeF& size, int face, double angle);
// The wind compass of an own seat of index 0..3: its wind at the bottom, the needle to 南.
void DrawCompass(QPainter& painter, const QSize& size, int ownSeat);
// A speech bubble whose tail points to the seat (side 0 left, 1 opposite, 2 right), with its text.
void DrawSpeech(QPainter& painter, const QSize& size, int side, const QString& text);
// The tile picture at TilePic offset 0..35 of a view 0..4 (resource 201 + 36 * view + offset).
PictureSpec TilePictureSpec(int view, int offset);

}  // namespace morvast::art
