// What a renderer decides from a picture's pixels as it uploads them: the
// band of fully opaque rows (copied without blending) and whether every
// pixel is one colour (filled rather than filtered). A decoding worker finds
// them right after a decode ahead, so that the game thread's upload need not
// pass over the pixels again (PictureSource, Texture::DecodedFacts).
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/Color32.h"

struct PixelFacts {
    // The longest band [bandFirst, bandEnd) of fully opaque rows, counted
    // from the top row; the whole picture when every pixel is opaque.
    int bandFirst = 0;
    int bandEnd = 0;
    bool oneColour = false;  // every pixel is `colour`
    Color32 colour{};
};

// The longest run [first, end) of the rows 0 to `rows` - 1 for which
// `opaque(row)` holds.
template <typename RowOpaque>
std::pair<int, int> LongestOpaqueRun(int rows, RowOpaque opaque) {
    std::pair<int, int> longest{0, 0};
    int runStart = 0;
    for (int row = 0; row <= rows; ++row) {
        if (row < rows && opaque(row)) {
            continue;
        }
        if (row - runStart > longest.second - longest.first) {
            longest = {runStart, row};
        }
        runStart = row + 1;
    }
    return longest;
}

inline bool OpaqueLine(const Color32* line, int width) {
    return std::all_of(line, line + width, [](Color32 pixel) { return pixel.a == 255; });
}

// The facts of `width` x `height` pixels stored bottom row first.
PixelFacts FindPixelFacts(const Color32* pixels, int width, int height);
