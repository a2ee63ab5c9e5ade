/*
 * Checks FindPixelFacts on tiny pictures: the longest run of fully opaque rows, and whether all
 * pixels share one colour. The cases are written top row first and turned over before the call,
 * because pixels are stored bottom row first while the band is counted from the top.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/PixelFacts.h"

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kClear{0, 0, 0, 0};

// Pictures of 2 x 4 pixels, given top row first.
struct Case {
    const char* name;
    std::vector<Color32> topRowFirst;
    int bandFirst;
    // One past the band's last row: with row 1 clear, rows 2 and 3 beat the single row 0 and give
    // 2 and 4.
    int bandEnd;
    bool oneColour;
};

TEST(PixelFactsTest, TheLongestOpaqueBandAndOneColourAreFoundTopRowFirst) {
    const Case cases[] = {
        {"one colour", {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed}, 0, 4, true},
        {"two colours", {kRed, kBlue, kRed, kRed, kRed, kRed, kRed, kRed}, 0, 4, false},
        {"clear top row", {kClear, kRed, kRed, kRed, kRed, kRed, kRed, kRed}, 1, 4, false},
        {"clear middle", {kRed, kRed, kClear, kClear, kRed, kRed, kRed, kRed}, 2, 4, false},
        {"all clear", {kClear, kClear, kClear, kClear, kClear, kClear, kClear, kClear}, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Stored bottom row first.
        std::vector<Color32> stored;
        for (int row = 3; row >= 0; --row) {
            // Each row is two pixels, so row 3 copies elements 6 and 7 first.
            stored.insert(stored.end(), c.topRowFirst.begin() + row * 2, c.topRowFirst.begin() + row * 2 + 2);
        }
        const PixelFacts facts = FindPixelFacts(stored.data(), 2, 4);
        EXPECT_EQ(facts.bandFirst, c.bandFirst) << c.name;
        EXPECT_EQ(facts.bandEnd, c.bandEnd) << c.name;
        EXPECT_EQ(facts.oneColour, c.oneColour) << c.name;
    }
}

}  // namespace
