/*
 * Plays the explosion picture through the miner's calls and through its own, checking the frame
 * shown after each step and the place of the picture. SuDungPhaoNo sets baonophao,
 * HoatDongThaDayKeo then moves the picture on by one frame a step, and the sixth step hides it and
 * clears baonophao.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MineWorld.h"
#include "gameplay/PhaoNo.h"

namespace {

// What the explosion shows: the frame's name, or "hidden".
std::string Shown(const PhaoNo& phaono) {
    return phaono.anhien == 1 ? phaono.anhhienthi->name : "hidden";
}

TEST(PhaoNo, SixStepTimelineThroughTheMinersTwoFields) {
    MineWorld world;
    auto miner = world.Miner();
    // Both fields hold one object, so what is read through huphaono below holds for huthuocno as
    // well.
    ASSERT_EQ(miner->huphaono, miner->huthuocno);
    EXPECT_EQ(miner->huphaono->anhien, 2);
    EXPECT_EQ(miner->huphaono->chieurong, 100);

    // Step s: the stick is used; the picture starts hidden.
    miner->dphao = 1;
    miner->SuDungPhaoNo();
    EXPECT_EQ(miner->huphaono->baonophao, 1);
    EXPECT_EQ(Shown(*miner->huphaono), "hidden");

    std::vector<std::string> timeline;
    for (int step = 1; step <= 6; ++step) {
        miner->HoatDongThaDayKeo(world.game.thoigianchoi, 1, 0.5f);
        timeline.push_back(Shown(*miner->huphaono));
    }
    EXPECT_EQ(timeline,
              (std::vector<std::string>{"blast/0", "blast/1", "blast/2", "blast/3", "blast/4", "hidden"}));
    EXPECT_EQ(miner->huphaono->baonophao, 0);
}

TEST(PhaoNo, PlacementAndASecondStartWhilePlaying) {
    MineWorld world;
    auto miner = world.Miner();
    PhaoNo& phaono = *miner->huphaono;
    phaono.NapThongTinNo(301, 300, 100, 51);
    EXPECT_EQ(phaono.toadox, -50);  // 100 - 301 / 2, integer half
    // 51 - 300 / 2.
    EXPECT_EQ(phaono.toadoy, -99);

    phaono.baonophao = 1;
    // Three steps put the picture in mid-run; a restart by the second stick would show in
    // chayphaono.
    phaono.ChayNoPhao(2, 1);
    phaono.ChayNoPhao(2, 1);
    phaono.ChayNoPhao(2, 1);
    // A stick used meanwhile only moves and resizes the running picture.
    miner->dphao = 1;
    miner->SuDungPhaoNo();
    EXPECT_EQ(phaono.chayphaono, 3);
    EXPECT_EQ(phaono.chieurong, 200);
    // Half of the new width of 200, so the picture stays centred on toadoxxet.
    EXPECT_EQ(phaono.toadox, miner->toadoxxet - 100);

    phaono.HienThi();
    ASSERT_EQ(world.fake.draws.size(), 1u);
    EXPECT_EQ(world.fake.draws[0].rect.width, 200);
    phaono.LamMoiPhaoNo();
    EXPECT_EQ(phaono.anhien, 2);
    EXPECT_EQ(phaono.baonophao, 0);
}

}  // namespace
