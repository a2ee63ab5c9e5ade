// The baker's continuation of a background past its edges, on small
// pictures: what runs along the edge goes on, what only touches it does not
// become a bar beside the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EdgeContinuation.h"

namespace {

constexpr Rgba kSoil{120, 80, 50, 255};
constexpr Rgba kPebble{200, 200, 210, 255};
constexpr Rgba kOutline{40, 25, 15, 255};

// 100 x 60 units of soil at density 1, grown by 100 beside it and 40 above
// and below.
constexpr int kWidth = 100;
constexpr int kHeight = 60;
constexpr int kSide = 100;
constexpr int kBand = 40;

void Paint(Picture& picture, int x0, int y0, int x1, int y1, Rgba colour) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            picture.at(x, y) = colour;
        }
    }
}

bool Same(Rgba a, Rgba b) {
    const auto near = [](int x, int y) { return x - y <= 1 && y - x <= 1; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

struct Probe {
    int x;  // in the grown picture
    int y;
    Rgba expected;
};

struct Case {
    std::string name;
    std::function<void(Picture&)> paint;
    std::vector<Probe> probes;
};

// Right of the background, `k` units past its edge, in its row `y`.
Probe Right(int k, int y, Rgba expected) {
    return {kSide + kWidth - 1 + k, kBand + y, expected};
}
Probe Left(int k, int y, Rgba expected) {
    return {kSide - k, kBand + y, expected};
}
Probe Below(int x, int k, Rgba expected) {
    return {kSide + x, kBand + kHeight - 1 + k, expected};
}

TEST(EdgeContinuation, WhatRunsAlongTheEdgeGoesOnAndWhatTouchesItFadesOut) {
    const std::vector<Case> cases = {
        // A pebble 20 units long cut by the right edge: seamless at the edge,
        // soil again past the soft join, not a pebble-coloured bar.
        {"streak at the right edge",
         [](Picture& p) { Paint(p, 80, 10, kWidth, 13, kPebble); },
         {Right(1, 11, kPebble), Right(16, 11, kSoil), Right(40, 11, kSoil), Right(kSide, 11, kSoil)}},
        // The same upright at the bottom edge, for the strip below.
        {"streak at the bottom edge",
         [](Picture& p) { Paint(p, 50, 35, 53, kHeight, kPebble); },
         {Below(51, 1, kPebble), Below(51, 16, kSoil), Below(51, kBand, kSoil)}},
        // A stroke down the left edge does not smear beside it.
        {"stroke down the edge",
         [](Picture& p) { Paint(p, 0, 0, 2, kHeight, kOutline); },
         {Left(1, 30, kOutline), Left(14, 30, kSoil), Left(kSide, 30, kSoil)}},
        // A band's outline running level across the picture goes on all the way.
        {"level outline",
         [](Picture& p) { Paint(p, 0, 25, kWidth, 27, kOutline); },
         {Left(kSide, 25, kOutline), Right(kSide, 26, kOutline), Right(kSide, 28, kSoil)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture background(kWidth, kHeight);
        Paint(background, 0, 0, kWidth, kHeight, kSoil);
        c.paint(background);
        const Picture grown = ContinuePastEdges(background, 1, kSide, kBand);
        ASSERT_EQ(grown.width, kWidth + 2 * kSide);
        ASSERT_EQ(grown.height, kHeight + 2 * kBand);
        for (const Probe& probe : c.probes) {
            const Rgba got = grown.at(probe.x, probe.y);
            EXPECT_TRUE(Same(got, probe.expected))
                << "at (" << probe.x << ", " << probe.y << "): " << int(got.r) << "," << int(got.g) << ","
                << int(got.b) << "," << int(got.a) << " instead of " << int(probe.expected.r) << ","
                << int(probe.expected.g) << "," << int(probe.expected.b);
        }
    }
}

}  // namespace
