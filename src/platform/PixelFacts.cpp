/*
 * Scans a picture's pixels for its longest opaque band, counted from the top, and for a single
 * colour.
 */
#include "platform/PixelFacts.h"

#include <tuple>

PixelFacts FindPixelFacts(const Color32* pixels, int width, int height) {
    PixelFacts facts;
    std::tie(facts.bandFirst, facts.bandEnd) = LongestOpaqueRun(height, [&](int row) {
        // Stored bottom row first.
        return OpaqueLine(pixels + static_cast<std::size_t>(height - 1 - row) * width, width);
    });
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // An empty picture has no first pixel to read, so `oneColour` stays false.
    if (count > 0) {
        facts.colour = pixels[0];
        facts.oneColour =
            std::all_of(pixels, pixels + count, [&facts](Color32 pixel) { return pixel == facts.colour; });
    }
    return facts;
}
