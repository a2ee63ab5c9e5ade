// The level flow through the entry points: the level start, the goal notice
// opening the field, the opening scroll, the running field with its clock,
// pause and in-play menu, the end of a level, and the play page's drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "platform/fake/FakeBackend.h"
#include "shell/ControllerFixture.h"
#include "shell/RendererSlots.h"
#include "shell/Zandrel.h"

namespace {

// A controller on a 640 × 480 screen (scale 1) that has passed its intro and
// built its buttons, with an empty field, on the play page with its opening
// over and no fade running.
class LevelFlowTest : public ControllerFixture {
public:
    void SetUp() override {
        AddSounds({"AmThanh/AmChon", "AmThanh/AmGapTrung", "AmThanh/AmBomNo", "AmThanh/AmPhaoNo",
                   "AmThanh/AmMucTieu"});
        game.StartUp();
        ASSERT_NO_FATAL_FAILURE(ReachTitle());
        ASSERT_NE(game.nvonglao, nullptr);
        ASSERT_NE(game.hadungtiep, nullptr);
        ASSERT_NE(game.hachoimoi, nullptr);
        game.diadiem = 1;
        game.mangvatthe.clear();
        game.soluongvatthe = 0;
        ShowPage("trangsanchoi");
        game.chaykeoman = 220;
    }

    void BackFrame() {
        fake.PressBack();
        Frame();
    }
    // Whether the page asked for `page` (the fade holds the request).
    bool Requested(const std::string& page) const { return game.trangtruocdo == page; }

    // An object of `kind` at (x, y), w × h, present.
    std::shared_ptr<VatThe> Object(int x, int y, int w, int h) {
        auto images = std::make_shared<TextureList>(1, std::make_shared<Texture>(w, h));
        return std::make_shared<VatThe>(
            game, images, 0, Point{1, 7}, "vangnho", "vang",
            Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)},
            1, 100, 3, Point{static_cast<float>(w) / 2, 0}, 1, 1);
    }
};

TEST_F(LevelFlowTest, ALevelStartGivesSixtySecondsOrSeventyFiveWithAClockForOneLevelOnly) {
    game.nvonglao->ddonghothoigian = 1;
    game.thoigianchoi = 3;
    game.chaytg = 17;
    game.muctieu = 0;
    ShowPage("trangmuaban");
    game.StartLevel();
    EXPECT_EQ(game.thoigianchoi, 75);
    EXPECT_EQ(game.bokytu[kSecondsSlot].scchuoi, "75") << "the time image shows the level's own seconds";
    EXPECT_EQ(game.chaytg, 0);
    EXPECT_GE(game.soluongvatthe, 1);
    EXPECT_GT(game.muctieu, 0);
    EXPECT_EQ(game.tranghientai, "trangbaomuctieu");

    // The won level's action clears the clock bought; the next level has 60.
    game.EndWonNotice();
    EXPECT_EQ(game.nvonglao->ddonghothoigian, 0);
    game.StartLevel();
    EXPECT_EQ(game.thoigianchoi, 60);
}

TEST_F(LevelFlowTest, TheGoalNoticeOpensTheFieldWhichScrollsFortyFourStepsWithoutInput) {
    game.chaykeoman = 220;
    game.EndGoalNotice();
    EXPECT_EQ(game.chaykeoman, 0);
    EXPECT_EQ(game.hamdthaonguyen->bohinhanh.y, 0);
    EXPECT_EQ(game.haldthaonguyen->bohinhanh.y, 350);
    ShowPage("trangsanchoi");

    for (int step = 1; step <= 43; ++step) {
        TapFrame(320, 400);  // a cast, were the field open
    }
    EXPECT_EQ(game.chaykeoman, 215);
    EXPECT_EQ(game.nvonglao->dangthadaykeo, 0);
    EXPECT_EQ(game.thoigianchoi, 60) << "the clock waits for the opening";
    Frame();
    EXPECT_EQ(game.chaykeoman, 220);
    EXPECT_EQ(game.hamdthaonguyen->bohinhanh.y, -220);
    EXPECT_EQ(game.haldthaonguyen->bohinhanh.y, 130);
    TapFrame(320, 400);
    EXPECT_EQ(game.nvonglao->dangthadaykeo, 1);

    // The back key early in the opening leaves its last four steps.
    game.EndGoalNotice();
    Frames(3);
    BackFrame();
    EXPECT_EQ(game.chaykeoman, 205);
    Frames(3);
    EXPECT_EQ(game.chaykeoman, 220);
}

