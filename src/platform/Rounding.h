// The exact arithmetic the layout depends on.
#pragma once

#include <cmath>
#include <cstdint>

// Nearest integer, ties to the even integer (2.5 gives 2, 3.5 gives 4,
// -2.5 gives -2), from a single-precision value.
inline int RoundHalfEven(float value) {
    const float floorValue = std::floor(value);
    const float diff = value - floorValue;
    std::int64_t result = static_cast<std::int64_t>(floorValue);
    if (diff > 0.5f || (diff == 0.5f && (result % 2 != 0))) {
        ++result;
    }
    return static_cast<int>(result);
}

// A design coordinate or length times a scale factor (pixels per design
// unit), rounded to whole pixels as every layout rectangle is.
inline float ToPixels(float design, float scale) {
    return static_cast<float>(RoundHalfEven(design * scale));
}

// Integer division truncating toward zero (as C++ does; named so that the
// intent shows where it is part of the behaviour).
inline int TruncDiv(int numerator, int denominator) {
    return numerator / denominator;
}

// The low 32 bits of `value` as a signed integer: the result of 32-bit integer
// arithmetic that wraps on overflow. Products of a value and the level number
// are taken in 64 bits and brought back through this, so that no level, however
// high, overflows a 32-bit integer, and every ordinary level gives the plain
// product.
inline int WrapToInt32(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}
