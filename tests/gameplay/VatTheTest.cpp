/*
 * Checks the table of object kinds and the objects built from it: how they are framed, walk,
 * change images and are drawn. A creature's HoatCanh draws direction, speed and length of a run
 * when it has none, then walks and advances the image. HienThi only draws, blending between the
 * position saved by KeepPreviousStep and the current one, so the save has to come before the step.
 */
#include <gtest/gtest.h>

#include <set>

#include "MineWorld.h"
#include "gameplay/KindTable.h"
#include "gameplay/VatThe.h"

namespace {

// Kind numbers start at 1 and each must lead to the row that carries it. The two speeds follow
// from 7 minus the weight; the subtraction rounds in float, hence the tolerance.
TEST(KindTable, TellingRows) {
    for (int number = 1; number <= kKindCount; ++number) {
        EXPECT_EQ(KindByNumber(number).number, number);
    }
    // The heaviest stone and the coffin reel in at 0.9 and 0.7 units per step.
    EXPECT_FLOAT_EQ(KindByNumber(4).donang, 6.1f);
    EXPECT_NEAR(7 - KindByNumber(4).donang, 0.9f, 1e-6f);
    EXPECT_FLOAT_EQ(KindByNumber(17).donang, 6.3f);
    EXPECT_NEAR(7 - KindByNumber(17).donang, 0.7f, 1e-6f);

    // Collecting whole sets also catches a kind that is wrongly added, not just one that is
    // missing.
    std::set<int> diamonds;
    std::set<int> walkers;
    for (const ObjectKind& kind : kKindTable) {
        if (kind.theloai == "kimcuong") {
            diamonds.insert(kind.number);
        }
        if (kind.kieudongtinh == 1) {
            walkers.insert(kind.number);
        }
    }
    EXPECT_EQ(diamonds, (std::set<int>{7, 28, 31, 34}));
    EXPECT_EQ(walkers, (std::set<int>{27, 28, 29, 30, 31, 32, 33, 34, 35}));
    EXPECT_EQ(KindByNumber(32).vungtocdo, (Point{1, 3}));
    EXPECT_EQ(KindByNumber(31).vungtocdo, (Point{4, 7}));
    EXPECT_EQ(KindByNumber(1).vungtocdo, (Point{1, 7}));
}

// Positions count from 0 but image files from 1, so position 13 is file 14. Kind 14 has a single
// image that still sits in a numbered folder.
TEST(KindTable, ImagePaths) {
    EXPECT_EQ(KindImageCount(KindByNumber(1)), 1);
    EXPECT_EQ(KindImagePath(KindByNumber(1), 0), "HinhAnh/CucVang1");
    EXPECT_EQ(KindImagePath(KindByNumber(14), 0), "HinhAnh/NgocTheoBo/4");
    EXPECT_EQ(KindImageCount(KindByNumber(28)), 14);
    EXPECT_EQ(KindImagePath(KindByNumber(28), 13), "HinhAnh/TomVaKimCuong/14");
    EXPECT_EQ(KindImageCount(KindByNumber(35)), 16);
    EXPECT_EQ(KindImagePath(KindByNumber(35), 0), "HinhAnh/MickeyDiCham/1");
}

// Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The image count is divided
// by two as an integer, one half for each walking direction. The pivot starts at (0, 0) until a
// catch sets it.
TEST(VatThe, ConstructorRoundsTheFrameAndHalvesTheImages) {
    MineWorld world;
    const auto images =
        std::make_shared<TextureList>(TextureList{MineWorld::Named("a"), MineWorld::Named("b")});
    const VatThe vatthe(world.game, images, 0, {1, 7}, "cucvang", "vang", Rect{2.5f, 3.5f, 10.5f, 11.5f}, 1,
                        500, 6, {52, 17}, 1, 1);
    EXPECT_EQ(vatthe.toadox, 2);
    EXPECT_EQ(vatthe.toadoy, 4);
    EXPECT_EQ(vatthe.chieurong, 10);
    EXPECT_EQ(vatthe.chieudai, 12);
    EXPECT_EQ(vatthe.soanhthanhphan, 1);
    EXPECT_EQ(vatthe.anhhienthi, (*images)[0]);
    EXPECT_EQ(vatthe.tamxoay, (Point{0, 0}));

    // One image gives 0 frames per direction, 14 give 7, 16 give 8.
    EXPECT_EQ(world.Object(1, 0, 0, 5, 5)->soanhthanhphan, 0);
    EXPECT_EQ(world.Object(27, 0, 0, 5, 5)->soanhthanhphan, 7);
    EXPECT_EQ(world.Object(29, 0, 0, 5, 5)->soanhthanhphan, 8);
}

TEST(VatThe, FirstStepStartsARunAndWalks) {
    MineWorld world;
    auto creature = world.Object(29, 100, 300, 30, 20);
    world.fake.QueueInts({2, 5, 33});  // left, speed 5, 33 steps
    creature->HoatCanh();
    // The direction is stored as an offset into the images: 0 for right, and for left the 8 images
    // of the first half.
    EXPECT_EQ(creature->huongdichuyen, 8);
    EXPECT_EQ(creature->tocdodichuyen, 5);
    EXPECT_EQ(creature->tocdoht, 3);
    EXPECT_EQ(creature->sodemhoatcanh, 33);
    EXPECT_EQ(creature->demhoatcanh, 1);
    EXPECT_EQ(creature->toadox, 95);
}

// The turning points are one width plus one step from the edges: 30 + 4 = 34, and 640 - 34 = 606.
// On reaching one, the creature spends the step turning and stays in place. From just inside it
// still takes a full step, so 605 becomes 609, where its right edge is at 639.
TEST(VatThe, TurningPoints) {
    struct Case {
        const char* name;
        int direction;  // 1 right, 2 left
        int x;
        int xAfter;
        bool walksLeftAfter;
    };
    // Width 30, speed 4: the left turning point is x = 34, the right one 606.
    const Case cases[] = {
        {"left, just inside", 2, 35, 31, true},
        {"left, at the turning point", 2, 34, 34, false},
        {"right, just inside", 1, 605, 609, false},
        {"right, at the turning point", 1, 606, 606, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MineWorld world;
        auto creature = world.Object(29, c.x, 300, 30, 20);
        world.fake.QueueInts({c.direction, 4, 50});
        creature->HoatCanh();
        EXPECT_EQ(creature->toadox, c.xAfter);
        EXPECT_EQ(creature->huongdichuyen != 0, c.walksLeftAfter);
    }
}

TEST(VatThe, FramesCycleThroughTheDirectionsHalf) {
    MineWorld world;
    auto creature = world.Object(29, 300, 300, 30, 20);
    const TextureList& images = *creature->anhthanhphan;
    // A run of 60 steps outlasts the test, so no new draw can change the speed halfway.
    world.fake.QueueInts({1, 6, 60});  // right, speed 6: each frame shows for 2 steps
    creature->HoatCanh();
    EXPECT_EQ(creature->anhhienthi, images[0]);
    creature->HoatCanh();
    EXPECT_EQ(creature->anhhienthi, images[1]);
    for (int step = 3; step <= 16; ++step) {
        creature->HoatCanh();
    }
    EXPECT_EQ(creature->anhhienthi, images[0]);  // the cycle of 8 frames × 2 steps closed
    EXPECT_EQ(creature->chayhoatcanh, 0);

    // Turning does not restart the counter: the next frame comes from the other half.
    creature->huongdichuyen = 8;
    creature->HoatCanh();
    creature->HoatCanh();
    EXPECT_EQ(creature->anhhienthi, images[9]);
}

// The held state stops the walk but not the images, so a caught creature keeps moving its legs on
// the hook.
TEST(VatThe, HeldCreatureCyclesButDoesNotWalk) {
    MineWorld world;
    auto creature = world.Object(29, 300, 300, 30, 20);
    creature->tinhtrang = 1;
    world.fake.QueueInts({1, 7, 60});  // speed 7: a new frame every step
    creature->HoatCanh();
    EXPECT_EQ(creature->toadox, 300);
    EXPECT_EQ(creature->anhhienthi, (*creature->anhthanhphan)[1]);
}

TEST(VatThe, DrawsTurnedAroundItsPivotUnlessRemovedOrNameless) {
    MineWorld world;
    auto vatthe = world.Object(3, 100, 200, 54, 46);
    vatthe->HienThi();
    ASSERT_EQ(world.fake.draws.size(), 1u);
    EXPECT_EQ(world.fake.draws[0].rect, (Rect{100, 200, 54, 46}));
    EXPECT_TRUE(world.fake.draws[0].matrix.IsIdentity());

    world.fake.draws.clear();
    vatthe->gocxoay = 90;
    vatthe->tamxoay = {27, 9};
    vatthe->HienThi();
    ASSERT_EQ(world.fake.draws.size(), 1u);
    // A quarter turn around the pivot (127, 209) keeps the pivot in place.
    const Point pivot = world.fake.draws[0].matrix.Apply({127, 209});
    EXPECT_NEAR(pivot.x, 127, 1e-3);
    EXPECT_NEAR(pivot.y, 209, 1e-3);
    // A point to the right of the pivot ends up below it: positive angles turn clockwise on the
    // screen, where y grows downwards.
    EXPECT_NEAR(world.fake.draws[0].matrix.Apply({128, 209}).y, 210, 1e-3);
    // The turned matrix must not remain set, or whatever is drawn next would be rotated too.
    EXPECT_TRUE(GetDrawMatrix().IsIdentity());

    world.fake.draws.clear();
    vatthe->tenvatthe = "rong";
    vatthe->HienThi();
    // The name is restored first, so that the removed state alone has to suppress the second draw.
    vatthe->tenvatthe = "cucvang";
    vatthe->anhien = 2;
    vatthe->HienThi();
    EXPECT_TRUE(world.fake.draws.empty());
}

// Between two steps a walking creature is drawn part way along its step;
// at a fraction of 1, and once the step begins that it stands still in, it
// is drawn where it stands.
TEST(VatThe, BetweenTwoStepsAWalkingCreatureIsDrawnPartWay) {
    MineWorld world;
    auto creature = world.Object(29, 100, 300, 30, 20);
    world.fake.QueueInts({2, 4, 33});  // left, speed 4, 33 steps
    // Saves x 100 as the start of the blend; the step then moves to 96, and a fraction of 0.25
    // gives 100 - 1 = 99.
    creature->KeepPreviousStep();
    creature->HoatCanh();
    ASSERT_EQ(creature->toadox, 96);
    const struct {
        float fraction;
        float x;
    } cases[] = {{0, 100}, {0.25f, 99}, {0.5f, 98}, {1, 96}};
    for (const auto& c : cases) {
        world.fake.draws.clear();
        SetStepBlend(c.fraction);
        creature->HienThi();
        ASSERT_EQ(world.fake.draws.size(), 1u);
        EXPECT_EQ(world.fake.draws[0].rect, (Rect{c.x, 300, 30, 20})) << c.fraction;
    }
    creature->tinhtrang = 1;  // held: it stops walking
    // The new snapshot replaces 100 with 96. Without it, the half blend below would still draw the
    // creature at 98.
    creature->KeepPreviousStep();
    creature->HoatCanh();
    world.fake.draws.clear();
    SetStepBlend(0.5f);
    creature->HienThi();
    EXPECT_EQ(world.fake.draws[0].rect, (Rect{96, 300, 30, 20}));
    // The blend is shared by later tests, which expect objects to be drawn where they stand.
    SetStepBlend(1);
}

}  // namespace