TEST_F(LevelFlowTest, TheLevelEndsOnItsNineteenTwentiethRunningStepNotCountingPausedOrMenuSteps) {
    game.muctieu = 1000;
    Frames(1000);
    EXPECT_EQ(game.thoigianchoi, 60 - 31);
    EXPECT_EQ(game.chaytg, 1000 - 31 * 32);

    TapFrame(553, 46);  // pause: this step stops after the toggle
    ASSERT_EQ(game.trangthaitamdung, 1);
    Frames(100);
    TapFrame(553, 46);  // running again, and this step counts
    ASSERT_EQ(game.trangthaitamdung, 0);
    BackFrame();  // the menu opens: nothing runs
    ASSERT_EQ(game.hienthithucdon, 1);
    Frames(100);
    BackFrame();  // the menu closes, and this step counts
    ASSERT_EQ(game.hienthithucdon, 0);
    Frames(1919 - 1002);
    EXPECT_EQ(game.thoigianchoi, 1);
    EXPECT_EQ(game.chaytg, 31);
    EXPECT_TRUE(Requested("trangsanchoi"));

    Frame();
    EXPECT_TRUE(Requested("trangbaothua"));
    EXPECT_EQ(game.thoigianchoi, 60);
    EXPECT_EQ(game.chaytg, 0);
}

TEST_F(LevelFlowTest, TimeUpWinsWhenTheScoreHasReachedTheGoal) {
    const struct {
        double score;
        double goal;
        const char* page;
        const char* notice;
    } cases[] = {
        {1400, 1400, "trangbaothang", "COMPLETE|1400/1400"},
        {1500, 1400, "trangbaothang", "COMPLETE|1500/1400"},
        {1399, 1400, "trangbaothua", "FAILED|1399/1400"},
        {0, 0, "trangbaothang", "COMPLETE|0/0"},
    };
    for (const auto& c : cases) {
        ShowPage("trangsanchoi");
        game.nvonglao->diemso = c.score;
        game.muctieu = c.goal;
        game.thoigianchoi = 1;
        game.chaytg = 31;
        Frame();
        EXPECT_TRUE(Requested(c.page)) << c.score << " / " << c.goal << ": " << game.trangtruocdo;
        EXPECT_EQ(game.noidungthongbao, c.notice);
    }
}

// Runs frames until the page asks for `page`; answers whether it did.
bool RunUntilRequested(LevelFlowTest& test, const std::string& page, int most);

TEST_F(LevelFlowTest, TheWonNoticeOpensTheNextLevelsShopWithTheGameSaved) {
    game.manchoi = 2;
    game.nvonglao->diemso = 1500;
    game.nvonglao->dphao = 3;
    game.nvonglao->dhoamayman = 1;
    game.muctieu = 1400;
    game.thoigianchoi = 1;
    game.chaytg = 31;
    ASSERT_TRUE(RunUntilRequested(*this, "trangbaothang", 1));
    ASSERT_TRUE(RunUntilRequested(*this, "trangmuaban", 17 + 16 + 88));
    EXPECT_EQ(game.manchoi, 3);
    EXPECT_EQ(game.nvonglao->dhoamayman, 0) << "the items bought last one level";
    EXPECT_EQ(game.nvonglao->diemso, 1500);
    EXPECT_EQ(game.nvonglao->dphao, 3);
    EXPECT_EQ(fake.prefs[game.tepluutrochoi].substr(0, 12), "3;1500;1400;");
}

