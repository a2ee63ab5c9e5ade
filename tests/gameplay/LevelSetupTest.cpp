// The controller's mine-field operations: loading the kinds, candidates, the
// fill with its sort and goal, the hook's hit test and the keg blast.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "MineWorld.h"
#include "catalogue/ResourceCatalogue.h"
#include "gameplay/KindTable.h"

namespace {

// Registers every kind's images at the catalogue's pixel sizes.
void AddAllKindImages(FakeBackend& fake) {
    // Registration has to come before NapVatThe, which fixes each kind's size from the images it
    // finds; a kind without images gets the fallback size instead.
    for (const ObjectKind& kind : kKindTable) {
        const ImageGroup& group = ResourceCatalogue::Image(kind.image);
        for (int position = 0; position < KindImageCount(kind); ++position) {
            fake.AddTexture(KindImagePath(kind, position), group.width, group.height);
        }
    }
}

// Registers kind `number`'s images at w × h.
void AddKindImages(FakeBackend& fake, int number, int w, int h) {
    const ObjectKind& kind = KindByNumber(number);
    for (int position = 0; position < KindImageCount(kind); ++position) {
        fake.AddTexture(KindImagePath(kind, position), w, h);
    }
}

// The kind number of an object, found from its shared image list.
int KindOf(const Zandrel& game, const VatThe& vatthe) {
    // Objects share their kind's image list instead of copying it, so comparing the pointers
    // identifies the kind. Numbers start at 1 and the list at 0, hence the minus 1: kind 27 is
    // entry 26.
    for (int number = 1; number <= kKindCount; ++number) {
        if (game.vtloaivatthe[static_cast<std::size_t>(number - 1)] == vatthe.anhthanhphan) {
            return number;
        }
    }
    // No kind has number 0, so a failed lookup shows up in the callers' comparisons, for example
    // where the lowest number drawn must be 1.
    return 0;
}

TEST(NapVatThe, SizesFromTheFirstImageAndAFallbackWhenItIsMissing) {
    MineWorld world;
    AddKindImages(world.fake, 1, 30, 20);
    AddKindImages(world.fake, 27, 48, 62);
    world.game.NapVatThe();
    EXPECT_EQ(world.game.boloaivatthe[0], (Rect{0, 0, 30, 20}));
    // Kind 27 has 14 images. The list counts from 0 and the picture names from 1, so entry 13
    // carries the name ending in 14.
    ASSERT_EQ(world.game.vtloaivatthe[26]->size(), 14u);
    EXPECT_EQ((*world.game.vtloaivatthe[26])[13]->name, "HinhAnh/TomChayNhanh/14");
    EXPECT_EQ(world.game.boloaivatthe[26], (Rect{0, 0, 48, 62}));

    // Missing: the coffin takes twice its hit point, the keg (hit point 0, 0)
    // the smallest side. The platform names a missing picture; the game logs
    // nothing of its own.
    EXPECT_EQ(world.game.boloaivatthe[16], (Rect{0, 0, 100, 36}));
    // Doubling a hit point of (0, 0) would give an empty rectangle that the hook could not hit;
    // the lower limit of 20 per side prevents that.
    EXPECT_EQ(world.game.boloaivatthe[15], (Rect{0, 0, 20, 20}));
    EXPECT_TRUE(world.fake.errors.empty());

    // A level of such kinds still fills with catchable objects inside the field.
    world.game.manchoi = 20;
    world.game.NapManChoi();
    ASSERT_GT(world.game.soluongvatthe, 0);
    for (const auto& vatthe : world.game.mangvatthe) {
        EXPECT_GT(vatthe->chieurong, 0);
        // The hit test passes over objects whose bottom edge is at 180 or higher up, so a fill
        // that put one there would leave it out of reach.
        EXPECT_GT(vatthe->toadoy + vatthe->chieudai, 180);
    }
}

TEST(NgauNhienVatThe, KindAndPositionFromTheDraws) {
    MineWorld world;
    AddKindImages(world.fake, 2, 72, 60);
    world.game.NapVatThe();
    world.game.manchoi = 3;
    // One object takes its draws in a fixed order: an integer for the kind, then x, then y. The
    // queued values must follow the same order.
    world.fake.QueueInts({2});
    world.fake.QueueFloats({100.5f, 251.5f});
    world.game.NgauNhienVatThe();
    const VatThe& vatthe = *world.game.vtngaunhien;
    // Both draws lie halfway between two integers, which tells the rounding rules apart: 100.5
    // goes down to 100 and 251.5 up to 252. Truncation would give 251 for y, and rounding halves
    // up would give 101 for x.
    EXPECT_EQ(vatthe.LanhThoVatThe(), (Rect{100, 252, 72, 60}));  // ties to even
    // The drawn position also lands in the kind's own rectangle, whose width and height stay.
    // After a draw that entry is no longer at (0, 0), as it was after loading.
    EXPECT_EQ(world.game.boloaivatthe[1], (Rect{100, 252, 72, 60}));
    EXPECT_EQ(vatthe.giatri, 250);
    EXPECT_FLOAT_EQ(vatthe.donang, 5);
    EXPECT_EQ(vatthe.diembigap, (Point{36, 11}));
    EXPECT_EQ(vatthe.theloai, "vang");
    EXPECT_EQ(vatthe.anhien, 1);
    EXPECT_EQ(vatthe.kieudongtinh, 0);
    EXPECT_EQ(vatthe.anhthanhphan, world.game.vtloaivatthe[1]);
}

TEST(NgauNhienVatThe, OnlyUnlockedKindsAreDrawn) {
    struct Case {
        int level;
        int highestKind;
    };
    // The expected limits fit 2 × level + 1, capped at 35: level 1 gives 3, level 7 gives 15,
    // level 17 gives 35, and level 40 stays at 35 instead of 81.
    const Case cases[] = {{1, 3}, {7, 15}, {17, 35}, {40, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        MineWorld world;
        AddAllKindImages(world.fake);
        world.game.NapVatThe();
        world.game.manchoi = c.level;
        std::set<int> kinds;
        // With at most 35 kinds, 3000 draws average about 85 or more per kind, enough for each
        // unlocked one to turn up.
        for (int draw = 0; draw < 3000; ++draw) {
            world.game.NgauNhienVatThe();
            kinds.insert(KindOf(world.game, *world.game.vtngaunhien));
            const Rect r = world.game.vtngaunhien->LanhThoVatThe();
            ASSERT_TRUE(r.x >= 0 && r.x + r.width <= 640 && r.y >= 200 && r.y + r.height <= 430);
        }
        // The three checks belong together: n different whole numbers with lowest 1 and highest n
        // can only be 1 to n, so no unlocked kind is skipped and no locked one slips in.
        EXPECT_EQ(kinds.size(), static_cast<std::size_t>(c.highestKind));
        EXPECT_EQ(*kinds.begin(), 1);
        EXPECT_EQ(*kinds.rbegin(), c.highestKind);
    }
}

TEST(NapManChoi, FieldsAreFullSortedAndWithoutOverlap) {
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        MineWorld world;
        world.fake.SeedRandom(static_cast<std::uint64_t>(seed));
        AddAllKindImages(world.fake);
        world.game.NapVatThe();
        // Levels 2 to 24 cover fields with few kinds as well as those from level 17 on, where all
        // 35 can be drawn.
        world.game.manchoi = seed * 2;
        world.game.NapManChoi();
        const auto& list = world.game.mangvatthe;
        EXPECT_EQ(static_cast<std::size_t>(world.game.soluongvatthe), list.size());
        // The lower bound is 1 and not 10, the smallest count drawn, because a run of rejected
        // positions can end the fill early.
        EXPECT_GE(list.size(), 1u);
        EXPECT_LE(list.size(), 30u);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) {
                // The sort key is the bottom edge, top plus height, and equal edges are allowed.
                EXPECT_LE(list[i - 1]->toadoy + list[i - 1]->chieudai, list[i]->toadoy + list[i]->chieudai);
            }
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                EXPECT_FALSE(
                    world.game.dungham.KiemTraGiaoHCN(list[i]->LanhThoVatThe(), list[j]->LanhThoVatThe()));
            }
        }
    }
}

