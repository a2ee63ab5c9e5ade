// The text of a number as the game shows it: a double in its shortest plain
// decimal form (the fewest digits that read back as the same value), without
// grouping separators and without a decimal point when it is whole; 650 gives
// "650", 0.25 gives "0.25", 1e21 gives "1000000000000000000000". Negative zero
// is written "0". ChuanHoaDiemSo adds the grouping where the game wants it.
#pragma once

#include <string>

// Room for the longest such text (a subnormal written out in full).
inline constexpr int kNumberTextCapacity = 340;

// Writes the text of `value` into [first, last) and answers the end of what
// was written; writes nothing and answers `first` when it does not fit.
char* WriteNumberText(double value, char* first, char* last);

std::string NumberText(double value);