TEST_F(LevelFlowTest, TheLostNoticeBringsBackTheGameSavedOnEnteringTheShop) {
    // The shop of level 3 saved 900 points, a goal of 1400 and 2 sticks.
    game.manchoi = 3;
    game.nvonglao->diemso = 900;
    game.nvonglao->dphao = 2;
    game.muctieu = 1400;
    game.diemkyluc = 900;
    game.LuuTruDuLieu(game.nhacquangcao);
    // The level then scored, spent a stick and fell short.
    game.nvonglao->diemso = 1300;
    game.nvonglao->dphao = 1;
    game.thoigianchoi = 1;
    game.chaytg = 31;
    ASSERT_TRUE(RunUntilRequested(*this, "trangbaothua", 1));
    ASSERT_TRUE(RunUntilRequested(*this, "trangdau", 17 + 16 + 88));
    EXPECT_EQ(game.manchoi, 3);
    EXPECT_EQ(game.nvonglao->diemso, 900);
    EXPECT_EQ(game.nvonglao->dphao, 2);
    EXPECT_EQ(game.muctieu, 1400);
    EXPECT_EQ(game.diemkyluc, 900) << "points since the shop are not kept in the high score";
}

bool RunUntilRequested(LevelFlowTest& test, const std::string& page, int most) {
    for (int frame = 0; frame < most; ++frame) {
        test.Frame();
        if (test.game.trangtruocdo == page) {
            return true;
        }
    }
    return false;
}

TEST_F(LevelFlowTest, TheCatchTakesTheLowestIndexBelowTheSurfaceLine) {
    // The rope straight down, its hook box at (297, 173, 10, 10) after the
    // next step's growth of 7.
    NhanVat& miner = *game.nvonglao;
    miner.dangthadaykeo = 1;
    miner.chieukeo = "xuong";
    miner.gockeo = 270 * 3.1415927f / 180;
    miner.dodaidaydatha = 13;
    miner.ToaDoDichChuyen();
    while (miner.vungmoc.y + miner.vungmoc.height < 176) {
        miner.dodaidaydatha += 1;
        miner.ToaDoDichChuyen();
    }
    const int boxBottom = static_cast<int>(miner.vungmoc.y + miner.vungmoc.height) + 7;
    auto onTheLine = Object(290, 180 - 40, 30, 40);    // bottom edge at 180
    auto first = Object(280, boxBottom - 12, 30, 40);  // bottom edge below 180
    auto second = Object(300, boxBottom - 10, 30, 40);
    game.mangvatthe = {onTheLine, first, second};
    Frame();
    EXPECT_EQ(miner.vattheduockeo, first);
    EXPECT_EQ(fake.SoundCount("AmThanh/AmGapTrung"), 1);
    EXPECT_EQ(onTheLine->tinhtrang, 0);
    EXPECT_EQ(second->tinhtrang, 0);
}

TEST_F(LevelFlowTest, APausedFieldTakesNoCastNorDynamiteWhileTheOptionsStillWork) {
    game.nvonglao->dphao = 2;
    Frame();  // the dynamite button moves to the miner
    TapFrame(553, 46);
    ASSERT_EQ(game.trangthaitamdung, 1);
    const std::string scoreText = game.scdiemtientrinh;
    const int chaytg = game.chaytg;

    TapFrame(320, 400);
    TapFrame(static_cast<float>(game.nvonglao->toadoxnv) - 10 + 9, 150);
    Frames(40);
    EXPECT_EQ(game.nvonglao->dangthadaykeo, 0);
    EXPECT_EQ(game.haphaosanchoi->slchon, 0);
    EXPECT_EQ(game.nvonglao->dphao, 2);
    EXPECT_EQ(game.scdiemtientrinh, scoreText);
    EXPECT_EQ(game.chaytg, chaytg);

    TapFrame(496, 46);  // the sound toggle
    EXPECT_EQ(game.kichthuocam, 0);
    TapFrame(609, 46);  // the menu button reports on its 30th blink step, the menu opens
    Frames(28);
    EXPECT_EQ(game.hienthithucdon, 0);
    Frame();
    EXPECT_EQ(game.hienthithucdon, 1);
    EXPECT_EQ(game.trangthaitamdung, 1) << "the menu keeps the pause";
}