TEST(NapManChoi, CountIsDrawnFrom10To30) {
    MineWorld world;
    AddKindImages(world.fake, 3, 1, 1);  // tiny nuggets: nothing is rejected
    world.game.NapVatThe();
    std::set<int> counts;
    // The loop variable only repeats the fill; manchoi keeps its value. With 21 possible counts,
    // 400 fills give about 19 of each, so both ends of the range should appear.
    for (int level = 0; level < 400; ++level) {
        world.game.NapManChoi();
        counts.insert(world.game.soluongvatthe);
    }
    EXPECT_EQ(*counts.begin(), 10);
    EXPECT_EQ(*counts.rbegin(), 30);
}

TEST(NapManChoi, HundredRejectionsInARowEndTheFill) {
    MineWorld world;
    AddKindImages(world.fake, 1, 100, 100);
    world.game.NapVatThe();
    world.fake.QueueInts({30});
    // Accepted at x 0; 99 rejections; accepted at x 200; 100 rejections.
    world.fake.QueueInts({1});
    world.fake.QueueFloats({0, 200});
    // These objects cover 50..150 × 250..350 and overlap the first at 0..100 × 200..300. There are
    // 99 of them, one short of the limit, so the fill must go on.
    for (int i = 0; i < 99; ++i) {
        world.fake.QueueInts({1});
        world.fake.QueueFloats({50, 250});
    }
    world.fake.QueueInts({1});
    world.fake.QueueFloats({200, 200});
    // The accepted object at x 200 starts the count again, so a full hundred is needed here. If
    // the count ran on, the fill would stop at the first of these and leave the rest in the
    // queues.
    for (int i = 0; i < 100; ++i) {
        world.fake.QueueInts({1});
        world.fake.QueueFloats({250, 250});
    }
    world.game.NapManChoi();
    EXPECT_EQ(world.game.soluongvatthe, 2);
    ASSERT_EQ(world.game.mangvatthe.size(), 2u);
    EXPECT_EQ(world.game.mangvatthe[1]->toadox, 200);
    // Empty queues together with a count of 2 pin down the stopping point: all the prepared draws
    // were used, although 30 objects were asked for.
    EXPECT_TRUE(world.fake.queuedInts.empty());
    EXPECT_TRUE(world.fake.queuedFloats.empty());
    EXPECT_EQ(world.game.muctieu, 2 * 265);  // the goal counts the objects placed
}

