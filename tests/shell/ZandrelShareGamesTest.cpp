/*
 * Checks the outside-link buttons and the reward for watching a video. An offer flag of 1 means
 * the item is on offer and 2 that it is not; RewardVideo gives the miner the items at 1 and sets
 * their flags to 2. For a link, CatchInputShareGames turns a press into a choice in luachon,
 * HoatDongShareGames acts on that choice, and HienThiShareGames draws the buttons.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/fake/FakeBackend.h"
#include "shell/Zandrel.h"

namespace {

// A started controller with a miner, its outside-link buttons given images
// of their own so that drawing them can be seen.
class ZandrelShareGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.AddTexture("HinhAnh/ShareGames/PolicyBT", 146, 34);
        fake.AddTexture("HinhAnh/ShareGames/WatchAdBT01", 110, 56);
        game.dungham.privacyPolicyAddress = "https://policy.example/";
        game.StartUp();
        game.BuildMiner();
    }
    // The offer flags in the shop's order.
    void Offer(int luck, int dynamite, int clock, int rope, int gold, int diamond, int book) {
        // Seven plain ints are easy to mix up, so mind the order: Offer(2, 1, 2, 2, 2, 2, 2)
        // offers the dynamite alone.
        game.hthoamayman = luck;
        game.htphao = dynamite;
        game.htdonghothoigian = clock;
        game.htdaykeothan = rope;
        game.htnuocruavang = gold;
        game.htnuocruakimcuong = diamond;
        game.htsachsuutap = book;
    }
    int Draws(const std::string& name) {
        int count = 0;
        for (const FakeBackend::DrawCall& draw : fake.draws) {
            count += draw.textureName == name ? 1 : 0;
        }
        return count;
    }
    // The button's press: a tap, then the press delay of 0.2 s.
    void PressAt(float x, float y) {
        fake.PressPointerAtDesign(x, y);
        game.CatchInputShareGames();
        // The first call has taken the tap; the calls that follow let the delay run out, so
        // luachon can be checked as soon as PressAt returns.
        fake.NextFrame();
        for (int frame = 0; frame < 15; ++frame) {
            game.CatchInputShareGames();
            fake.NextFrame();
        }
    }

    // Declared before the controller, so the backend is built first and destroyed last.
    FakeBackend fake;
    Zandrel game;
};

TEST_F(ZandrelShareGamesTest, TheRewardGivesEveryItemOnOfferAndNoMoney) {
    // Luck, clock and diamond are on offer; the other four are not.
    Offer(1, 2, 1, 2, 2, 1, 2);
    game.nvonglao->diemso = 700;
    game.RewardVideo();
    EXPECT_EQ(game.hthoamayman, 2);
    EXPECT_EQ(game.htdonghothoigian, 2);
    EXPECT_EQ(game.htnuocruakimcuong, 2);
    EXPECT_FALSE(game.IsHaveItem());
    EXPECT_EQ(game.nvonglao->dhoamayman, 1);
    EXPECT_EQ(game.nvonglao->ddonghothoigian, 1);
    EXPECT_EQ(game.nvonglao->dnuocruakimcuong, 1);
    EXPECT_EQ(game.nvonglao->dphao, 0) << "not on offer";
    EXPECT_EQ(game.nvonglao->ddaykeothan, 0) << "not on offer";
    EXPECT_EQ(game.nvonglao->diemso, 700);
    EXPECT_TRUE(fake.sounds.empty());
}

TEST_F(ZandrelShareGamesTest, TheRewardTakesTheDynamiteButNeverPassesNinetyNine) {
    // At 99 the offer is still used up, though no stick is added. 99 is also the most a saved game
    // may hold, so a higher count would make its record unreadable.
    const std::pair<int, int> cases[] = {{98, 99}, {99, 99}, {0, 1}};  // sticks held, after the reward
    for (const auto& [held, after] : cases) {
        Offer(2, 1, 2, 2, 2, 2, 2);
        game.nvonglao->dphao = held;
        game.RewardVideo();
        EXPECT_EQ(game.htphao, 2) << held;
        EXPECT_EQ(game.nvonglao->dphao, after) << held;
    }
}

TEST_F(ZandrelShareGamesTest, TheWatchVideoButtonShowsInTheShopOnlyWhileAnItemIsOnOffer) {
    game.tranghientai = "trangmuaban";
    Offer(2, 1, 2, 2, 2, 2, 2);
    game.HienThiShareGames();
    EXPECT_EQ(Draws("HinhAnh/ShareGames/WatchAdBT01"), 1);
    EXPECT_EQ(Draws("HinhAnh/ShareGames/PolicyBT"), 0);
    // The fake keeps adding to this list, so the first drawing must be removed before the second
    // is counted.
    fake.draws.clear();
    game.htphao = 2;  // the only offer was just bought
    game.HienThiShareGames();
    EXPECT_EQ(Draws("HinhAnh/ShareGames/WatchAdBT01"), 0);
}

TEST_F(ZandrelShareGamesTest, ThePolicyButtonOpensItsAddressOnlyWithOnlineFeatures) {
    game.tranghientai = "trangdau";
    for (const bool online : {true, false}) {
        fake.openedUrls.clear();
        fake.draws.clear();
        game.mang = online;
        // A choice left over from the online pass would look like a press in the offline one.
        game.luachon = "null";
        PressAt(550, 15);
        EXPECT_EQ(game.luachon, online ? "ttdpolicy" : "null") << online;
        game.HoatDongShareGames();
        game.HienThiShareGames();
        EXPECT_EQ(fake.openedUrls.size(), online ? 1u : 0u) << online;
        EXPECT_EQ(Draws("HinhAnh/ShareGames/PolicyBT"), online ? 1 : 0) << online;
    }
    ASSERT_FALSE(game.mang);
    // The loop ended with the features off. The choice is set by hand this time, and the list was
    // emptied in the last pass, so the address found can come only from the call below.
    game.mang = true;
    game.luachon = "ttdpolicy";
    game.HoatDongShareGames();
    EXPECT_EQ(fake.openedUrls.back(), "https://policy.example/");
}

}  // namespace
