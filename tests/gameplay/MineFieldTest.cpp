// Whole casts against a fixed field: the level is filled through NapManChoi
// from queued random results, then each activity step runs as the play page
// runs it (walk, rope, hit test, blast) until the hook is home again.
#include <gtest/gtest.h>

#include "MineWorld.h"
#include "gameplay/KindTable.h"

namespace {

struct MineField : ::testing::Test {
    MineWorld world;
    std::shared_ptr<VatThe> nugget, keg, stone, nearDiamond, farDiamond;

    void SetUp() override {
        const struct {
            int kind;
            int w, h;
        } sizes[] = {{3, 54, 46}, {16, 40, 44}, {5, 62, 52}, {7, 24, 20}};
        for (const auto& size : sizes) {
            world.fake.AddTexture(KindImagePath(KindByNumber(size.kind), 0), size.w, size.h);
        }
        Zandrel& game = world.game;
        game.NapVatThe();
        game.manchoi = 8;
        // Five objects: a small nugget under the miner, a keg down to the
        // left with a stone inside its blast square, a diamond touching the
        // square's right edge and one far to the right.
        world.fake.QueueInts({5, 3, 16, 5, 7, 7});
        world.fake.QueueFloats({275, 300, 110, 380, 20, 330, 230, 300, 560, 250});
        game.NapManChoi();
        ASSERT_EQ(game.soluongvatthe, 5);
        // Sorted by bottom edge: 270, 320, 346, 382, 424.
        farDiamond = game.mangvatthe[0];
        nearDiamond = game.mangvatthe[1];
        nugget = game.mangvatthe[2];
        stone = game.mangvatthe[3];
        keg = game.mangvatthe[4];
        ASSERT_EQ(farDiamond->toadox, 560);
        ASSERT_EQ(nearDiamond->toadox, 230);
        ASSERT_EQ(nugget->theloai, "vang");
        ASSERT_EQ(stone->theloai, "da");
        ASSERT_EQ(keg->theloai, "thuocno");
        // Level 8 takes 74 %: 600, 600, 150, 45 and 0 give 444 + 444 + 111 + 33.
        EXPECT_EQ(game.muctieu, 1032);

        game.nvonglao = world.Miner();
        game.amgaptrung = std::make_shared<SoundClip>("AmThanh/AmGapTrung");
        game.ambomno = std::make_shared<SoundClip>("AmThanh/AmBomNo");
    }

    // Runs activity steps until the hook is home; answers how many.
    int PlayCast() {
        int steps = 0;
        while (world.game.nvonglao->dangthadaykeo == 1 && steps < 2000) {
            world.PlayStep();
            ++steps;
        }
        return steps;
    }
};

TEST_F(MineField, ThreeCasts) {
    NhanVat& miner = *world.game.nvonglao;

    // Cast 1, straight down: the hook box first reaches the nugget's top edge
    // (y 300) at rope length 139, the 18th step out. The nugget (weight 4)
    // comes in at 3 per step: 126 / 3 = 42 steps, then the arrival step.
    world.CastAt(360);
    for (int step = 1; step <= 18; ++step) {
        world.PlayStep();
    }
    ASSERT_EQ(miner.vattheduockeo, nugget);
    EXPECT_FLOAT_EQ(miner.dodaidaydatha, 139);
    EXPECT_EQ(nugget->toadox, 302 - 27);
    EXPECT_EQ(nugget->toadoy, 297 - 9);
    EXPECT_FLOAT_EQ(miner.tocdokeo, 3);
    world.fake.QueueInts({100});  // parking spread
    EXPECT_EQ(PlayCast(), 42 + 1);
    EXPECT_EQ(miner.diemso, 650);
    EXPECT_EQ(nugget->toadox, 270 + 100 - 27 - 50);
    EXPECT_EQ(nugget->toadoy, 180 - 46);
    EXPECT_EQ(nugget->anhien, 1);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmGapTrung"), 1);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmAnTien"), 1);

    // Cast 2, at 396 (36 degrees left of straight down): the hook box meets
    // the keg at rope length 272, the 37th step out. The blast removes the
    // keg and the stone; the diamond touching the square's edge stays. The
    // hook comes home at full speed (37 steps) and scores nothing.
    world.CastAt(396);
    int out = 0;
    while (miner.vattheduockeo == nullptr && out < 100) {
        world.PlayStep();
        ++out;
    }
    EXPECT_EQ(out, 37);
    EXPECT_EQ(miner.vattheduockeo, keg);
    EXPECT_FLOAT_EQ(miner.dodaidaydatha, 272);
    EXPECT_EQ(keg->anhien, 2);
    EXPECT_EQ(stone->anhien, 2);
    EXPECT_EQ(nearDiamond->anhien, 1);
    EXPECT_EQ(farDiamond->anhien, 1);
    EXPECT_EQ(nugget->anhien, 1);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmBomNo"), 1);
    world.fake.QueueInts({0});
    EXPECT_EQ(PlayCast(), 37 + 1);
    EXPECT_EQ(miner.diemso, 650);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmAnTien"), 2);
    EXPECT_EQ(keg->toadoy, 180 - 44);

    // Cast 3, straight down again: the hook passes through the parked nugget
    // (bottom edge on the surface line) and finds nothing: 142 steps.
    world.CastAt(360);
    EXPECT_EQ(PlayCast(), 142);
    EXPECT_EQ(miner.diemso, 650);
    EXPECT_EQ(nugget->toadoy, 134);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmGapTrung"), 2);
    EXPECT_TRUE(world.fake.queuedInts.empty());
}

}  // namespace
