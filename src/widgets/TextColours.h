// The colours of the game's text images, and the ground and border every text
// image is composed with: a fully transparent background and no margins.
#pragma once

#include "platform/Geometry.h"

inline constexpr Color kTextGold = kLetteringGold;
inline constexpr Color kTextGreen{0, 1, 0, 1};
inline constexpr Color kTextRed{1, 0, 0, 1};
inline constexpr Color kTextWhite{1, 1, 1, 1};
inline constexpr Color kTextBlack{0, 0, 0, 1};
inline constexpr Color kTextGround{0, 0, 0, 0};
inline constexpr Rect kTextBorder{0, 0, 0, 0};
