// The treasure boxes ImgProp(0..14) on the table surface: three groups of five, group g holding
// boxes 5g to 5g + 4.
#pragma once

namespace morvast {

inline constexpr long kLastBox = 14;

// ImgProp(0) hidden and disabled; every missing ImgProp(1..14) created, hidden and disabled.
void CreateBoxes();
// ImgProp(1) up to the last element removed; ImgProp(0) hidden and disabled.
void RemoveBoxes();

}  // namespace morvast
