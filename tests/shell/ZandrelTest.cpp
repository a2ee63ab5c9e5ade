/*
 * Drives the controller through its three per-frame steps and checks start-up, the intro and its
 * loading, page changes, the back key and the new-game reset. InputStep records presses,
 * ActivityStep acts on them and DrawStep draws the page with the fade on top. A page change sets
 * trangtruocdo to the page asked for, while tranghientai keeps the page shown until the fade has
 * darkened, so the two differ for 16 frames. Brightening takes 8 more frames, in which the new
 * page takes no input, and many frame counts here follow from those numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/ResourceCatalogue.h"
#include "platform/fake/FakeBackend.h"
#include "shell/ControllerFixture.h"
#include "shell/Zandrel.h"

namespace {

// A started controller on a 640 × 480 screen, its intro running.
class ZandrelTest : public ControllerFixture {
protected:
    void SetUp() override { game.StartUp(); }
};

TEST(ZandrelStartTest, StartUpLaysOutTheScreenInLandscapeOrder) {
    // The second size is the first turned upright; both have to give the same landscape layout.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        FakeBackend fake(width, height);
        Zandrel game;
        game.StartUp();
        // The rectangle holds the design size and then the pixel size. Their quotients are the
        // tile: 1280 / 640 = 2 and 720 / 480 = 1.5.
        EXPECT_EQ(game.ktmanhinh, (Rect{640, 480, 1280, 720})) << width << " x " << height;
        EXPECT_EQ(game.tile, (Point{2.0f, 1.5f}));
        ASSERT_NE(game.huquaman, nullptr);
        EXPECT_EQ(game.huquaman->tlhtdiemmau, (Point{1280, 720}));
        ASSERT_NE(game.gthgioithieu, nullptr);
        EXPECT_EQ(game.tranghientai, "tranggioithieu");
    }
}

TEST(ZandrelStartTest, TheLaunchCountStopsAtNine) {
    const std::pair<int, int> cases[] = {{0, 1}, {8, 9}, {9, 9}};
    for (const auto& [before, after] : cases) {
        FakeBackend fake;
        // The launch count is the last character of the record: a stored 0 becomes 1, 8 becomes 9,
        // and 9 stays, which keeps the count to one digit.
        fake.prefs["luucaidat.bmt"] = "1031" + std::to_string(before);  // English, volume 0.3, reminder on
        Zandrel game;
        game.StartUp();
        EXPECT_EQ(game.solansudung, after) << "from " << before;
        EXPECT_FLOAT_EQ(game.amhientai, 0.3f);
    }
}

TEST(ZandrelStartTest, StartUpLoadsTheIntroAndTheWaitingImagesIntoTheirSlots) {
    FakeBackend fake;
    using RC = ResourceCatalogue;
    // One picture of the intro's series is enough here, as the series length checked below does
    // not depend on how many were found.
    fake.AddTexture(RC::MemberPath(ImageId::HangSanXuat, 1), 320, 200);
    fake.AddTexture(RC::Path(ImageId::NenGioiThieu), 640, 480);
    // One picture for each of several slot arrays. The slot is not the number in the path:
    // CDiemCao/2 lands in cthucdon[3] and CThoat/3 in cthucdon[18].
    fake.AddTexture("HinhAnh/BangThongBao/NKHOK", 70, 40);
    fake.AddTexture("HinhAnh/HinhAnhChu/CCuaHang/2", 180, 38);
    fake.AddTexture("HinhAnh/HinhAnhChu/CDiemCao/2", 158, 43);
    fake.AddTexture("HinhAnh/HinhAnhChu/CThoat/3", 83, 50);
    fake.AddTexture("HinhAnh/TuyChinh/7", 25, 25);
    Zandrel game;
    game.StartUp();

    EXPECT_EQ(game.gthgioithieu->tongsoanh, 20);
    EXPECT_EQ(game.gthgioithieu->anhhienthi->name, "HinhAnh/GioiThieuHang/HangSanXuat/1");
    ASSERT_NE(game.nutbtb[6], nullptr);
    EXPECT_EQ(game.nutbtb[6]->name, "HinhAnh/BangThongBao/NKHOK");
    ASSERT_NE(game.ccuahang[1], nullptr);
    EXPECT_EQ(game.ccuahang[1]->name, "HinhAnh/HinhAnhChu/CCuaHang/2");
    ASSERT_NE(game.cthucdon[3], nullptr);
    EXPECT_EQ(game.cthucdon[3]->name, "HinhAnh/HinhAnhChu/CDiemCao/2");
    ASSERT_NE(game.cthucdon[18], nullptr);
    EXPECT_EQ(game.cthucdon[18]->name, "HinhAnh/HinhAnhChu/CThoat/3");
    ASSERT_NE(game.anhnensophao, nullptr);
    EXPECT_EQ(game.anhnensophao->name, "HinhAnh/TuyChinh/7");
    EXPECT_EQ(game.cthucdon[0], nullptr) << "a missing image loads as null";
}

// Loading during the intro: StartUp loads only what the intro's first frame
// draws; the rest arrives one load a step while the intro waits on its first
// picture, with the intro's timing as without it, and a skip before then
// loads what is left at the hand-over.
TEST(ZandrelStartTest, LoadingDuringTheIntroLeavesItsTimingAndTheLoadedGameAsTheyWere) {
    using RC = ResourceCatalogue;
    // Gives the three games compared here the same pictures, so a difference between them comes
    // from the way of loading.
    const auto addPictures = [](FakeBackend& fake) {
        fake.AddTexture(RC::Path(ImageId::NenGioiThieu), 640, 480);
        for (int member = 1; member <= 20; ++member) {
            fake.AddTexture(RC::MemberPath(ImageId::HangSanXuat, member), 320, 200);
        }
        fake.AddTexture("HinhAnh/BangThongBao/NKHOK", 70, 40);
    };
    const auto frame = [](FakeBackend& fake, Zandrel& game) {
        game.InputStep();
        game.ActivityStep();
        game.DrawStep();
        fake.NextFrame();
    };
    FakeBackend fake;
    addPictures(fake);
    Zandrel game;
    // Has to be set before StartUp, which decides by it how much to load at once.
    game.loadDuringIntro = true;
    game.StartUp();
    ASSERT_NE(game.gthgioithieu, nullptr);
    EXPECT_NE(game.gthgioithieu->anhnen, nullptr);
    EXPECT_NE(game.gthgioithieu->manganh[0], nullptr);
    EXPECT_EQ(game.gthgioithieu->manganh[1], nullptr) << "shown from the 21st tick on";
    EXPECT_EQ(game.nutbtb[6], nullptr);
    EXPECT_EQ(game.bangthongbao, nullptr);
    EXPECT_EQ(game.amchon, nullptr);
    game.DrawStep();
    // The background and the first picture; the fade is clear and adds no draw.
    ASSERT_EQ(fake.draws.size(), 2u);
    EXPECT_EQ(fake.draws[0].textureName, RC::Path(ImageId::NenGioiThieu));
    EXPECT_EQ(fake.draws[1].textureName, RC::MemberPath(ImageId::HangSanXuat, 1));

    // Eight steps are enough for the loads left over by StartUp to be done, the last intro picture
    // included.
    for (int step = 0; step < 8; ++step) {
        frame(fake, game);
    }
    EXPECT_NE(game.gthgioithieu->manganh[19], nullptr);
    ASSERT_NE(game.nutbtb[6], nullptr);
    EXPECT_NE(game.bangthongbao, nullptr);
    EXPECT_NE(game.nvonglao, nullptr) << "the loaders of the intro's end ran during its wait";
    EXPECT_EQ(game.bokytu.size(), 14u);

    // The same intro, loaded all at once, ends on the same step.
    FakeBackend plainFake;
    addPictures(plainFake);
    Zandrel plain;
    // Here loadDuringIntro is left as it is by default, so StartUp loads the waiting images
    // itself.
    plain.StartUp();
    for (int step = 0; step < 8; ++step) {
        frame(plainFake, plain);
    }
    // Both intros have run eight steps, so their clocks have to agree before they are compared
    // step by step.
    ASSERT_EQ(plain.gthgioithieu->thoigianchay, game.gthgioithieu->thoigianchay);
    // Steps 8 to 119 complete the 120 of the intro, and the page asked for has to change on the
    // same one in both games.
    for (int step = 8; step < 120; ++step) {
        frame(fake, game);
        frame(plainFake, plain);
        ASSERT_EQ(game.trangtruocdo, plain.trangtruocdo) << "step " << step;
        ASSERT_EQ(game.gthgioithieu->hoatcanh, plain.gthgioithieu->hoatcanh) << "step " << step;
    }
    EXPECT_EQ(game.trangtruocdo, "trangdau");
    // Past the fade's switch the intro's pictures are let go of.
    for (int step = 0; step < 20; ++step) {
        // The page switches 16 frames after the request, so 20 frames go past it.
        frame(fake, game);
    }
    EXPECT_EQ(game.tranghientai, "trangdau");
    EXPECT_EQ(game.gthgioithieu->anhnen, nullptr);
    EXPECT_EQ(game.gthgioithieu->anhhienthi, nullptr);

    // Skipped on its first step, the intro hands over with everything loaded.
    FakeBackend skipFake;
    addPictures(skipFake);
    Zandrel skipped;
    skipped.loadDuringIntro = true;
    skipped.StartUp();
    // Pressed before the first frame, when hardly any load has been made; that one frame has to do
    // the remaining ones before it hands over.
    skipFake.PressPointerAtDesign(320, 240);
    frame(skipFake, skipped);
    EXPECT_EQ(skipped.trangtruocdo, "trangdau");
    EXPECT_NE(skipped.nutbtb[6], nullptr);
    EXPECT_NE(skipped.bangthongbao, nullptr);
    EXPECT_NE(skipped.nvonglao, nullptr);
}

TEST_F(ZandrelTest, TheIntroRunsOneHundredTwentyStepsThenTheTitleFadesIn) {
    // One step short of the end of the intro; the next one asks for the title page.
    Frames(119);
    EXPECT_EQ(game.tranghientai, "tranggioithieu");
    EXPECT_EQ(game.trangtruocdo, "tranggioithieu");

    Frame();
    EXPECT_EQ(game.tranghientai, "tranggioithieu") << "the fade puts the old page back";
    EXPECT_EQ(game.trangtruocdo, "trangdau");

    // The fade darkens for 16 frames and switches the page on the last of them, so nothing changes
    // in the first 15.
    Frames(15);
    EXPECT_EQ(game.trangtruocdo, "trangdau");
    EXPECT_EQ(game.tranghientai, "tranggioithieu");
    Frame();
    EXPECT_EQ(game.tranghientai, "trangdau");
    EXPECT_EQ(game.trangtruocdo, "trangdau");
}

TEST_F(ZandrelTest, TheEndOfTheIntroLoadsTheRestOfTheGame) {
    // Set before the intro ends, because the miner is built at that moment and takes its money and
    // sticks from these two fields.
    game.diemsoluu = 650;
    game.sophaoluu = 2;
    fake.PressPointerAtDesign(1, 1);
    Frame();
    EXPECT_EQ(game.bokytu.size(), 14u);
    ASSERT_NE(game.nvonglao, nullptr);
    EXPECT_EQ(game.nvonglao->diemso, 650);
    EXPECT_EQ(game.nvonglao->dphao, 2);
    // The money, then the goal, which is still 0.
    EXPECT_EQ(game.scdiemtientrinh, "650/0");
    EXPECT_EQ(game.scsophao, 0) << "left for the first play step";
}

TEST_F(ZandrelTest, APressSkipsTheIntroAndTheTitleTakesNoInputWhileItFadesIn) {
    Frames(10);
    fake.PressPointerAtDesign(100, 100);
    // The steps are called one by one here to show that InputStep records the press and leaves the
    // page alone.
    game.InputStep();
    fake.NextFrame();
    EXPECT_EQ(game.trangtruocdo, "tranggioithieu") << "acted on by the next activity step";
    game.ActivityStep();
    EXPECT_EQ(game.trangtruocdo, "trangdau");

    // The darkening half of the fade, after which the title page is shown but still brightening.
    Frames(16);
    ASSERT_EQ(game.tranghientai, "trangdau");
    // Seven of the eight brightening frames. A back key is pressed in each and must be dropped,
    // not kept for later.
    for (int frame = 0; frame < 7; ++frame) {
        fake.PressBack();
        game.InputStep();
        EXPECT_FALSE(game.pressEscape) << "brightening, frame " << frame;
        game.ActivityStep();
        fake.NextFrame();
    }
    EXPECT_EQ(game.huquaman->chay, 2);
    fake.PressBack();
    // The eighth brightening frame and one more; the key pressed before them is dropped as well.
    Frames(2);
    EXPECT_TRUE(game.huquaman->HieuUngVao());
    fake.PressBack();
    game.InputStep();
    EXPECT_TRUE(game.pressEscape) << "the title page takes input once the fade is over";
}

TEST_F(ZandrelTest, EveryActivityStepEndsWithTheChoiceSlotIdle) {
    // Puts a choice in the slot, runs one activity step and returns what is left of it.
    const auto stepWith = [this](const char* choice) {
        game.luachon = choice;
        game.ActivityStep();
        return game.luachon;
    };
    EXPECT_EQ(stepWith("nutchoi"), "null") << "on the intro";
    fake.PressPointerAtDesign(1, 1);
    game.InputStep();
    fake.NextFrame();
    game.ActivityStep();
    // 20 steps cover the 16 of darkening and the first ones of brightening.
    for (int step = 0; step < 20; ++step) {
        ASSERT_EQ(stepWith("nutcaidat"), "null") << "during the fade, step " << step;
    }
}

TEST_F(ZandrelTest, TheBannerIsHiddenOnTheFirstFrameAndShownOnTheTitlePage) {
    EXPECT_TRUE(game.bannerShow);
    // InputStep is what sets the flag from the page shown, so a change of page has no effect on it
    // until the next InputStep.
    game.InputStep();
    EXPECT_FALSE(game.bannerShow);
    ReachTitle();
    game.InputStep();
    EXPECT_TRUE(game.bannerShow);
    ShowPage("trangmuaban");
    game.InputStep();
    EXPECT_FALSE(game.bannerShow);
    ShowPage("trangsanchoi");
    game.InputStep();
    EXPECT_TRUE(game.bannerShow);
}

TEST_F(ZandrelTest, TheDrawStepDrawsThePageThenTheFadeOnTop) {
    fake.draws.clear();
    game.DrawStep();
    EXPECT_TRUE(fake.draws.empty()) << "the intro's images are missing and the fade is clear";

    fake.PressPointerAtDesign(1, 1);
    // The press ends the intro and starts the fade, whose single texture is then the one thing
    // drawn.
    Frame();
    fake.draws.clear();
    game.DrawStep();
    ASSERT_EQ(fake.draws.size(), 1u);
    EXPECT_EQ(fake.draws.back().texture, game.huquaman->diemmau.get());
}

// Builds a button without area, images or sounds, for tests that look at its blink state and
// nothing else.
std::unique_ptr<HinhAnh> IdleButton(const char* name) {
    return std::make_unique<HinhAnh>(name, Rect{}, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(ZandrelTest, TheBackKeyActsByPage) {
    struct BackCase {
        const char* page;
        // How far the level's opening has scrolled. Below 200 the back key moves it to 200 and
        // leaves the menu alone; from 200 on the key opens or closes the menu, unless one of the
        // two buttons named below is blinking.
        int chaykeoman;
        int hienthithucdon;
        int blinkingButton;     // 0 none, 1 the menu button, 2 the menu's new-game button
        const char* requested;  // the page the fade darkens towards, or the page itself
        int expectedOpening;
        int expectedMenu;
    };
    const BackCase cases[] = {
        {"trangdiemcao", 0, 0, 0, "trangdau", 0, 0},
        {"trangcaidat", 0, 0, 0, "trangdau", 0, 0},
        {"trangtrogiup", 0, 0, 0, "trangdau", 0, 0},
        {"trangmuaban", 0, 0, 0, "trangdau", 0, 0},
        {"trangdau", 0, 0, 0, "trangdau", 0, 0},
        {"tranggioithieu", 0, 0, 0, "tranggioithieu", 0, 0},
        {"trangbaomuctieu", 0, 0, 0, "trangbaomuctieu", 0, 0},
        {"trangbaothang", 0, 0, 0, "trangbaothang", 0, 0},
        {"trangbaothua", 0, 0, 0, "trangbaothua", 0, 0},
        // In the opening the page's scroll step follows the key in the same
        // activity step: 200 becomes 205.
        {"trangsanchoi", 0, 0, 0, "trangsanchoi", 205, 0},
        {"trangsanchoi", 199, 0, 0, "trangsanchoi", 205, 0},
        {"trangsanchoi", 200, 0, 0, "trangsanchoi", 205, 1},
        {"trangsanchoi", 220, 1, 0, "trangsanchoi", 220, 0},
        {"trangsanchoi", 220, 0, 1, "trangsanchoi", 220, 0},
        {"trangsanchoi", 220, 1, 2, "trangsanchoi", 220, 1},
    };
    for (const BackCase& c : cases) {
        // A new controller for each case, so that no fade or menu is carried over; the presses
        // still go through the fixture's backend.
        Zandrel fresh;
        fresh.StartUp();
        fresh.tranghientai = c.page;
        fresh.trangtruocdo = c.page;
        fresh.chaykeoman = c.chaykeoman;
        fresh.hienthithucdon = c.hienthithucdon;
        // The intro is not played to its end here, so the buttons that the back key deals with are
        // put in by hand.
        fresh.haquaylai = IdleButton("anhquaylai");
        fresh.hathoatvaluu = IdleButton("anhthoatvaluu");
        fresh.hadungchoi = IdleButton("dungchoi");
        fresh.hachoimoi = IdleButton("anhchoimoi");
        fresh.haquaylai->slchon = 1;
        fresh.haquaylai->nhapnhay = 12;
        fresh.hathoatvaluu->slchon = 1;
        fresh.hathoatvaluu->nhapnhay = 12;
        fresh.hadungchoi->slchon = c.blinkingButton == 1 ? 1 : 0;
        fresh.hachoimoi->slchon = c.blinkingButton == 2 ? 1 : 0;

        fake.PressBack();
        fresh.InputStep();
        fake.NextFrame();
        // The key is recorded by InputStep and used up by ActivityStep, which is why the same flag
        // is expected to be false below.
        ASSERT_TRUE(fresh.pressEscape) << c.page;
        fresh.ActivityStep();

        const std::string label = std::string(c.page) + " at opening " + std::to_string(c.chaykeoman);
        EXPECT_FALSE(fresh.pressEscape) << label;
        // The page shown stays for now, since the fade has to darken before it can switch.
        EXPECT_EQ(fresh.tranghientai, c.page) << label;
        EXPECT_EQ(fresh.trangtruocdo, c.requested) << label;
        EXPECT_EQ(fresh.chaykeoman, c.expectedOpening) << label;
        EXPECT_EQ(fresh.hienthithucdon, c.expectedMenu) << label;
    }
}

TEST_F(ZandrelTest, TheBackKeyWhileADialogShowsOnlyClosesTheDialog) {
    ShowPage("trangmuaban");
    game.bangthongbao = std::make_unique<MBangThongBao>(nullptr, Rect{}, nullptr, nullptr, nullptr, nullptr,
                                                        nullptr, game.ktmanhinh, game.tile);
    // Opening the dialog raises chisolop from 1 to 2, and closing it brings back 1.
    game.bangthongbao->BatBang("btbthoat", {170, 140}, game.chisolop, 0, 0, false);
    // Gives the dialog time to finish its entry, so that the key meets it at rest.
    Frames(40);
    ASSERT_TRUE(game.bangthongbao->htbangthongbao) << "the dialog rests on screen";
    ASSERT_EQ(game.chisolop, 2);

    fake.PressBack();
    // Long enough for the dialog to close and for a page change to show, had the key reached the
    // shop as well.
    Frames(40);

    EXPECT_FALSE(game.bangthongbao->htbangthongbao);
    EXPECT_EQ(game.chisolop, 1);
    EXPECT_EQ(game.tranghientai, "trangmuaban");
    EXPECT_EQ(game.trangtruocdo, "trangmuaban") << "the shop is not left";
}

TEST_F(ZandrelTest, TheBackKeyReturnsTheLeavingButtonToIdle) {
    const std::pair<const char*, std::unique_ptr<HinhAnh> Zandrel::*> cases[] = {
        {"trangcaidat", &Zandrel::haquaylai},
        {"trangtrogiup", &Zandrel::haquaylai},
        {"trangmuaban", &Zandrel::hathoatvaluu},
    };
    // The pages name their leave button through a pointer to member, as the shop uses another one
    // than the settings and help pages.
    for (const auto& [page, field] : cases) {
        ShowPage(page);
        game.*field = IdleButton("leave");
        (game.*field)->slchon = 1;
        (game.*field)->nhapnhay = 12;
        fake.PressBack();
        Frame();
        EXPECT_EQ((game.*field)->slchon, 0) << page;
        EXPECT_EQ((game.*field)->nhapnhay, 0) << page;
        // Outlasts the 24 frames of the fade started by the key, so the next page does not begin
        // in the middle of it.
        Frames(40);
    }
}

TEST_F(ZandrelTest, TheNewGameResetStartsAgainFromLevelOneKeepingTheBestScore) {
    // The high score is 800 before each reset: 1200 beats it and replaces it, 300 does not and
    // leaves 800.
    const std::pair<double, double> cases[] = {{1200, 1200}, {300, 800}};  // miner's score, high score after
    for (const auto& [score, best] : cases) {
        // Needed because the intro has not ended in this fixture, and the reset reads and writes
        // the miner.
        game.BuildMiner();
        game.nvonglao->diemso = score;
        game.nvonglao->dphao = 3;
        game.diemkyluc = 800;
        game.manchoi = 7;
        game.muctieu = 4200;
        game.thoigianchoi = 12;
        game.diadiem = 3;
        game.LamMoiTroChoi();
        EXPECT_EQ(game.diemkyluc, best) << "score " << score;
        EXPECT_EQ(game.nvonglao->diemso, 500);
        EXPECT_EQ(game.nvonglao->dphao, 0);
        EXPECT_EQ(game.manchoi, 1);
        EXPECT_EQ(game.muctieu, 0);
        EXPECT_EQ(game.thoigianchoi, 12) << "the time is set when the next level is prepared";
        EXPECT_EQ(game.diadiem, 3);
    }
    // Checked after both resets, so it covers StartUp and the two cases together.
    EXPECT_TRUE(fake.prefs.empty()) << "nothing is saved";
}

TEST_F(ZandrelTest, LeavingTheShopByTheBackKeyRaisesTheHighScoreAndSavesNothing) {
    game.BuildMiner();
    // Above the current high score, so that leaving has something to raise.
    game.nvonglao->diemso = 900;
    ShowPage("trangmuaban");
    fake.PressBack();
    Frame();
    EXPECT_EQ(game.diemkyluc, 900);
    EXPECT_EQ(game.trangtruocdo, "trangdau");
    // The raised score stays in memory: no flush of the stored settings has been asked for.
    EXPECT_EQ(fake.flushes, 0);
}

TEST_F(ZandrelTest, TheDeferredResetRunsWhenTheTitlePageFirstTakesInput) {
    game.manchoi = 5;
    // Asks for a reset that has to wait until the title page takes input.
    game.blammoigame = true;
    fake.PressPointerAtDesign(1, 1);
    Frame();
    // 16 frames of darkening, then 8 frames of two brightening calls each.
    for (int frame = 1; frame <= 24; ++frame) {
        Frame();
        ASSERT_EQ(game.manchoi, 5) << "fade frame " << frame;
    }
    ASSERT_EQ(game.tranghientai, "trangdau");
    // InputStep alone is enough: the reset runs there, before an activity step has seen the title
    // page's first input.
    game.InputStep();
    EXPECT_FALSE(game.blammoigame);
    EXPECT_EQ(game.manchoi, 1);
}

}  // namespace