TEST(NapManChoi, ExchangeSortOrderWithEqualBottomEdges) {
    MineWorld world;
    for (int number = 1; number <= 4; ++number) {
        AddKindImages(world.fake, number, 10, 50);
    }
    world.game.NapVatThe();
    world.game.manchoi = 2;
    // Kinds 1..4 at bottom edges 300, 250, 300, 250.
    world.fake.QueueInts({4, 1, 2, 3, 4});
    // The x values are 20 apart and the objects 10 wide, so nothing is rejected. With height 50,
    // the y values 250 and 200 give the bottom edges 300 and 250.
    world.fake.QueueFloats({0, 250, 20, 200, 40, 250, 60, 200});
    world.game.NapManChoi();
    std::vector<int> order;
    for (const auto& vatthe : world.game.mangvatthe) {
        order.push_back(KindOf(world.game, *vatthe));
    }
    // The exchange procedure gives 2, 4, 3, 1 (a stable sort would give 2, 4, 1, 3).
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1}));
}

TEST(NapManChoi, GoalSharesWorkedExample) {
    MineWorld world;
    for (int number : {1, 3, 7, 15, 4}) {
        AddKindImages(world.fake, number, 20, 20);
    }
    world.game.NapVatThe();
    world.game.manchoi = 7;
    world.game.muctieu = 1000;
    world.fake.QueueInts({5, 1, 3, 7, 15, 4});
    world.fake.QueueFloats({0, 200, 100, 200, 200, 200, 300, 200, 400, 200});
    world.game.NapManChoi();
    // Level 7 takes 50 + 3 × 7 = 71 %. Values of 500, 150 and 600 give 355, 106.5 and 426, and
    // each share is truncated before it is added, so 106.5 counts as 106. The shares go on top of
    // the goal already there, 1000.
    EXPECT_EQ(world.game.muctieu, 1000 + 355 + 106 + 426 + 0 + 35);

    // Level 1: 53 % of each nugget, truncated.
    world.game.manchoi = 1;
    // The goal accumulates from fill to fill, so it is cleared here. The objects are not: the next
    // fill uses the same places again, which works only because NapManChoi starts from an empty
    // field.
    world.game.muctieu = 0;
    world.fake.QueueInts({3, 1, 1, 3});
    world.fake.QueueFloats({0, 200, 100, 200, 200, 200});
    world.game.NapManChoi();
    EXPECT_EQ(world.game.muctieu, 265 + 265 + 79);
}

TEST(NapManChoi, GoalSharesStayDefinedAtAnyLevel) {
    // A diamond's share, 600 × (50 + 3 × level) / 100, passes 32 bits from
    // level 1,193,030 on; the product then wraps as 32-bit arithmetic does.
    const std::pair<int, double> cases[] = {{1193029, 21474822}, {1193030, -21474832}};
    // Level 1,193,029 gives 600 × 3,579,137 = 2,147,482,200, which still fits. One level more
    // gives 2,147,484,000, which wraps to -2,147,483,296; dividing by 100 truncates towards zero,
    // to -21,474,832.
    for (const auto& [level, share] : cases) {
        MineWorld world;
        AddKindImages(world.fake, 7, 24, 20);
        world.game.NapVatThe();
        world.game.manchoi = level;
        world.fake.QueueInts({1, 7});
        world.fake.QueueFloats({0, 200});
        world.game.NapManChoi();
        EXPECT_EQ(world.game.muctieu, share) << "level " << level;
    }
}

