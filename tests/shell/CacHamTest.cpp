/*
 * Exercises the helpers of CacHam: scaling rectangles to the screen, hit tests, rotated pictures,
 * lines, saved values and the store page. The scaling and hit tests are plain arithmetic and run
 * without a backend. The others create a FakeBackend first, call the helper, and then inspect what
 * the fake recorded. The draw matrix is global state, so the drawing tests also check that a
 * helper leaves it as it found it.
 */
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/fake/FakeBackend.h"
#include "shell/CacHam.h"

namespace {

struct ScaleCase {
    const char* label;
    int x, y, width, height;
    float tileX, tileY;
    Rect expected;
};

// Position and size are rounded separately, so the width is not the distance between rounded
// edges. In the negative case x is -2.5, giving -2, and width is 7.5, giving 8, although the right
// edge (-1 + 3) * 2.5 is exactly 5. The tie factors are exact in binary, so these really are ties.
TEST(CacHamTest, BoHinhAnhRoundsEachProductHalfToEven) {
    const ScaleCase cases[] = {
        {"ties at 2.5 go down", 1, 1, 1, 1, 2.5f, 2.5f, {2, 2, 2, 2}},
        {"ties at 3.5 go up", 1, 1, 1, 1, 3.5f, 3.5f, {4, 4, 4, 4}},
        {"1280 x 720 screen", 10, 400, 70, 70, 2.0f, 1.5f, {20, 600, 140, 105}},
        {"negative tie goes to even", -1, -3, 3, 5, 2.5f, 0.5f, {-2, -2, 8, 2}},
        {"independent axes", 0, -120, 640, 400, 1.0f, 1.5f, {0, -180, 640, 600}},
    };
    CacHam dungham;
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(dungham.BoHinhAnh(c.x, c.y, c.width, c.height, c.tileX, c.tileY), c.expected) << c.label;
    }
}

TEST(CacHamTest, ContainmentCountsEdgesButOverlapNeedsArea) {
    CacHam dungham;
    // Covers 10 to 30 on both axes, which puts the first two points on corners.
    const Rect box{10, 10, 20, 20};
    EXPECT_TRUE(dungham.KiemTraChua({10, 30}, box));
    EXPECT_TRUE(dungham.KiemTraChua({30, 10}, box));
    EXPECT_FALSE(dungham.KiemTraChua({30.5f, 20}, box));
    EXPECT_FALSE(dungham.KiemTraChua({20, 9.5f}, box));

    EXPECT_FALSE(dungham.KiemTraGiaoHCN(box, {30, 10, 10, 10})) << "sharing the right edge";
    EXPECT_FALSE(dungham.KiemTraGiaoHCN(box, {10, 0, 10, 10})) << "sharing the top edge";
    EXPECT_FALSE(dungham.KiemTraGiaoHCN(box, {30, 30, 5, 5})) << "touching at a corner";
    EXPECT_TRUE(dungham.KiemTraGiaoHCN(box, {29, 29, 5, 5}));
    EXPECT_TRUE(dungham.KiemTraGiaoHCN(box, {15, 15, 2, 2})) << "inside";
    EXPECT_TRUE(dungham.KiemTraGiaoHCN({15, 15, 2, 2}, box)) << "around";
}

// Compares where a point lands instead of the matrix entries; the tolerance absorbs float error
// from the rotation.
void ExpectMaps(const DrawMatrix& matrix, Point from, Point to) {
    const Point mapped = matrix.Apply(from);
    EXPECT_NEAR(mapped.x, to.x, 1e-3f);
    EXPECT_NEAR(mapped.y, to.y, 1e-3f);
}

