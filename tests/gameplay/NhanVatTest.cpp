/*
 * Drives a miner through his steps against a fake backend and checks position, rope, score, items,
 * sounds and draws afterwards. A test sets fields or presses the pointer, then calls the input
 * methods and the step by hand. A catch runs in two stages that share the miner's state: KeoVatThe
 * applies the catch rules and starts the reel-in, and the step that finds the rope home pays out
 * and parks the object. Random results come from a queue in the backend, so they must be queued in
 * the order in which the two stages draw them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MineWorld.h"
#include "gameplay/NhanVat.h"

namespace {

// The world has to be declared before the miner, because members are initialised in order and the
// world makes the miner. GoogleTest builds a fresh fixture for each test, but loops over cases
// replace only the miner: the world stays, so recorded sounds, draws and the play time carry over
// from case to case.
struct MinerTest : ::testing::Test {
    MineWorld world;
    std::unique_ptr<NhanVat> miner = world.Miner();

    void Step(int level = 1) { miner->HoatDongThaDayKeo(world.game.thoigianchoi, level, 0.5f); }

    // Hooks `vatthe` (the catch rules run) and brings the rope home, so that
    // the next step is the arrival.
    void HookAndBringHome(const std::shared_ptr<VatThe>& vatthe, int level = 1) {
        // Marks the rope as out although no cast was made; the arrival sets it back to 0.
        miner->dangthadaykeo = 1;
        miner->KeoVatThe(vatthe, level);
        // 13 is the retracted length, so nothing is left to wind in, however slowly the weight of
        // the catch would make the rope move.
        miner->dodaidaydatha = 13;
    }
};

TEST_F(MinerTest, SwingsOver272To448PausingAtEachEnd) {
    std::vector<int> angles;
    // A full swing takes 178 steps, 88 moves and one pause each way, so 300 steps meet both ends
    // and run past a whole cycle.
    for (int step = 0; step < 300; ++step) {
        Step();
        angles.push_back(miner->gocxoay);
    }
    // The swing starts straight down at 360, and the first step already moves it by 2.
    EXPECT_EQ(angles[0], 362);
    EXPECT_EQ(angles[43], 448);  // 44 steps of 2 degrees to the left end
    EXPECT_EQ(angles[44], 448);  // the pause: the direction turns, the angle stays
    EXPECT_EQ(angles[45], 446);
    EXPECT_EQ(angles[132], 272);  // 88 steps to the right end
    EXPECT_EQ(angles[133], 272);
    EXPECT_EQ(angles[134], 274);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        EXPECT_TRUE(angles[i] >= 272 && angles[i] <= 448 && angles[i] % 2 == 0) << "step " << i;
        // Two equal neighbours mean a pause, which is allowed at the two ends only.
        if (i > 0 && angles[i] == angles[i - 1]) {
            EXPECT_TRUE(angles[i] == 272 || angles[i] == 448) << "step " << i;
        }
    }
    EXPECT_EQ(miner->anhhienthi->name, "miner/0");
}

// Walking answers to design y 84 to 165 and casting starts at 181. The strip from 166 to 180 does
// neither, and the rows sit on both sides of each limit.
TEST_F(MinerTest, TapRegionsForWalkingAndCasting) {
    struct Case {
        float designY;
        bool walks;
        bool casts;
    };
    const Case cases[] = {
        {83, false, false},  {84, true, false},   {165, true, false}, {166, false, false},
        {170, false, false}, {180, false, false}, {181, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designY);
        // A walk or cast begun in one row would otherwise still be running in the next.
        miner = world.Miner();
        world.fake.PressPointerAtDesign(400, c.designY);
        miner->ThietLapDiChuyen(0.5f);
        miner->CatchInputThaDayKeo(0.5f);
        world.fake.NextFrame();
        EXPECT_EQ(miner->ttdichuyen, c.walks);
        EXPECT_EQ(miner->dangthadaykeo == 1, c.casts);
    }
    // A cast freezes the rope angle and shows the throwing image.
    EXPECT_EQ(miner->anhhienthi->name, "miner/10");
    // The last row leaves a miner who cast with the rope hanging straight down: swing angle 360
    // corresponds to a rope direction of 270 degrees, kept in radians.
    EXPECT_FLOAT_EQ(miner->gockeo, 270 * 3.1415927f / 180);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmPhongDay"), 1);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmKeoDay"), 2);
}

// The rope origin lies 32 to the right of the miner's left edge, so a tap at 400 means an edge at
// 368. From 270 that is 98 units: 32 steps of 3 reach 366, and the 33rd is cut to 2 so that he
// lands exactly on the target instead of passing it.
TEST_F(MinerTest, WalksUntilTheRopeOriginIsUnderTheTap) {
    world.fake.PressPointerAtDesign(400, 100);
    miner->ThietLapDiChuyen(0.5f);
    EXPECT_EQ(miner->toadoxdich, 400);
    for (int step = 0; step < 32; ++step) {
        miner->DiChuyen();
    }
    EXPECT_EQ(miner->toadoxnv, 366);
    EXPECT_TRUE(miner->ttdichuyen);
    miner->DiChuyen();
    EXPECT_EQ(miner->toadoxnv, 368);
    EXPECT_EQ(miner->toadoxgoc, 400);
    EXPECT_FALSE(miner->ttdichuyen);
}

// The target is the rope origin, clamped to 32..573. With the origin 32 inside the image, that
// keeps the left edge within 0..541, and 541 + 99 is the field width of 640. A tap at 300 lies
// within the range and is taken as it is.
TEST_F(MinerTest, WalksNoFurtherThanKeepsHimWhollyOnTheField) {
    struct Case {
        float tapX;
        int target;
        int minerX;  // left edge of the 99-unit miner image where he stops
    };
    const Case cases[] = {
        {0, 32, 0},      {10, 32, 0},     {32, 32, 0},   {573, 573, 541}, {607, 573, 541},
        {640, 573, 541}, {300, 300, 268}, {-120, 32, 0}, {760, 573, 541},  // beside the field on a wide
                                                                           // screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapX);
        miner = world.Miner();
        world.fake.PressPointerAtDesign(c.tapX, 120);
        miner->ThietLapDiChuyen(0.5f);
        world.fake.NextFrame();
        EXPECT_EQ(miner->toadoxdich, c.target);
        // The longest walk, from 270 to 541, needs 91 steps of at most 3; the bound of 200 only
        // ends the loop for a miner who fails to arrive.
        for (int step = 0; step < 200 && miner->ttdichuyen; ++step) {
            miner->DiChuyen();
        }
        EXPECT_FALSE(miner->ttdichuyen);
        EXPECT_EQ(miner->toadoxnv, c.minerX);
        EXPECT_EQ(miner->toadoxgoc, c.minerX + 32);
    }
}

// The rope pays out 7 per step: 70 steps take it from 13 to 13 + 490 = 503. Step 71 turns the
// direction to "len", and the remaining 71 steps bring the empty hook home, again at 7.
TEST_F(MinerTest, CastAt448WithoutACatchTakes142Steps) {
    miner->gocxoay = 448;
    world.fake.PressPointerAtDesign(320, 400);
    miner->CatchInputThaDayKeo(0.5f);
    int steps = 0;
    int leftmostTip = miner->toadoxxet;
    while (miner->dangthadaykeo == 1 && steps < 1000) {
        Step();
        ++steps;
        leftmostTip = std::min(leftmostTip, miner->toadoxxet);
        if (steps == 70) {
            EXPECT_FLOAT_EQ(miner->dodaidaydatha, 503);
            EXPECT_EQ(miner->DangDoTim(), 1);
        }
        if (steps == 71) {
            EXPECT_EQ(miner->chieukeo, "len");
        }
    }
    EXPECT_EQ(steps, 142);
    // With the origin at x 302 the tip gets to about 302 - 503 × cos 2° = -201, so leaving the
    // field sideways does not end a cast early.
    EXPECT_LT(leftmostTip, -190);  // 2 degrees below the horizontal, far off the left edge
    EXPECT_EQ(miner->chieukeo, "xuong");
    EXPECT_FLOAT_EQ(miner->dodaidaydatha, 13);
    EXPECT_EQ(miner->htdaumoc->name, "hook/open");
    EXPECT_EQ(miner->gocxoay, 448);  // the swing resumes only in the next step
}

// The rope origin is (302, 158), so 150 units straight down put the tip at (302, 308). The nugget
// starts elsewhere and is shifted until its hook point, 27 across and 9 down from its corner, lies
// on that tip. The same point becomes its pivot, which lets it turn about the hook.
TEST_F(MinerTest, CatchPutsTheHitPointOnTheTip) {
    miner->dodaidaydatha = 150;
    miner->gockeo = 270 * 3.1415927f / 180;
    miner->ToaDoDichChuyen();
    ASSERT_EQ(miner->toadoxxet, 302);
    ASSERT_EQ(miner->toadoyxet, 308);
    // Set before the catch, because the caught object takes over the swing angle to hang in line
    // with the rope.
    miner->gocxoay = 360;
    auto nugget = world.Object(3, 290, 300, 54, 46);
    miner->KeoVatThe(nugget, 1);
    EXPECT_EQ(nugget->toadox, 302 - 27);
    EXPECT_EQ(nugget->toadoy, 308 - 9);
    EXPECT_EQ(miner->giasomocx, 27);
    EXPECT_EQ(miner->giasomocy, 9);
    EXPECT_EQ(nugget->tinhtrang, 1);
    EXPECT_EQ(nugget->gocxoay, 360);
    EXPECT_EQ(nugget->tamxoay, (Point{27, 9}));
    EXPECT_EQ(miner->chieukeo, "len");
    EXPECT_EQ(miner->vattheduockeo, nugget);
}

// The speed is 7 minus the weight, for example 7 - 6.3 = 0.7, with a floor of 0.1: weights 7 and
// 9.5 would otherwise give 0 and -2.5, and the rope would never come home. The strong rope ignores
// the weight and reels in at 7.
TEST_F(MinerTest, ReelInSpeedByWeight) {
    struct Case {
        int kind;
        float weight;
        bool strongRope;
        float speed;
    };
    const Case cases[] = {
        {1, 6.0f, false, 1.0f}, {17, 6.3f, false, 0.7f}, {7, 1.0f, false, 6.0f},
        {1, 7.0f, false, 0.1f}, {1, 9.5f, false, 0.1f},  {17, 6.3f, true, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        miner = world.Miner();
        miner->ddaykeothan = c.strongRope ? 1 : 0;
        auto vatthe = world.Object(c.kind, 300, 300, 20, 20);
        // Overrides the weight from the kind table, and must come before the catch, which derives
        // the speed from it.
        vatthe->donang = c.weight;
        miner->KeoVatThe(vatthe, 1);
        EXPECT_NEAR(miner->tocdokeo, c.speed, 1e-6f);
    }
}

// A slower rope shows each image for longer: 7 steps at speeds up to 1.0, 3 steps at 1.5 and 6.0,
// and 1 step at 7. The cycle has nine images. At 7 steps each, step 7 shows image 1, steps 56 to
// 62 show image 8, and step 63 shows image 9, plays the sound and resets the counter.
TEST_F(MinerTest, ReelingAnimationFrameLengthsAndSound) {
    struct Case {
        float speed;
        int frameSteps;
    };
    const Case cases[] = {{0.7f, 7}, {1.0f, 7}, {1.5f, 3}, {6.0f, 3}, {7.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        miner = world.Miner();
        // The backend outlives the miner of each case, so the sound of the previous cycle has to
        // be dropped before counting.
        world.fake.sounds.clear();
        for (int step = 1; step < 9 * c.frameSteps; ++step) {
            miner->HoatCanhKeo(c.speed, 0.5f);
            if (step == c.frameSteps) {
                EXPECT_EQ(miner->anhhienthi->name, "miner/1");
            }
        }
        EXPECT_EQ(miner->anhhienthi->name, "miner/8");
        EXPECT_TRUE(world.fake.sounds.empty());
        miner->HoatCanhKeo(c.speed, 0.5f);
        EXPECT_EQ(miner->anhhienthi->name, "miner/9");
        EXPECT_EQ(world.fake.SoundCount("AmThanh/AmKeoDay"), 1);
        EXPECT_EQ(miner->chayhoatcanh, 0);
    }
}

// 100 - 800 would be -700, and the score stops at 0. The draw spreads parked objects along the
// surface: its value is added to the miner's x, then half the object's width and 50 are taken off,
// here 270 + 120 - 52 - 50 = 288. The bottom edge rests on y 180, the catch angle is cleared, and
// the reel speed returns to 7 for the next cast.
TEST_F(MinerTest, ArrivalScoresClampedAtZeroAndParksOnTheSurface) {
    miner->diemso = 100;
    auto vatthe = world.Object(1, 300, 300, 104, 88);
    vatthe->giatri = -800;
    HookAndBringHome(vatthe);
    world.fake.QueueInts({120});  // parking spread
    Step();
    EXPECT_EQ(miner->diemso, 0);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmAnTien"), 1);
    EXPECT_EQ(vatthe->toadox, 270 + 120 - 52 - 50);
    EXPECT_EQ(vatthe->toadoy + vatthe->chieudai, 180);
    EXPECT_EQ(vatthe->gocxoay, 0);
    EXPECT_EQ(vatthe->tinhtrang, 0);
    EXPECT_EQ(miner->vattheduockeo, nullptr);
    EXPECT_EQ(miner->dangthadaykeo, 0);
    EXPECT_FLOAT_EQ(miner->tocdokeo, 7);
}

// An item raises only the kinds it belongs to, at the moment of the catch. The diamond wash adds
// (level + 50) percent: at level 5 the creature worth 800 gains 440 and reaches 1240. The last two
// rows pair an item with a kind it does not serve, and their values stay at 50 and 500.
TEST_F(MinerTest, CatchRulesRaiseValuesAtLevel5) {
    struct Case {
        const char* name;
        int kind;
        int NhanVat::*item;
        int value;
    };
    const Case cases[] = {
        {"stone with the book", 4, &NhanVat::dsachsuutap, 102},
        {"skull with the book", 8, &NhanVat::dsachsuutap, 92},
        {"big nugget with gold wash", 1, &NhanVat::dnuocruavang, 875},
        {"diamond with diamond wash", 7, &NhanVat::dnuocruakimcuong, 930},
        {"creature carrying a diamond", 34, &NhanVat::dnuocruakimcuong, 1240},
        {"stone with gold wash", 4, &NhanVat::dnuocruavang, 50},
        {"nugget with the book", 1, &NhanVat::dsachsuutap, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        miner = world.Miner();
        (*miner).*c.item = 1;
        auto vatthe = world.Object(c.kind, 300, 300, 20, 20);
        miner->KeoVatThe(vatthe, 5);
        EXPECT_EQ(vatthe->giatri, c.value);
    }
}

TEST_F(MinerTest, BonusesStayDefinedAtAnyLevel) {
    // 800 × (level + 50) passes 32 bits from level 2,684,305 on, 150 × (level
    // + 11) from 14,316,547 on; past that the products wrap as 32-bit
    // arithmetic does.
    const std::pair<int, int> washCases[] = {{2684304, 800 + 21474832}, {2684305, 800 - 21474832}};
    for (const auto& [level, value] : washCases) {
        miner = world.Miner();
        miner->dnuocruakimcuong = 1;
        auto creature = world.Object(34, 300, 300, 20, 20);
        miner->KeoVatThe(creature, level);
        EXPECT_EQ(creature->giatri, value) << "diamond wash at level " << level;
    }
    // The completed set is worth the product itself, with no division: 150 × 14,316,557 =
    // 2,147,483,550 fits, while the next level's 2,147,483,700 wraps to -2,147,483,596.
    const std::pair<int, int> gemCases[] = {{14316546, 2147483550}, {14316547, -2147483596}};
    for (const auto& [level, value] : gemCases) {
        miner = world.Miner();
        miner->daquyg = miner->daquyy = miner->daquyb = 1;
        auto gem = world.Object(14, 300, 300, 14, 15);
        HookAndBringHome(gem, level);
        world.fake.QueueInts({0});
        Step(level);
        EXPECT_EQ(gem->giatri, value) << "gem set at level " << level;
    }
}

// The drawn number, 1 to 5, picks the weight, and the reel speed follows from the new weight, not
// from the one in the kind table. Draw 5 gives 6.3 and a speed of 0.7. Even draws test the bag,
// kind 15, and odd ones the box, kind 26.
TEST_F(MinerTest, BagAndBoxDrawANewWeightOnCatch) {
    const float weights[] = {1.0f, 3.0f, 5.0f, 6.0f, 6.3f};
    for (int draw = 1; draw <= 5; ++draw) {
        miner = world.Miner();
        auto box = world.Object(draw % 2 == 0 ? 15 : 26, 300, 300, 20, 20);
        world.fake.QueueInts({draw});
        miner->KeoVatThe(box, 1);
        EXPECT_FLOAT_EQ(box->donang, weights[draw - 1]);
        EXPECT_NEAR(miner->tocdokeo, 7 - weights[draw - 1], 1e-6f);
    }
}

// The gem on the hook supplies the fourth colour. The set then pays 150 × (7 + 11) = 2700 in place
// of the gem's own value, on top of the starting score of 500. The spare second gem in daquyy does
// not count twice, and completing the set clears it along with the others.
TEST_F(MinerTest, FourGemSetAtLevel7) {
    miner->daquyg = 1;
    miner->daquyy = 2;
    miner->daquyb = 1;
    auto gem = world.Object(14, 300, 300, 14, 15);
    HookAndBringHome(gem, 7);
    world.fake.QueueInts({0});
    Step(7);
    EXPECT_EQ(gem->giatri, 2700);
    EXPECT_EQ(miner->diemso, 3200);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmBoSuuTap"), 1);
    EXPECT_EQ(miner->daquyg + miner->daquyy + miner->daquyb + miner->daquyr, 0);

    // A gem of a colour already counted completes nothing.
    miner->daquyg = 1;
    // Kind 11 raises daquyg, which is already 1, so the other three colours stay at zero and the
    // gem pays its plain 150.
    auto second = world.Object(11, 300, 300, 14, 15);
    HookAndBringHome(second, 7);
    world.fake.QueueInts({0});
    Step(7);
    EXPECT_EQ(second->giatri, 150);
    EXPECT_EQ(miner->daquyg, 2);
}

// The clock adds 15 to the play time and stops at 99, so 90 becomes 99 and not 105. Sticks also
// stop at 99. A reward leaves the score at its starting 500.
TEST_F(MinerTest, LuckBagRewards) {
    struct Case {
        const char* name;
        int outcome;
        int sticksBefore;
        int timeBefore;
        int sticksAfter;
        int timeAfter;
    };
    const Case cases[] = {
        {"clock, capped at 99", 2, 0, 90, 0, 99},
        {"clock", 2, 0, 40, 0, 55},
        {"stick", 3, 5, 60, 6, 60},
        {"stick at 99 stays 99", 3, 99, 60, 99, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        miner = world.Miner();
        miner->dphao = c.sticksBefore;
        world.game.thoigianchoi = c.timeBefore;
        auto bag = world.Object(15, 300, 300, 38, 42);
        world.fake.QueueInts({1, c.outcome, 0});  // weight, outcome, parking
        // The results must already be queued here, because the catch draws the weight at once; the
        // outcome and the parking place are drawn by the step below.
        HookAndBringHome(bag);
        Step();
        EXPECT_EQ(miner->dphao, c.sticksAfter);
        EXPECT_EQ(world.game.thoigianchoi, c.timeAfter);
        EXPECT_EQ(miner->diemso, 500);  // a reward scores nothing
        EXPECT_FALSE(miner->kieuchudiem);
    }
    // Rewards 1 and 4..7 raise their item.
    const std::pair<int, int NhanVat::*> items[] = {
        {1, &NhanVat::dhoamayman},       {4, &NhanVat::ddaykeothan}, {5, &NhanVat::dnuocruavang},
        {6, &NhanVat::dnuocruakimcuong}, {7, &NhanVat::dsachsuutap},
    };
    // Pointers to members let one loop check which counter an outcome raises. Outcomes 2 and 3 are
    // left to the table above because they have limits.
    for (const auto& [outcome, item] : items) {
        SCOPED_TRACE(outcome);
        miner = world.Miner();
        world.fake.QueueInts({1, outcome, 0});
        HookAndBringHome(world.Object(15, 300, 300, 38, 42));
        Step();
        EXPECT_EQ((*miner).*item, 1);
    }
}

// The bag draws its outcome first and then the amount, the box the amount first and then the
// outcome. In these rows the flower is worth 10 percent per level: 75 on 250 at level 3, 90 on 450
// at level 2, and a loss of 200 cut by 20 at level 1.
TEST_F(MinerTest, LuckBagMoneyAndSecretBox) {
    struct Case {
        const char* name;
        int kind;
        int level;
        bool flower;
        std::vector<int> draws;  // after the weight draw, before the parking draw
        int value;
    };
    const std::vector<Case> cases = {
        {"bag money", 15, 3, false, {8, 250}, 250},
        {"bag money with a flower", 15, 3, true, {9, 250}, 250 + 75},
        {"box gain", 26, 2, false, {450, 1}, 450},
        {"box gain with a flower", 26, 2, true, {450, 2}, 540},
        {"box loss at level 1", 26, 1, false, {200, 3}, -200},
        {"box loss with a flower", 26, 1, true, {200, 3}, -180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        miner = world.Miner();
        miner->dhoamayman = c.flower ? 1 : 0;
        auto vatthe = world.Object(c.kind, 300, 300, 38, 42);
        world.fake.QueueInts({1});
        HookAndBringHome(vatthe, c.level);
        for (int draw : c.draws) {
            world.fake.QueueInts({draw});
        }
        world.fake.QueueInts({0});
        Step(c.level);
        EXPECT_EQ(vatthe->giatri, c.value);
        EXPECT_EQ(miner->diemso, std::max(0, 500 + c.value));
        // An empty queue shows that the step took exactly the expected number of draws; one left
        // over would feed a wrong value to the next case.
        EXPECT_TRUE(world.fake.queuedInts.empty());
    }
}

// A stick is used up even when the hook is empty. With a catch, the object is marked as removed
// and let go, so the arrival finds nothing to pay out, and the speed goes from the nugget's slow 1
// back to 7.
TEST_F(MinerTest, DynamiteEmptiesTheHook) {
    // Nothing on the hook: one stick, the picture at the tip, nothing else.
    miner->dphao = 3;
    miner->SuDungPhaoNo();
    EXPECT_EQ(miner->dphao, 2);
    EXPECT_EQ(miner->huphaono->toadox, miner->toadoxxet - 100);
    EXPECT_EQ(miner->huphaono->toadoy, miner->toadoyxet - 100);
    EXPECT_EQ(miner->dangthadaykeo, 0);

    // A nugget on the way in: gone, nothing scored, the hook comes home at 7.
    auto nugget = world.Object(1, 300, 300, 104, 88);
    miner->dangthadaykeo = 1;
    miner->KeoVatThe(nugget, 1);
    miner->dodaidaydatha = 100;
    miner->SuDungPhaoNo();
    EXPECT_EQ(nugget->anhien, 2);
    EXPECT_EQ(miner->vattheduockeo, nullptr);
    EXPECT_FLOAT_EQ(miner->tocdokeo, 7);
    EXPECT_EQ(miner->chieukeo, "len");
    // From 100 to 13 is 87 units, which 14 steps cover at 7 but not at the nugget's speed of 1.
    for (int step = 0; step < 14; ++step) {
        Step();
    }
    EXPECT_EQ(miner->dangthadaykeo, 0);
    EXPECT_EQ(miner->diemso, 500);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmAnTien"), 0);
}

// The blast is centred on the keg: (301 + 40 / 2, 300 + 44 / 2) = (321, 322), and its picture, 300
// wide, starts at 321 - 150 = 171. The keg becomes invisible and takes the name "rong", but it
// stays the held object, so the normal arrival still runs for it, at the empty hook's speed of 7.
TEST_F(MinerTest, HookedKegExplodesWhereItLies) {
    auto keg = world.Object(16, 301, 300, 40, 44);
    miner->dangthadaykeo = 1;
    miner->KeoVatThe(keg, 8);
    EXPECT_EQ(miner->vattheduockeo, keg);
    EXPECT_EQ(keg->anhien, 2);
    EXPECT_EQ(keg->tenvatthe, "rong");
    EXPECT_EQ(keg->toadox, 301);  // not moved onto the hook
    EXPECT_EQ(miner->tamthuocnox, 321);
    EXPECT_EQ(miner->tamthuocnoy, 322);
    EXPECT_EQ(miner->thuocnophat, 1);
    EXPECT_EQ(miner->huthuocno->chieurong, 300);
    EXPECT_EQ(miner->huthuocno->toadox, 171);
    EXPECT_EQ(miner->huthuocno->baonophao, 1);
    EXPECT_FLOAT_EQ(miner->tocdokeo, 7);
    EXPECT_EQ(miner->chieukeo, "len");
}

// Each field gets a value that differs from the starting one, so that both kinds of field show up:
// those the reset clears and those it must leave alone. The miner returns to x 270, which puts the
// rope origin at 270 + 32 = 302, and the held object is released.
TEST_F(MinerTest, ResetKeepsSwingScoreAndSticks) {
    miner->gocxoay = 300;
    miner->chieuquay = "phai";
    miner->diemso = 1234;
    miner->dphao = 7;
    miner->dhoamayman = miner->ddonghothoigian = miner->ddaykeothan = 1;
    miner->dnuocruavang = miner->dnuocruakimcuong = miner->dsachsuutap = miner->daquyr = 1;
    miner->toadoxnv = 100;
    miner->dangthadaykeo = 1;
    miner->dodaidaydatha = 200;
    miner->thuocnophat = 1;
    miner->huphaono->baonophao = 1;
    miner->vattheduockeo = world.Object(1, 0, 0, 10, 10);
    miner->TrangThaiDau();
    EXPECT_EQ(miner->gocxoay, 300);
    EXPECT_EQ(miner->chieuquay, "phai");
    EXPECT_EQ(miner->diemso, 1234);
    EXPECT_EQ(miner->dphao, 7);
    EXPECT_EQ(miner->dhoamayman + miner->ddonghothoigian + miner->ddaykeothan + miner->dnuocruavang +
                  miner->dnuocruakimcuong + miner->dsachsuutap + miner->daquyr,
              0);
    EXPECT_EQ(miner->toadoxnv, 270);
    EXPECT_EQ(miner->toadoxgoc, 302);
    EXPECT_EQ(miner->dangthadaykeo, 0);
    EXPECT_FLOAT_EQ(miner->dodaidaydatha, 13);
    EXPECT_EQ(miner->thuocnophat, 0);
    EXPECT_EQ(miner->huphaono->baonophao, 0);
    EXPECT_EQ(miner->vattheduockeo, nullptr);
}

// The stick count of 250 goes in through the constructor, which applies the same limit as the
// rewards do. Empty image lists are accepted and leave the shown image null.
TEST_F(MinerTest, SavedStickCountNeverAbove99) {
    TextureList none;
    const NhanVat loaded(world.game, nullptr, nullptr, none, none, none, 500, 0, 250, 0, 0, 0, 0, 0,
                         "english", nullptr, nullptr, nullptr, nullptr, 1, 1);
    EXPECT_EQ(loaded.dphao, 99);
    EXPECT_EQ(loaded.anhhienthi, nullptr);
}

// The drawing order is part of the result: a later draw covers an earlier one, so the hook ends up
// over the object and the rope.
TEST_F(MinerTest, DrawsMinerHeldObjectRopeAndHook) {
    auto nugget = world.Object(3, 290, 300, 54, 46);
    miner->dodaidaydatha = 150;
    miner->gockeo = 270 * 3.1415927f / 180;
    miner->ToaDoDichChuyen();
    miner->KeoVatThe(nugget, 1);
    miner->DauMocCap("trung");
    miner->ddaykeothan = 1;
    miner->HienThi();
    std::vector<std::string> names;
    for (const auto& draw : world.fake.draws) {
        names.push_back(draw.textureName);
    }
    // Miner, held object, rope (the 1 × 1 line texture), hook.
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "miner/0");
    // 97 + 83 = 180, the surface on which parked objects also rest.
    EXPECT_EQ(world.fake.draws[0].rect, (Rect{270, 97, 99, 83}));
    EXPECT_EQ(names[1], "cucvang3/0");
    EXPECT_EQ(world.fake.draws[2].texture, miner->dungham.diemve.get());
    EXPECT_EQ(miner->dungham.diemve->GetPixel(0, 0), (Color{1, 0, 0, 1}));  // red: strong rope
    EXPECT_EQ(names[3], "hook/closed");
    // The hook image is placed 17 left of the tip and 13 above it: (302 - 17, 308 - 13).
    EXPECT_EQ(world.fake.draws[3].rect, (Rect{285, 295, 33, 27}));
}

// Between two steps the miner walking, the hook going with him and the rope
// going out are drawn part way from the previous step to the latest; the
// rope shows once it is longer than when retracted.
TEST_F(MinerTest, BetweenTwoStepsTheWalkAndTheRopeAreDrawnPartWay) {
    const auto drawOf = [&](std::string_view name) {
        for (const auto& draw : world.fake.draws) {
            if (draw.textureName == name) {
                return draw;
            }
        }
        return FakeBackend::DrawCall{};
    };
    // The line texture is found by its address, since it is made by the miner and not loaded under
    // a name. A length of 0 means that no rope was drawn.
    const auto ropeLength = [&]() -> float {
        for (const auto& draw : world.fake.draws) {
            if (draw.texture == miner->dungham.diemve.get()) {
                return draw.rect.width;
            }
        }
        return 0;
    };

    // Walking right by 3 a step; the hook hangs from the rope origin.
    miner->ttdichuyen = true;
    miner->toadoxdich = 400;
    // The snapshot has to come before the movement, because drawing blends from it to the current
    // state. Taken afterwards, both ends would be equal and the walk would jump.
    miner->KeepPreviousStep();
    miner->DiChuyen();
    // Lets the hook follow the rope origin that the walk has just moved.
    Step();
    const struct {
        float fraction;
        float minerX;
    } walk[] = {{0, 270}, {1.0f / 3, 271}, {1, 273}};
    for (const auto& c : walk) {
        world.fake.draws.clear();
        SetStepBlend(c.fraction);
        miner->HienThi();
        EXPECT_EQ(drawOf("miner/0").rect.x, c.minerX) << c.fraction;
        EXPECT_EQ(drawOf("hook/open").rect.x, c.minerX + 32 - 17) << c.fraction;
    }

    // Straight down: the rope grows from 13 to 20 in the first step out.
    miner->gocxoay = 360;
    world.fake.PressPointerAtDesign(320, 400);
    miner->CatchInputThaDayKeo(0.5f);
    // Taken after the tap, so the blend starts from a rope that is already cast but still 13 long.
    miner->KeepPreviousStep();
    Step();
    const struct {
        float fraction;
        float rope;   // 0: not drawn
        float hookY;  // the hook hangs 13 behind the tip, from y 158
    } cast[] = {{0, 0, 158}, {0.25f, 14.75f, 160}, {0.5f, 16.5f, 162}, {1, 20, 165}};
    for (const auto& c : cast) {
        world.fake.draws.clear();
        SetStepBlend(c.fraction);
        miner->HienThi();
        EXPECT_NEAR(ropeLength(), c.rope, 1e-4) << c.fraction;
        // The hook's position is rounded to whole units while the rope length is not: at 0.25 the
        // hook would be at 159.75 and is drawn at 160, with a rope of 14.75.
        EXPECT_EQ(drawOf("hook/open").rect.y, c.hookY) << c.fraction;
    }
    // The blend is global and not part of the fixture, so it is put back for the tests that
    // follow.
    SetStepBlend(1);
}

// The base fixture's miner has no text renderers. This one replaces him in the constructor body,
// when both renderers already exist and their addresses can be handed over. Tests read the last
// text and colour straight from the renderers.
struct MinerLabelTest : MinerTest {
    MChuoiKyTuAnh values = TinyFont::Renderer();
    MChuoiKyTuAnh names = TinyFont::Renderer();

    MinerLabelTest() { miner = world.Miner(&values, &names); }
};

// The arrival composes the label at x 370 and moves it in the same step, hence 371 and a step
// count that starts at 1. When the label is dropped, x returns to 370, ready for the next one.
TEST_F(MinerLabelTest, ValueLabelFloatsAwayIn66Steps) {
    HookAndBringHome(world.Object(3, 300, 300, 54, 46));
    world.fake.QueueInts({0});
    Step();
    ASSERT_NE(miner->anhbaogiatri, nullptr);
    EXPECT_EQ(values.scchuoi, "150$");
    EXPECT_EQ(values.scmauchu, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(miner->kieuchudiem);
    // The label moves in every step, the arrival step included.
    EXPECT_EQ(miner->toadochubaox, 371);

    world.fake.draws.clear();
    miner->HienThi();
    const Texture* label = miner->anhbaogiatri.get();
    ASSERT_EQ(world.fake.draws.back().texture, label);
    EXPECT_EQ(world.fake.draws.back().rect, (Rect{371, 100, static_cast<float>(label->width()), 7}));

    int steps = 1;
    while (miner->anhbaogiatri != nullptr && steps < 200) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, 67);  // 66 steps to x 644, dropped on the 67th
    EXPECT_EQ(miner->toadochubaox, 370);
}

// A label set by hand moves without any catch. The sampled positions show it speeding up: 20 steps
// average 1 unit, 10 average 3, 14 average 5 and 22 average 7, and 370 + 20 + 30 + 70 + 154 = 644.
TEST_F(MinerLabelTest, LabelPathTo644) {
    miner->anhbaogiatri = MineWorld::Named("label");
    std::vector<int> xs;
    for (int step = 0; step < 67; ++step) {
        Step();
        xs.push_back(miner->toadochubaox);
    }
    EXPECT_EQ(xs[19], 390);
    EXPECT_EQ(xs[29], 420);
    EXPECT_EQ(xs[43], 490);
    EXPECT_EQ(xs[65], 644);
    EXPECT_EQ(xs[66], 370);
    EXPECT_EQ(miner->anhbaogiatri, nullptr);
}

// The exploded keg is still the held object, so its arrival plays the sound and writes a label
// although it adds nothing to the score, and it stays hidden on the surface.
TEST_F(MinerLabelTest, KegComesHomeInvisiblyWithA0Label) {
    auto keg = world.Object(16, 300, 300, 40, 44);
    miner->dangthadaykeo = 1;
    miner->KeoVatThe(keg, 8);
    miner->dodaidaydatha = 13;
    world.fake.QueueInts({0});
    Step(8);
    EXPECT_EQ(values.scchuoi, "0$");
    EXPECT_EQ(miner->diemso, 500);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmAnTien"), 1);
    EXPECT_EQ(keg->anhien, 2);
}

// Names go through the second renderer in one fixed colour, while amounts go through the first,
// green for a gain and red for a loss. kieuchudiem records which of the two made the label.
TEST_F(MinerLabelTest, RewardNamesInBothLanguagesAndTheLossInRed) {
    struct Case {
        const char* language;
        int outcome;
        const char* name;
    };
    const Case cases[] = {
        {"english", 1, "LUCKY FLOWERS"},   {"tiengviet", 1, "HOA MAY MẮN"},
        {"english", 2, "CLOCK TIME"},      {"tiengviet", 2, "Đ.HỒ THỜI GIAN"},
        {"english", 3, "A FIRECRACKERS"},  {"tiengviet", 3, "1 QUẢ PHÁO"},
        {"english", 4, "ZIPPERS GOD"},     {"tiengviet", 4, "DÂY KÉO THẦN"},
        {"english", 5, "GOLD WASH"},       {"tiengviet", 5, "NƯỚC RỦA VÀNG"},
        {"english", 6, "DIAMOND WASH"},    {"tiengviet", 6, "NƯỚC RỦA K.CƯƠNG"},
        {"english", 7, "BOOK COLLECTION"}, {"tiengviet", 7, "SÁCH SƯU TẬP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        miner = world.Miner(&values, &names);
        miner->ngonnguht = c.language;
        miner->dphao = 99;  // a stick won at 99 still shows its name
        world.fake.QueueInts({1, c.outcome, 0});
        HookAndBringHome(world.Object(15, 300, 300, 38, 42));
        Step();
        EXPECT_EQ(names.scchuoi, c.name);
        EXPECT_EQ(names.scmauchu, (Color{1, 0.86f, 0.43f, 1}));
        EXPECT_EQ(miner->anhbaogiatri, names.bonenvunganh);
        EXPECT_FALSE(miner->kieuchudiem);
    }

    // In the order drawn: weight, amount, outcome 3 for a loss, and the parking place.
    world.fake.QueueInts({1, 200, 3, 0});
    HookAndBringHome(world.Object(26, 300, 300, 72, 60));
    Step();
    EXPECT_EQ(values.scchuoi, "-200$");
    EXPECT_EQ(values.scmauchu, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(miner->kieuchudiem);
}

// Both renderers hold a text, so only kieuchudiem decides which one is repeated. The texts differ
// in length, three characters against one, so the widths of 12 and 4 tell the results apart.
TEST_F(MinerLabelTest, RebuildTakesTheRendererThatMadeTheLabel) {
    values.XuatAnhKyTu("12$", 0, 0, 1, 1, 1, 1, Rect{}, Color{}, Color{0, 1, 0, 1});
    names.XuatAnhKyTu("9", 0, 0, 1, 1, 1, 1, Rect{}, Color{}, Color{1, 0.86f, 0.43f, 1});
    miner->kieuchudiem = true;
    miner->PhucHoiChuoiKyTu();
    EXPECT_EQ(miner->anhbaogiatri, values.bonenvunganh);
    EXPECT_EQ(miner->anhbaogiatri->width(), 12);
    miner->kieuchudiem = false;
    miner->PhucHoiChuoiKyTu();
    EXPECT_EQ(miner->anhbaogiatri, names.bonenvunganh);
    EXPECT_EQ(miner->anhbaogiatri->width(), 4);
}

// With nothing to repeat, the renderer has no image to offer, and the miner must keep the label he
// has instead of swapping it for null.
TEST_F(MinerLabelTest, RebuildKeepsTheLabelWhenItsRendererHasNothingToRepeat) {
    values.XuatAnhKyTu("12$", 0, 0, 1, 1, 1, 1, Rect{}, Color{}, Color{0, 1, 0, 1});
    miner->kieuchudiem = true;
    miner->PhucHoiChuoiKyTu();
    const std::shared_ptr<Texture> label = miner->anhbaogiatri;
    ASSERT_NE(label, nullptr);
    // The name renderer has composed nothing yet.
    miner->kieuchudiem = false;
    miner->PhucHoiChuoiKyTu();
    EXPECT_EQ(miner->anhbaogiatri, label);
}

}  // namespace
