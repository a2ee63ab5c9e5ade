/*
 * Checks the bookkeeping of which parts of a frame are already painted. Rectangles go in through
 * Add, and ForEachUncovered answers the remaining area as rectangles. TimesPainted plays both sets
 * onto a grid of counters, so a gap shows as 0 and a double painting as 2 or more. The later tests
 * pin down the limit on stored rectangles and what counts as an overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/sdl/FrameCover.h"

namespace {

using Area = FrameCover::Area;

// How often each pixel of a `width` x `height` frame is painted when the
// rectangles added are (once, however often they overlap) and then those
// the cover answers as uncovered: every pixel must be painted exactly once.
std::vector<int> TimesPainted(const FrameCover& cover, std::initializer_list<Area> added, int width,
                              int height) {
    std::vector<int> times(static_cast<std::size_t>(width) * height, 0);
    const auto paint = [&](const Area& area, bool once) {
        for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, height); ++y) {
            for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, width); ++x) {
                int& pixel = times[static_cast<std::size_t>(y) * width + x];
                // Added rectangles may overlap, so they set the counter to 1; uncovered ones add
                // to it, which exposes any overlap with the added ones or with each other.
                pixel = once ? 1 : pixel + 1;
            }
        }
    };
    for (const Area& area : added) {
        paint(area, true);
    }
    cover.ForEachUncovered(width, height, [&](const Area& area) {
        // Paint clips to the frame and would hide an answer that is empty or reaches outside, so
        // the bounds are checked here first.
        EXPECT_TRUE(area.w > 0 && area.h > 0 && area.x >= 0 && area.y >= 0 && area.x + area.w <= width &&
                    area.y + area.h <= height)
            << area.x << " " << area.y << " " << area.w << " " << area.h;
        paint(area, false);
    });
    return times;
}

TEST(FrameCoverTest, WhatIsLeftUncoveredIsEveryOtherPixelOnce) {
    struct Case {
        const char* name;
        std::initializer_list<Area> added;
    };
    // The frame is 32 x 20. In the top rows case, {6, -5, 20, 12} ends at row 7, level with its
    // neighbours, leaving rows 7 to 19 uncovered.
    const Case cases[] = {
        {"nothing covered", {}},
        {"all covered", {{0, 0, 32, 20}}},
        {"scenery beside a field and the field", {{0, 0, 6, 20}, {26, 0, 6, 20}, {6, 0, 20, 20}}},
        {"the top rows only", {{0, 0, 6, 7}, {26, 0, 6, 7}, {6, -5, 20, 12}}},
        {"overlapping and reaching off the frame", {{-4, -4, 10, 10}, {3, 3, 40, 5}, {20, 15, 30, 30}}},
        {"touching edge to edge", {{0, 0, 10, 10}, {10, 0, 10, 10}, {0, 10, 20, 10}}},
    };
    for (const Case& test : cases) {
        FrameCover cover;
        for (const Area& area : test.added) {
            ASSERT_TRUE(cover.Add(area));
        }
        const std::vector<int> times = TimesPainted(cover, test.added, 32, 20);
        // Wrong pixels are summed so that a bad case fails once by name instead of up to 640
        // times.
        int wrong = 0;
        for (const int painted : times) {
            wrong += painted == 1 ? 0 : 1;
        }
        EXPECT_EQ(wrong, 0) << test.name;
    }
}

TEST(FrameCoverTest, EmptyRectanglesTakeNoRoomAndAFullCoverSaysSo) {
    FrameCover cover;
    EXPECT_TRUE(cover.Add({5, 5, 0, 10}));
    EXPECT_EQ(cover.count(), 0);
    for (int i = 0; i < FrameCover::kRoom; ++i) {
        ASSERT_TRUE(cover.Add({i, 0, 1, 1}));
    }
    // This rectangle lies clear of the stored ones in row 0, so it is refused for lack of room
    // alone.
    EXPECT_FALSE(cover.Add({0, 5, 1, 1}));
    EXPECT_EQ(cover.count(), FrameCover::kRoom);
}

TEST(FrameCoverTest, TouchingMeansSharingAPixel) {
    FrameCover cover;
    cover.Add({10, 10, 5, 5});
    // The stored rectangle spans 10 to 14 on both axes: pixel (14, 14) is shared, while x = 15 is
    // already outside.
    EXPECT_TRUE(cover.Touches({14, 14, 3, 3}));
    EXPECT_FALSE(cover.Touches({15, 10, 3, 3})) << "edge to edge";
    EXPECT_FALSE(cover.Touches({12, 12, 0, 3})) << "empty";
    EXPECT_FALSE(FrameCover::Overlap({0, 0, 5, 5}, {5, 0, 5, 5}));
}

}  // namespace