TEST_F(LevelFlowTest, MutingAndUnmutingMoveTheVolumeMarker) {
    const struct {
        float chosen;
        float onX;
    } cases[] = {{0.5f, 364}, {1.0f, 514}, {0.3f, 304}};
    for (const auto& c : cases) {
        game.amhientai = c.chosen;
        game.kichthuocam = c.chosen;
        TapFrame(496, 46);
        EXPECT_EQ(game.kichthuocam, 0);
        EXPECT_EQ(game.hatroamthanh->bohinhanh.x, 214);
        TapFrame(496, 46);
        EXPECT_EQ(game.kichthuocam, c.chosen);
        EXPECT_EQ(game.hatroamthanh->bohinhanh.x, c.onX) << c.chosen;
        EXPECT_EQ(game.hatroamthanh->bohinhanh.y, 133);
    }
    // Sounds play at the volume in force: muted, a toggle's own sound is silent.
    fake.sounds.clear();
    TapFrame(496, 46);
    TapFrame(553, 46);
    ASSERT_EQ(fake.sounds.size(), 2u);
    EXPECT_EQ(fake.sounds[0].volume, 0.3f);
    EXPECT_EQ(fake.sounds[1].volume, 0);
}

TEST_F(LevelFlowTest, AVolumeRestoredAfterAMuteInPlayPutsTheMarkerOnIt) {
    // Muted in play, the volume comes back when the next shop opens, and on
    // save and exit from the settings saved at the last shop.
    for (const bool throughTheShop : {true, false}) {
        SCOPED_TRACE(throughTheShop ? "through the shop" : "save and exit");
        ShowPage("trangsanchoi");
        game.amhientai = game.kichthuocam = 0.7f;
        game.LuuTruDuLieu(game.nhacquangcao);
        TapFrame(496, 46);  // the sound toggle
        ASSERT_EQ(game.kichthuocam, 0);
        ASSERT_EQ(game.hatroamthanh->bohinhanh.x, 214);
        if (throughTheShop) {
            game.EndWonNotice();
        } else {
            game.hienthithucdon = 1;
            TapFrame(320, 240);  // save and exit
            Frames(29);
            ASSERT_TRUE(Requested("trangdau"));
            ShowPage("trangdau");
            Frame();  // the title page reads the saved game back
        }
        EXPECT_EQ(game.kichthuocam, 0.7f);
        EXPECT_EQ(game.hatroamthanh->bohinhanh.x, 424) << "over the slot of 0.7";
    }
}

TEST_F(LevelFlowTest, TheInPlayMenuButtonsLeaveThroughTheDeferredFlagsOrCloseIt) {
    const struct {
        float x, y;
        const char* page;
        bool reset;
        bool load;
    } cases[] = {
        {320, 200, "trangdau", true, false},       // new game
        {320, 240, "trangdau", true, true},        // save and exit
        {320, 280, "trangsanchoi", false, false},  // continue
    };
    for (const auto& c : cases) {
        ShowPage("trangsanchoi");
        game.blammoigame = game.blaydulieu = false;
        game.hienthithucdon = 1;
        const int chaytg = game.chaytg;
        TapFrame(c.x, c.y);
        Frames(29);
        EXPECT_EQ(game.hienthithucdon, 0);
        EXPECT_TRUE(Requested(c.page)) << c.x << "," << c.y;
        EXPECT_EQ(game.blammoigame, c.reset);
        EXPECT_EQ(game.blaydulieu, c.load);
        EXPECT_EQ(game.chaytg, chaytg) << "no clock while the menu is open";
    }
}

TEST_F(LevelFlowTest, LeavingThroughTheMenuDropsADynamitePressStillBlinking) {
    for (const float y : {200.0f, 240.0f}) {  // new game, save and exit
        ShowPage("trangsanchoi");
        game.nvonglao->dphao = 1;
        game.haphaosanchoi->slchon = 1;
        game.haphaosanchoi->nhapnhay = 12;
        game.hienthithucdon = 1;
        TapFrame(320, y);
        Frames(29);
        ASSERT_TRUE(Requested("trangdau")) << y;
        EXPECT_EQ(game.haphaosanchoi->slchon, 0) << y;
        EXPECT_EQ(game.haphaosanchoi->nhapnhay, 0) << y;
    }
}