TEST(Locations, PicturesByNumber) {
    MineWorld world;
    Zandrel& game = world.game;
    const auto picture = [](const char* name) {
        return std::make_unique<HinhAnh>(name, Rect{}, nullptr, nullptr, nullptr, nullptr);
    };
    game.hamdthaonguyen = picture("anhmdthaonguyen");
    game.haldthaonguyen = picture("anhldthaonguyen");
    game.hamdsamac = picture("anhmdsamac");
    game.haldsamac = picture("anhldsamac");
    game.hamddongbang = picture("anhmddongbang");
    game.halddongbang = picture("anhlddongbang");
    game.hamdrungnui = picture("anhmdrungnui");
    game.haldrungnui = picture("anhldrungnui");
    game.hamdbienca = picture("anhmdbienca");
    game.haldbienca = picture("anhldbienca");
    // The map holds plain pointers to pictures the game owns, so it can be built only after all
    // ten are assigned. Numbers 0 and 6 lie just outside the valid range and must give no picture.
    const std::map<int, std::pair<HinhAnh*, HinhAnh*>> expected{
        {1, {game.hamdthaonguyen.get(), game.haldthaonguyen.get()}},
        {2, {game.hamdsamac.get(), game.haldsamac.get()}},
        {3, {game.hamddongbang.get(), game.halddongbang.get()}},
        {4, {game.hamdrungnui.get(), game.haldrungnui.get()}},
        {5, {game.hamdbienca.get(), game.haldbienca.get()}},
        {0, {nullptr, nullptr}},
        {6, {nullptr, nullptr}},
    };
    for (const auto& [number, pictures] : expected) {
        SCOPED_TRACE(number);
        game.diadiem = number;
        EXPECT_EQ(game.CurrentLocation().upper, pictures.first);
        EXPECT_EQ(game.CurrentLocation().lower, pictures.second);
    }
}

struct FieldTest : ::testing::Test {
    MineWorld world;

    void SetUp() override {
        world.game.nvonglao = world.Miner();
        world.game.amgaptrung = std::make_shared<SoundClip>("AmThanh/AmGapTrung");
        world.game.ambomno = std::make_shared<SoundClip>("AmThanh/AmBomNo");
        world.game.manchoi = 8;
    }
    // Puts the rope out straight down to length `length`.
    void RopeDownTo(float length) {
        // This sets the rope state directly, without a tap or a swing. The angle here is in
        // radians with 270 degrees pointing down, unlike gocxoay, where 360 is straight down.
        // ToaDoDichChuyen comes last because it places the hook from the length and angle; the
        // box's top then lies at length + 153, so 150 gives 303.
        NhanVat& miner = *world.game.nvonglao;
        miner.dangthadaykeo = 1;
        miner.dodaidaydatha = length;
        miner.gockeo = 270 * 3.1415927f / 180;
        miner.ToaDoDichChuyen();
    }
};

TEST_F(FieldTest, HitTestTakesTheFirstCatchableObjectInListOrder) {
    RopeDownTo(150);  // hook box (297, 303, 10, 10)
    auto removed = world.Object(2, 290, 300, 20, 20);
    removed->anhien = 2;
    auto first = world.Object(3, 300, 305, 20, 20);
    auto second = world.Object(4, 295, 300, 20, 20);
    // All three objects overlap the hook box, so position alone does not decide: the first is
    // skipped because its anhien is 2, and of the other two the earlier in the list wins.
    world.game.mangvatthe = {removed, first, second};

    // Not while the rope comes in.
    world.game.nvonglao->chieukeo = "len";
    EXPECT_FALSE(world.game.HookHitTest());
    world.game.nvonglao->chieukeo = "xuong";

    EXPECT_TRUE(world.game.HookHitTest());
    EXPECT_EQ(world.game.nvonglao->vattheduockeo, first);
    EXPECT_EQ(world.game.nvonglao->htdaumoc->name, "hook/closed");
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmGapTrung"), 1);
    EXPECT_EQ(second->tinhtrang, 0);
    EXPECT_FALSE(world.game.HookHitTest());  // the rope now comes in
}