TEST(CacHamTest, XoayHinhAnhTurnsAroundThePivotInPixelsAndRestoresTheMatrix) {
    FakeBackend fake;
    CacHam dungham;
    const auto picture = fake.AddTexture("HinhAnh/Thu", 4, 4);
    const Rect box{100, 50, 40, 20};
    dungham.XoayHinhAnh(picture, 90, box, {10, 5}, 2.0f, 1.5f);

    ASSERT_EQ(fake.draws.size(), 1u);
    EXPECT_EQ(fake.draws[0].textureName, "HinhAnh/Thu");
    EXPECT_EQ(fake.draws[0].rect, box);
    // Only the pivot offset is scaled, the box is already in pixels: 100 + 10 * 2 = 120 and 50 + 5
    // * 1.5 = 57.5.
    const Point pivot{120, 57.5f};
    ExpectMaps(fake.draws[0].matrix, pivot, pivot);
    // Fixes the direction of the turn: with y growing downwards, one step right becomes one step
    // down.
    ExpectMaps(fake.draws[0].matrix, {pivot.x + 1, pivot.y}, {pivot.x, pivot.y + 1});
    EXPECT_TRUE(GetDrawMatrix().IsIdentity());
}

TEST(CacHamTest, VeDuongThangStretchesTheRecolouredDotAlongTheLine) {
    FakeBackend fake;
    CacHam dungham;
    const Color red{1, 0, 0, 1};

    dungham.VeDuongThang(4, red, {10, 10}, {10, 50});           // straight down: 90 degrees
    dungham.VeDuongThang(2, {0, 1, 0, 1}, {50, 10}, {10, 10});  // to the left: 180 degrees

    ASSERT_EQ(fake.draws.size(), 2u);
    EXPECT_EQ(fake.draws[0].texture, dungham.diemve.get());
    EXPECT_EQ(fake.draws[1].texture, dungham.diemve.get()) << "one texture for every line";
    // The dot is laid out horizontally from the start point, as long as the line and centred on it
    // across its thickness (10 - 4 / 2 = 8), then the matrix turns it around the start.
    EXPECT_EQ(fake.draws[0].rect, (Rect{10, 8, 40, 4}));
    ExpectMaps(fake.draws[0].matrix, {11, 10}, {10, 11});
    // The unrotated box runs right from 50 to 90; the half turn brings it back over 50 to 10.
    EXPECT_EQ(fake.draws[1].rect, (Rect{50, 9, 40, 2}));
    ExpectMaps(fake.draws[1].matrix, {51, 10}, {49, 10});
    EXPECT_EQ(dungham.diemve->GetPixel32(0, 0), (Color32{0, 255, 0, 255})) << "recoloured for the last line";
    ExpectMaps(GetDrawMatrix(), {7, 3}, {7, 3});
}

TEST(CacHamTest, VeDuongThangFromAPointToItselfDrawsNothing) {
    FakeBackend fake;
    CacHam dungham;
    // Starts from a matrix that is not the identity, so that a reset would show up as well as a
    // leftover rotation.
    RotateAroundPivot(30, {5, 5});
    const DrawMatrix before = GetDrawMatrix();

    dungham.VeDuongThang(3, {1, 1, 1, 1}, {20, 20}, {20, 20});

    EXPECT_TRUE(fake.draws.empty());
    EXPECT_EQ(GetDrawMatrix(), before);
}

TEST(CacHamTest, StoreWrapperWritesThroughAndReadsEmptyForUnknownKeys) {
    FakeBackend fake;
    CacHam dungham;
    EXPECT_EQ(dungham.DocDuLieu("luutrochoi.bmt"), "");

    dungham.LuuDuLieu("luutrochoi.bmt", "500|0");

    EXPECT_EQ(fake.prefs["luutrochoi.bmt"], "500|0");
    // Saving flushes by itself, and the earlier read caused no flush.
    EXPECT_EQ(fake.flushes, 1);
    EXPECT_EQ(dungham.DocDuLieu("luutrochoi.bmt"), "500|0");
}

TEST(CacHamTest, RateGameOpensTheStorePageOfThisApplication) {
    FakeBackend fake;
    CacHam dungham;
    // The identifier is appended directly, so the prefix carries its own closing slash.
    dungham.storeAddressPrefix = "https://store.example/app/";
    dungham.RateGame();
    ASSERT_EQ(fake.openedUrls.size(), 1u);
    EXPECT_EQ(fake.openedUrls[0], "https://store.example/app/" + AppIdentifier());
}

}  // namespace