TEST_F(LevelFlowTest, TheProgressBarShowsTheShareOfTheGoalAndIsFullForAGoalOfZero) {
    const struct {
        double score;
        double goal;
        float length;
        bool gold;
    } cases[] = {
        {500, 1000, 78, false},  // 78.5 rounds to even
        {999, 1000, 157, false}, {1000, 1000, 157, true}, {3000, 1000, 157, true},
        {0, 0, 157, true},       {500, 0, 157, true},
    };
    for (const auto& c : cases) {
        game.nvonglao->diemso = c.score;
        game.muctieu = c.goal;
        fake.draws.clear();
        game.DrawStep();
        std::vector<Rect> lines;
        for (const FakeBackend::DrawCall& draw : fake.draws) {
            if (draw.texture == game.dungham.diemve.get()) {
                lines.push_back(draw.rect);
            }
        }
        ASSERT_GE(lines.size(), 1u);
        EXPECT_EQ(lines[0].width, 158);
        EXPECT_EQ(lines[0].height, 10);
        if (c.length == 0) {
            continue;
        }
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1].width, c.length) << c.score << " / " << c.goal;
        EXPECT_EQ(lines[1].height, 7);
        const Color32 colour = game.dungham.diemve->GetPixel32(0, 0);
        EXPECT_EQ(colour.g, c.gold ? 219 : 255) << c.score << " / " << c.goal;
    }
}

}  // namespace

namespace {

// Taps anywhere and the back key at random moments, over whole levels with
// their fades, notices, opening, pause and menu: nothing casts or spends a
// stick while play is paused or the menu is open, the dynamite count stays
// within 0..99 and the money never goes below 0.
TEST_F(LevelFlowTest, RandomTapsNeverCastWhilePausedOrInTheMenu) {
    std::mt19937 taps(7);
    std::uniform_real_distribution<float> x(-20, 660);
    std::uniform_real_distribution<float> y(-20, 500);
    std::uniform_int_distribution<int> what(0, 99);
    game.nvonglao->dphao = 4;
    game.manchoi = 6;
    int levels = 0;
    int heldStill = 0;
    for (int frame = 0; frame < 100000 && levels < 6; ++frame) {
        const bool fadeDone = game.huquaman->husangdan && game.huquaman->hutoidan;
        if (fadeDone && (game.tranghientai == "trangdau" || game.tranghientai == "trangmuaban")) {
            ShowPage("trangmuaban");
            game.nvonglao->dphao = std::min(game.nvonglao->dphao + 3, NhanVat::kMostSticks);
            game.StartLevel();
            ++levels;
        }
        const int roll = what(taps);
        if (roll < 6) {
            fake.PressPointerAtDesign(x(taps), y(taps));
        } else if (roll < 7) {
            fake.PressPointerAtDesign(553, 46);  // the pause toggle
        } else if (roll < 8) {
            fake.PressPointerAtDesign(static_cast<float>(game.nvonglao->toadoxnv - 1), 150);  // dynamite
        } else if (roll < 9 && what(taps) < 30) {
            fake.PressBack();
        }
        const bool halted = game.tranghientai == "trangsanchoi" && game.chaykeoman >= 220 &&
                            (game.trangthaitamdung != 0 || game.hienthithucdon != 0);
        const int ropeBefore = game.nvonglao->dangthadaykeo;
        const int sticksBefore = game.nvonglao->dphao;
        Frame();
        if (halted) {
            ++heldStill;
            ASSERT_FALSE(ropeBefore == 0 && game.nvonglao->dangthadaykeo == 1) << "frame " << frame;
            ASSERT_EQ(game.nvonglao->dphao, sticksBefore) << "frame " << frame;
        }
        ASSERT_GE(game.nvonglao->dphao, 0);
        ASSERT_LE(game.nvonglao->dphao, NhanVat::kMostSticks);
        ASSERT_GE(game.nvonglao->diemso, 0);
    }
    EXPECT_EQ(levels, 6) << "whole levels ran";
    EXPECT_GT(heldStill, 100) << "the taps paused the field or opened the menu";
}

}  // namespace
