/*
 * Drives the title, settings, help and high-score pages with simulated presses and the Back key,
 * then checks page names, dialogs, draws, sounds and saved records. PressOn queues one press,
 * Choose carries it through a button's blink, and AnswerDialog needs a dialog that SettleDialog
 * has let come to rest. The tests share one fake backend with the game, so recorded draws and
 * sounds are cleared before they are counted. Rectangles have y pointing down while pixel presses
 * have it pointing up, hence the subtractions from 720.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake/FakeBackend.h"
#include "shell/ControllerFixture.h"
#include "shell/Zandrel.h"

namespace {

// The game with its baked assets on a 1280 × 720 screen (tile 2 × 1.5),
// started and past the intro: the title page shows and takes input.
class MenuPagesTest : public ControllerFixture {
protected:
    MenuPagesTest() : ControllerFixture(1280, 720) {}

    void SetUp() override {
        UseBakedAssets();
        game.StartUp();
        TapFrame(320, 240);
        SettleOn("trangdau");
    }

    // Presses the pointer on the centre of `button` for the next frame.
    void PressOn(const Zandrel::Button& button) {
        // A failed fatal check ends this helper and not the test, so after a null button no press
        // is queued and the caller runs on.
        ASSERT_NE(button, nullptr);
        const Rect& r = button->bohinhanh;
        fake.PressPointerAtPixel(r.x + r.width / 2, 720 - (r.y + r.height / 2));
    }
    // Taps `button` and runs frames until its 30-step blink has reported
    // (the frame of the tap runs the first step).
    void Choose(const Zandrel::Button& button) {
        PressOn(button);
        Frames(30);
    }
    // Presses the open dialog's confirm button (0) or cancel button (1) and
    // runs frames until the dialog has closed and delivered its answer.
    void AnswerDialog(std::size_t button) {
        const MChayAnhThuong& b = game.bangthongbao->nut[button];
        // tdhtthuong is already in pixels, whereas chieurong and chieudai are design sizes and
        // need the tile factor: half of a 70-wide button at tile 2 is 70 pixels.
        fake.PressPointerAtPixel(b.tdhtthuong.x + b.chieurong * game.tile.x / 2,
                                 720 - (b.tdhtthuong.y + b.chieudai * game.tile.y / 2));
        Frames(60);
        ASSERT_FALSE(game.bangthongbao->htbangthongbao);
    }
    // Runs frames until the open dialog rests on screen.
    void SettleDialog() {
        Frames(30);
        ASSERT_TRUE(game.bangthongbao->htbangthongbao);
    }
};

// --- Title page ---------------------------------------------------------------

TEST_F(MenuPagesTest, TheMenuButtonsLeadToTheirPages) {
    struct MenuCase {
        Zandrel::Button Zandrel::*button;
        const char* page;
    };
    const MenuCase cases[] = {
        {&Zandrel::hadiemcao, "trangdiemcao"},
        {&Zandrel::hacaidat, "trangcaidat"},
        {&Zandrel::hatrogiup, "trangtrogiup"},
        {&Zandrel::hachoi, "trangmuaban"},
    };
    // trangtruocdo names the new page in the very frame of the report, so it is read before
    // SettleOn waits for the page itself. Reopening the title gives the next row its starting
    // point.
    for (const MenuCase& c : cases) {
        PressOn(game.*c.button);
        Frames(29);
        EXPECT_EQ(game.trangtruocdo, "trangdau") << c.page << ": no report before the 30th blink step";
        Frame();
        EXPECT_EQ(game.trangtruocdo, c.page);
        EXPECT_EQ((game.*c.button)->slchon, 0);
        SettleOn(c.page);
        Open("trangdau");
    }
}

TEST_F(MenuPagesTest, ABlinkingMenuButtonLocksTheOthersAndAPressElsewhereCancelsIt) {
    PressOn(game.hachoi);
    Frame();
    ASSERT_EQ(game.hachoi->slchon, 1);
    PressOn(game.hadiemcao);
    Frame();
    EXPECT_EQ(game.hadiemcao->slchon, 0) << "the high-score button ignores the press";
    EXPECT_EQ(game.hachoi->slchon, 0) << "a press off the play button cancels its blink";
    // Forty frames outlast the 30 steps of a blink, so one that had survived would have changed
    // the page by now.
    Frames(40);
    EXPECT_EQ(game.trangtruocdo, "trangdau") << "no page change";

    PressOn(game.hachoi);
    Frame();
    fake.PressPointerAtDesign(20, 460);  // empty space
    Frames(40);
    EXPECT_EQ(game.hachoi->slchon, 0);
    EXPECT_EQ(game.trangtruocdo, "trangdau");
}

TEST_F(MenuPagesTest, TheHighScoreShowsGroupedAndTheTitleComesBackOnTheEightyEighthStep) {
    game.diemkyluc = 1234567;
    Choose(game.hadiemcao);
    EXPECT_EQ(game.noidungthongbao, "HIGH SCORES|$1,234,567");
    SettleOn("trangdiemcao");
    // The count holds because SettleOn returns before the board's first step: 38 steps of slide
    // and 50 of waiting make 88.
    for (int step = 1; step < 88; ++step) {
        Frame();
        ASSERT_EQ(game.trangtruocdo, "trangdiemcao") << "step " << step;
    }
    Frame();
    EXPECT_EQ(game.trangtruocdo, "trangdau");
}

TEST_F(MenuPagesTest, TheExitButtonOffersTheRatePromptOnceFromTheFifthLaunch) {
    struct ExitCase {
        int launches;
        bool online;
        const char* first;
        const char* second;
    };
    const ExitCase cases[] = {
        {4, true, "btbthoat", "btbthoat"},
        {5, true, "btbcddanhgiagame", "btbthoat"},
        {9, true, "btbcddanhgiagame", "btbthoat"},
        {5, false, "btbthoat", "btbthoat"},
    };
    for (const ExitCase& c : cases) {
        game.solansudung = c.launches;
        game.mang = c.online;
        // The rate prompt clears nhacquangcao, so each row sets it again; otherwise the row with 9
        // launches would start with the reminder used up. Within a row it stays cleared, which is
        // why the second choice gets the plain exit dialog.
        game.nhacquangcao = 1;
        const std::string label = std::to_string(c.launches) + (c.online ? " on-line" : " off-line");
        for (const char* expected : {c.first, c.second}) {
            Choose(game.hathoat);
            SettleDialog();
            EXPECT_EQ(game.bangthongbao->ma, expected) << label;
            fake.PressBack();  // closes the dialog with no answer
            Frames(30);
            ASSERT_FALSE(game.bangthongbao->htbangthongbao) << label;
        }
        EXPECT_EQ(game.trangtruocdo, "trangdau") << label;
        EXPECT_EQ(fake.quitRequests, 0) << label;
    }
}

TEST_F(MenuPagesTest, ConfirmingTheExitDialogSavesBothRecordsThenQuits) {
    fake.PressBack();
    Frame();
    SettleDialog();
    ASSERT_EQ(game.bangthongbao->ma, "btbthoat");
    EXPECT_TRUE(fake.prefs.empty());
    AnswerDialog(0);
    EXPECT_EQ(fake.prefs.count("luutrochoi.bmt"), 1u);
    EXPECT_EQ(fake.prefs.count("luucaidat.bmt"), 1u);
    EXPECT_EQ(fake.quitRequests, 1);
}

TEST_F(MenuPagesTest, TheTitlePageDrawsBackgroundTitleMenuThenPolicy) {
    fake.draws.clear();
    game.DrawStep();
    ASSERT_GE(fake.draws.size(), 7u);
    const char* expected[] = {"HinhAnh/AnhNenDau",
                              "HinhAnh/HinhAnhChu/CZandrel/1",
                              "HinhAnh/HinhAnhChu/CChoi/1",
                              "HinhAnh/HinhAnhChu/CDiemCao/1",
                              "HinhAnh/HinhAnhChu/CCaiDat/1",
                              "HinhAnh/HinhAnhChu/CTroGiup/1",
                              "HinhAnh/HinhAnhChu/CThoat/1"};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(fake.draws[i].textureName, expected[i]) << "draw " << i;
    }
}

// --- Settings page --------------------------------------------------------------

TEST_F(MenuPagesTest, TheVolumeBarSetsTheSlotsVolumeAndEveryPressMovesTheMarker) {
    struct VolumeCase {
        float pixelX;
        float designY;
        float volume;  // the volume after the press
        int markerX;   // the marker's pixel x after the press
        int selects;   // select sounds played
    };
    // Slots are 60 pixels apart, the first centred at 470, and the marker's left edge lies 42
    // pixels left of the slot's centre: slot 3 is at 470 + 3 × 60 = 650, gives volume 0.3 and puts
    // the marker at 608. The rows run in order on one game, so the misses after slot 3 must keep
    // its volume.
    const VolumeCase cases[] = {
        {470, 130, 0.0f, 428, 1},    // slot 0, centre
        {1070, 130, 1.0f, 1028, 1},  // slot 10
        {650, 130, 0.3f, 608, 1},    // slot 3
        {500, 130, 0.3f, 608, 0},    // the border between slots 0 and 1: neither
        {470, 100, 0.3f, 608, 0},    // the bar's top edge: outside
        {650, 163, 0.3f, 608, 0},    // the bar's bottom edge: outside
        {1100, 130, 0.3f, 608, 0},   // right of the bar
    };
    Open("trangcaidat");
    for (const VolumeCase& c : cases) {
        // Moving the marker away first proves that a press puts it back even when it hits no slot:
        // the misses get their 608 from the kept volume.
        game.hatroamthanh->DichChuyen(0, 0, game.tile.x, game.tile.y);
        fake.sounds.clear();
        fake.PressPointerAtPixel(c.pixelX, 720 - c.designY * 1.5f);
        game.InputStep();
        fake.NextFrame();
        const std::string label = "x " + std::to_string(c.pixelX) + " y " + std::to_string(c.designY);
        EXPECT_EQ(game.kichthuocam, c.volume) << label;
        EXPECT_EQ(game.amhientai, c.volume) << label;
        EXPECT_EQ(game.hatroamthanh->bohinhanh.x, c.markerX) << label;
        EXPECT_EQ(game.hatroamthanh->bohinhanh.y, 200) << label;
        ASSERT_EQ(fake.SoundCount("AmThanh/AmChon"), c.selects) << label;
        if (c.selects == 1) {
            EXPECT_EQ(fake.sounds.back().volume, c.volume) << label;
        }
    }
}

TEST_F(MenuPagesTest, ChoosingVietnameseMovesTheTickAndSwapsTheMenuPictures) {
    Open("trangcaidat");
    PressOn(game.hachutiengviet);
    // One frame is enough, because the language buttons act on the press with no blink to wait
    // for. The tick's pixel y is its design y times 1.5, so 266 gives 399 and 196 gives 294.
    Frame();
    EXPECT_EQ(game.ngonngu, "tiengviet");
    EXPECT_EQ(game.hadautich->bohinhanh.y, 399) << "the tick at design y 266";
    EXPECT_EQ(game.hachoi->anh1->name, "HinhAnh/HinhAnhChu/CChoi/3");
    ASSERT_EQ(game.bangthongbao->nut.size(), 2u);
    EXPECT_EQ(game.bangthongbao->nut[0].anhhienthi->name, "HinhAnh/BangThongBao/NBTDuoc");

    PressOn(game.hachuenglish);
    Frame();
    EXPECT_EQ(game.ngonngu, "english");
    EXPECT_EQ(game.hadautich->bohinhanh.y, 294) << "the tick at design y 196";
    EXPECT_EQ(game.hachoi->anh1->name, "HinhAnh/HinhAnhChu/CChoi/1");
}

TEST_F(MenuPagesTest, TheRateButtonAppearsFromTheFifthLaunchAndStays) {
    Open("trangcaidat");
    const auto rateDrawn = [this] {
        fake.draws.clear();
        game.DrawStep();
        for (const FakeBackend::DrawCall& draw : fake.draws) {
            if (draw.texture == game.hadanhgia->anh1.get()) {
                return true;
            }
        }
        return false;
    };
    game.solansudung = 4;
    EXPECT_FALSE(rateDrawn());
    PressOn(game.hadanhgia);
    Frame();
    EXPECT_FALSE(game.bangthongbao->htbangthongbao) << "inert before the fifth launch";

    game.solansudung = 5;
    EXPECT_TRUE(rateDrawn());
    PressOn(game.hadanhgia);
    Frame();
    SettleDialog();
    EXPECT_EQ(game.bangthongbao->ma, "btbcddanhgiagame");
    EXPECT_EQ(game.nhacquangcao, 0);
    AnswerDialog(0);
    ASSERT_EQ(fake.openedUrls.size(), 1u) << "confirming opens the store page";
    EXPECT_EQ(game.tranghientai, "trangcaidat");
    // nhacquangcao is 0 by now and the button still shows, so its drawing rests on the launch
    // count and not on the reminder.
    EXPECT_TRUE(rateDrawn()) << "still there after the rate dialog";
}

// --- Help and back ----------------------------------------------------------------

TEST_F(MenuPagesTest, TheHelpPageShowsThePictureOfTheLanguageAndTheVersionLine) {
    Open("trangtrogiup");
    for (const auto& [language, picture] :
         {std::pair{"english", "HinhAnh/TroGiupChoiE"}, std::pair{"tiengviet", "HinhAnh/TroGiupChoiV"}}) {
        // Setting ngonngu with no reload is enough here, so the picture has to be picked at draw
        // time. The version line's design rectangle (320, 430, 300, 30) becomes (640, 645, 600,
        // 45) in pixels.
        game.ngonngu = language;
        fake.draws.clear();
        game.DrawStep();
        ASSERT_GE(fake.draws.size(), 4u);
        EXPECT_EQ(fake.draws[0].textureName, "HinhAnh/NenCaiDat");
        EXPECT_EQ(fake.draws[1].textureName, picture);
        EXPECT_EQ(fake.draws[3].texture, game.achuphienban.get());
        EXPECT_EQ(fake.draws[3].rect, (Rect{640, 645, 600, 45}));
    }
}

TEST_F(MenuPagesTest, TheBackButtonAndTheBackKeyReturnToTheTitle) {
    for (const char* page : {"trangcaidat", "trangtrogiup"}) {
        Open(page);
        Choose(game.haquaylai);
        EXPECT_EQ(game.trangtruocdo, "trangdau") << page;
        SettleOn("trangdau");
        Open(page);
        fake.PressBack();
        Frame();
        EXPECT_EQ(game.trangtruocdo, "trangdau") << page;
        SettleOn("trangdau");
    }
    Open("trangdiemcao");
    // Three frames are far short of the 88th step that leaves the page by itself, so the return
    // can only come from the key.
    Frames(3);
    fake.PressBack();
    Frame();
    EXPECT_EQ(game.trangtruocdo, "trangdau") << "the high-score page leaves at once";
}

TEST_F(MenuPagesTest, TheBannerShowsOnTheTitlePageOnly) {
    EXPECT_TRUE(game.bannerShow);
    for (const char* page : {"trangcaidat", "trangtrogiup", "trangdiemcao"}) {
        Open(page);
        EXPECT_FALSE(game.bannerShow) << page;
        Open("trangdau");
        EXPECT_TRUE(game.bannerShow);
    }
}

}  // namespace