TEST_F(FieldTest, ObjectOnTheSurfaceLineIsNeverCaught) {
    RopeDownTo(20);  // hook box (297, 173, 10, 10)
    auto parked = world.Object(1, 280, 180 - 88, 104, 88);
    world.game.mangvatthe = {parked};
    // The box spans y 173 to 183 and overlaps the object, whose bottom edge is 92 + 88 = 180, so
    // only the surface rule can refuse it. That rule keeps nuggets parked there after scoring from
    // being caught again.
    EXPECT_FALSE(world.game.HookHitTest());
    parked->toadoy += 1;  // bottom edge 181
    EXPECT_TRUE(world.game.HookHitTest());
}

TEST_F(FieldTest, KegBlastRemovesEverythingOverlappingItsSquare) {
    auto keg = world.Object(16, 280, 280, 40, 40);  // centre (300, 300): square 200..400 × 200..400
    auto partly = world.Object(1, 390, 390, 50, 50);
    auto touching = world.Object(2, 400, 250, 30, 30);
    auto parked = world.Object(3, 250, 160, 54, 46);  // above the line, reaching into the square
    auto above = world.Object(4, 250, 100, 30, 30);
    auto alreadyGone = world.Object(5, 300, 300, 10, 10);
    alreadyGone->anhien = 2;
    world.game.mangvatthe = {keg, partly, touching, parked, above, alreadyGone};

    // The catch must come first, since ApplyKegBlast takes no argument and depends on what the
    // miner has hooked.
    world.game.nvonglao->KeoVatThe(keg, 8);
    world.game.ApplyKegBlast();
    EXPECT_EQ(keg->anhien, 2);
    // An overlap of 10 × 10 at the corner is enough to remove an object, while the one starting at
    // x 400 only shares an edge with the square and stays.
    EXPECT_EQ(partly->anhien, 2);
    EXPECT_EQ(touching->anhien, 1);
    EXPECT_EQ(parked->anhien, 2);
    EXPECT_EQ(above->anhien, 1);
    EXPECT_EQ(alreadyGone->anhien, 2);
    EXPECT_EQ(world.game.nvonglao->thuocnophat, 0);
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmBomNo"), 1);

    world.game.ApplyKegBlast();  // applied once
    EXPECT_EQ(world.fake.SoundCount("AmThanh/AmBomNo"), 1);
}

}  // namespace

namespace {

TEST(BuildMiner, ImagesRenderersAndSavedValues) {
    MineWorld world;
    // The miner keeps pointers into this vector, to slots 2 and 11, so it must be filled before
    // BuildMiner; adding to it later could move the elements and leave the pointers dangling.
    for (int slot = 0; slot < 14; ++slot) {
        world.game.bokytu.push_back(TinyFont::Renderer());
    }
    world.fake.AddTexture("HinhAnh/NhanVatChinh/1", 99, 83);
    world.fake.AddTexture("HinhAnh/NhanVatChinh/11", 99, 83);
    world.fake.AddTexture("HinhAnh/DauMoc/2", 33, 27);
    world.fake.AddTexture("HinhAnh/NoBoom/5", 150, 150);
    world.game.diemsoluu = 2400;
    world.game.sophaoluu = 4;
    world.game.ngonngu = "tiengviet";
    world.game.amantien = std::make_shared<SoundClip>("AmThanh/AmAnTien");
    world.game.BuildMiner();
    const NhanVat& miner = *world.game.nvonglao;
    EXPECT_EQ(miner.kytuhienthi1, &world.game.bokytu[11]);
    EXPECT_EQ(miner.kytuhienthi2, &world.game.bokytu[2]);
    EXPECT_EQ(miner.anhhienthi->name, "HinhAnh/NhanVatChinh/1");
    EXPECT_EQ(miner.anhnhanvat[10]->name, "HinhAnh/NhanVatChinh/11");
    // A missing picture leaves a null entry in its place, so the pictures after it keep their
    // positions: number 11 is still entry 10.
    EXPECT_EQ(miner.anhnhanvat[5], nullptr);
    EXPECT_EQ(miner.daumoc1, nullptr);
    EXPECT_EQ(miner.daumoc2->name, "HinhAnh/DauMoc/2");
    EXPECT_EQ(miner.huphaono->anhphaono[4]->name, "HinhAnh/NoBoom/5");
    EXPECT_EQ(miner.diemso, 2400);
    EXPECT_EQ(miner.dphao, 4);
    EXPECT_EQ(miner.dhoamayman + miner.ddonghothoigian + miner.dsachsuutap, 0);
    EXPECT_EQ(miner.ngonnguht, "tiengviet");
    EXPECT_EQ(miner.amantien, world.game.amantien);
}

}  // namespace
