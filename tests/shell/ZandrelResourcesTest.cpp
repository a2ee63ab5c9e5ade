/*
 * Runs the controller's loaders against a fake backend and reads back the public fields they fill:
 * button rectangles in pixels, images and sounds by path, and the states that a reload puts back.
 * The fixture registers pictures and sounds by path; a test then calls Load(), and where it checks
 * a reload it changes fields and runs one loader again. Layout is on a 640 × 480 design, so
 * expected numbers are design units times 2 across and times 1.5 down, rounded with ties to even.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/fake/FakeBackend.h"
#include "shell/Zandrel.h"

namespace {

// A controller on a 1280 × 720 screen (tile 2 × 1.5) whose title-menu and
// tick images exist; Load() runs the loaders of the intro's end.
class ZandrelResourcesTest : public ::testing::Test {
protected:
    // Declared before the controller, so it is constructed first and destroyed last.
    FakeBackend fake{1280, 720};
    Zandrel game;

    void SetUp() override {
        for (int member = 1; member <= 4; ++member) {
            fake.AddTexture("HinhAnh/HinhAnhChu/CChoi/" + std::to_string(member), 90, 62);
        }
        // 67 × 50 design units become the 134 × 75 pixels expected of hadautich, as 90 × 62 above
        // become the 180 × 93 of hachoi.
        fake.AddTexture("HinhAnh/DauTich", 67, 50);
        fake.AddTexture("HinhAnh/AnhNenDau", 640, 480);
        fake.AddSound("AmThanh/AmChon");
        fake.AddSound("AmThanh/AmPhaoNo");
    }
    // The order matters: scaling needs the tile that StartUp sets, and the language loader writes
    // to the miner that the image loader builds.
    void Load() {
        game.StartUp();
        game.NapCacBoKyTu();
        game.NapHinhAnh();
        game.NapNgonNgu();
    }
};

TEST_F(ZandrelResourcesTest, ButtonsTakeTheirTableRectanglesScaledByTile) {
    Load();
    struct RectCase {
        const char* field;
        const Zandrel::Button& button;
        Rect pixels;
    };
    // The numbers are x, y, width and height in pixels: hadungchoi at 599, 36 with 20 × 20 design
    // units becomes 1198, 54, 40 × 30.
    const RectCase cases[] = {
        {"hanendau", game.hanendau, {0, 0, 1280, 720}},
        {"hamdbienca", game.hamdbienca, {0, -180, 1280, 600}},
        {"habangthongbao", game.habangthongbao, {348, -285, 584, 482}},  // 321 × 1.5 = 481.5, ties to even
        {"hachoi", game.hachoi, {324, 270, 180, 93}},
        {"hathoat", game.hathoat, {946, 446, 166, 75}},
        {"hadautich", game.hadautich, {400, 294, 134, 75}},
        {"hadungchoi", game.hadungchoi, {1198, 54, 40, 30}},
        {"hanensophao", game.hanensophao, {502, 232, 50, 38}},  // 155 × 1.5 = 232.5, 25 × 1.5 = 37.5
    };
    for (const RectCase& c : cases) {
        // Ends the test on a button that was not built, before the next line dereferences it.
        ASSERT_NE(c.button, nullptr) << c.field;
        EXPECT_EQ(c.button->bohinhanh, c.pixels) << c.field;
    }
    EXPECT_EQ(game.hadaquyg->tenhinhanh, "daquyg ");
    EXPECT_EQ(game.hanendau->anh1, game.hanendau->anh2) << "a picture uses its one image for both";
    EXPECT_EQ(game.hanendau->chayamchon, 0);
    EXPECT_EQ(game.haphaosanchoi->amchuyen->name, "AmThanh/AmPhaoNo")
        << "the in-play dynamite's report sound";
    EXPECT_EQ(game.haquaylai->amchon->name, "AmThanh/AmChon");
    ASSERT_NE(game.nvonglao, nullptr) << "the image loader builds the miner";
    EXPECT_EQ(game.watchad->amkichhoat->name, "AmThanh/AmChon")
        << "the sounds are loaded before the link buttons";
}

TEST_F(ZandrelResourcesTest, TheLanguagePicksTheMenuImagesAndTheTickPlace) {
    struct LanguageCase {
        const char* ngonngu;
        const char* idle;
        const char* selected;
        float tickY;  // pixels
    };
    const LanguageCase cases[] = {
        {"english", "HinhAnh/HinhAnhChu/CChoi/1", "HinhAnh/HinhAnhChu/CChoi/2", 294},
        {"tiengviet", "HinhAnh/HinhAnhChu/CChoi/3", "HinhAnh/HinhAnhChu/CChoi/4", 399},
    };
    Load();
    for (const LanguageCase& c : cases) {
        game.ngonngu = c.ngonngu;
        // Load() has already run this loader once, so each pass also shows that it can run again
        // and replace what it set before.
        game.NapNgonNgu();
        ASSERT_NE(game.hachoi->anh1, nullptr);
        EXPECT_EQ(game.hachoi->anh1->name, c.idle) << c.ngonngu;
        EXPECT_EQ(game.hachoi->anh2->name, c.selected) << c.ngonngu;
        EXPECT_EQ(game.hadautich->bohinhanh.y, c.tickY) << c.ngonngu;
        EXPECT_EQ(game.nvonglao->ngonnguht, c.ngonngu) << "the miner's reward names follow";
    }
}

TEST_F(ZandrelResourcesTest, ALanguageChangeReturnsABlinkingButtonToIdle) {
    Load();
    // Puts the button part way through a blink, which the language loader has to cut off.
    game.hachoi->slchon = 1;
    game.hachoi->nhapnhay = 14;
    game.ngonngu = "tiengviet";
    game.NapNgonNgu();
    EXPECT_EQ(game.hachoi->slchon, 0);
    EXPECT_EQ(game.hachoi->nhapnhay, 0);
}

TEST_F(ZandrelResourcesTest, TheSoundMarkerSitsOverTheVolumeSlot) {
    // The marker moves 30 design units for each tenth of the volume, starting at 214: 0.5 gives
    // 214 + 5 × 30 = 364, and 0.25 falls in slot 2, 214 + 60 = 274.
    const std::pair<float, float> cases[] = {{0.0f, 214}, {0.5f, 364}, {1.0f, 514}, {0.25f, 274}};  // 2.5 → 2
    for (const auto& [volume, designX] : cases) {
        Zandrel fresh;
        // StartUp reads the stored settings into the volume, so the test sets its own volume after
        // it, and before NapHinhAnh, which places the marker.
        fresh.StartUp();
        fresh.amhientai = fresh.kichthuocam = volume;  // as read from the settings record at start
        fresh.NapCacBoKyTu();
        fresh.NapHinhAnh();
        EXPECT_EQ(fresh.hatroamthanh->bohinhanh.x, designX * 2) << "volume " << volume;
        EXPECT_EQ(fresh.hatroamthanh->bohinhanh.y, 200) << "133 × 1.5 = 199.5, ties to even";
    }
}

TEST_F(ZandrelResourcesTest, TheOptionLoaderStartsALevelRunningWithSoundOn) {
    // Without these pictures the images would load as null, and the swapped pairs would compare
    // equal whatever the loader did.
    for (const char* image :
         {"HinhAnh/TuyChinh/3", "HinhAnh/TuyChinh/4", "HinhAnh/TuyChinh/5", "HinhAnh/TuyChinh/6"}) {
        fake.AddTexture(image, 20, 20);
    }
    Load();
    std::swap(game.hadungtiep->anh1, game.hadungtiep->anh2);  // as a tap on the toggle does
    std::swap(game.habattatam->anh1, game.habattatam->anh2);
    game.hadungchoi->slchon = 1;
    game.trangthaitamdung = 1;
    // A muted game: amhientai keeps the chosen volume while kichthuocam is 0, and the loader
    // copies the first into the second.
    game.amhientai = 0.7f;
    game.kichthuocam = 0;
    game.NapTuyChinh();
    EXPECT_EQ(game.trangthaitamdung, 0);
    EXPECT_FLOAT_EQ(game.kichthuocam, 0.7f);
    ASSERT_NE(game.anhtamdung, nullptr);
    EXPECT_EQ(game.hadungtiep->anh1, game.anhtamdung) << "the pause toggle shows running again";
    EXPECT_EQ(game.hadungtiep->anh2, game.anhchoitiep);
    EXPECT_EQ(game.habattatam->anh1, game.anhbatam);
    EXPECT_EQ(game.hadungchoi->slchon, 0);
}

}  // namespace
