// The wild-tile panel beside the table: the turned-up tile fanPai in VNP_Image and the wild tile
// hunPai in VN_Image.
#pragma once

namespace morvast {

// Each image shows its tile's large standing face and is made visible; a code that is no tile
// (0 before any wild tile) hides it instead.
void ShowWildPanel();

}  // namespace morvast
