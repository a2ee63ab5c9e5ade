// The keyboard and gamepad through the entry points: a key stands for the tap
// on the focused button, the arrows move the focus over the page's buttons,
// the play page's keys cast, blow up, pause, mute and open the menu, and no
// key does what a tap could not do at that moment.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/fake/FakeBackend.h"
#include "shell/ControllerFixture.h"
#include "shell/Zandrel.h"

namespace {

// The game with its baked assets on a 1280 × 720 screen (tile 2 × 1.5),
// started and past the intro, on the title page with no fade running.
class KeysTest : public ControllerFixture {
protected:
    KeysTest() : ControllerFixture(1280, 720) {}

    void SetUp() override {
        UseBakedAssets();
        game.StartUp();
        fake.PressKey(KeyboardKey::Enter);  // skips the intro
        Frame();
        SettleOn("trangdau");
    }

    void KeyFrame(KeyboardKey key) {
        fake.PressKey(key);
        Frame();
    }
    void Keys(std::initializer_list<KeyboardKey> keys) {
        for (const KeyboardKey key : keys) {
            KeyFrame(key);
        }
    }
    void PadFrame(PadButton button) {
        fake.PressPadButton(button);
        Frame();
    }
    // The play page with its opening over, an empty field and nothing held.
    void OpenPlayField() {
        game.mangvatthe.clear();
        game.soluongvatthe = 0;
        Open("trangsanchoi");
        game.chaykeoman = 220;
    }
    // How many gold pieces of the highlight a draw step draws now.
    int HighlightDraws() {
        fake.draws.clear();
        game.DrawStep();
        int count = 0;
        for (const FakeBackend::DrawCall& draw : fake.draws) {
            count += draw.texture == game.focus.highlight.gold.get() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(KeysTest, EnterPressesTheFocusedMenuButtonAsATapWould) {
    const struct {
        std::initializer_list<KeyboardKey> arrows;  // after the first Down, which only shows the focus
        const char* focused;
        const char* page;
    } cases[] = {
        {{}, "nutchoi", "trangmuaban"},
        {{KeyboardKey::Right}, "nutcaidat", "trangcaidat"},
        {{KeyboardKey::Right, KeyboardKey::Up}, "nutdiemcao", "trangdiemcao"},
        {{KeyboardKey::Right, KeyboardKey::Down}, "nuttrogiup", "trangtrogiup"},
    };
    for (const auto& c : cases) {
        Open("trangdau");
        game.focus.shown = false;  // as after a tap
        KeyFrame(KeyboardKey::Down);
        ASSERT_TRUE(game.focus.shown);
        Keys(c.arrows);
        EXPECT_EQ(std::string(game.FocusedName()), c.focused);
        fake.sounds.clear();
        KeyFrame(KeyboardKey::Enter);
        // The tap's select sound and blink; the report comes on the 30th step.
        EXPECT_EQ(fake.SoundCount("AmThanh/AmChon"), 1) << c.focused;
        Frames(28);
        EXPECT_EQ(game.trangtruocdo, "trangdau") << c.focused;
        Frame();
        EXPECT_EQ(game.trangtruocdo, c.page) << c.focused;
        SettleOn(c.page);
    }
}

TEST_F(KeysTest, TheFocusShowsAtTheFirstKeyAndATapHidesIt) {
    Frame();
    EXPECT_EQ(HighlightDraws(), 0);
    KeyFrame(KeyboardKey::Left);
    EXPECT_EQ(std::string(game.FocusedName()), "nutchoi") << "the first arrow only shows the focus";
    EXPECT_EQ(HighlightDraws(), 8) << "four corners of two arms";
    fake.PressPointerAtDesign(320, 460);  // nowhere in particular
    Frame();
    EXPECT_FALSE(game.focus.shown);
    EXPECT_EQ(HighlightDraws(), 0);
}

TEST_F(KeysTest, TheArrowsFollowTheShopShelfAndSkipWhatIsNotOnOffer) {
    Open("trangmuaban");
    game.mang = false;  // no watch-ad button in the way
    for (int Zandrel::*offer :
         {&Zandrel::hthoamayman, &Zandrel::htphao, &Zandrel::htdonghothoigian, &Zandrel::htdaykeothan,
          &Zandrel::htnuocruavang, &Zandrel::htnuocruakimcuong, &Zandrel::htsachsuutap}) {
        game.*offer = 2;
    }
    game.hthoamayman = game.htdonghothoigian = game.htsachsuutap = 1;
    game.focus.shown = true;
    const struct {
        KeyboardKey key;
        const char* focused;
    } moves[] = {
        {KeyboardKey::Right, "donghothoigian"}, {KeyboardKey::Right, "sachsuutap"},
        {KeyboardKey::Right, "anhtieptuc"},     {KeyboardKey::Left, "anhthoatvaluu"},
        {KeyboardKey::Up, "hoamayman"},         {KeyboardKey::Down, "anhthoatvaluu"},
        {KeyboardKey::Right, "anhtieptuc"},     {KeyboardKey::Up, "sachsuutap"},
        {KeyboardKey::Left, "donghothoigian"},
    };
    EXPECT_EQ(std::string(game.FocusedName()), "hoamayman");
    for (const auto& move : moves) {
        KeyFrame(move.key);
        EXPECT_EQ(std::string(game.FocusedName()), move.focused);
    }
}

TEST_F(KeysTest, ThePlayKeysCastBlowUpPauseMuteAndOpenTheMenu) {
    OpenPlayField();
    KeyFrame(KeyboardKey::Space);
    EXPECT_EQ(game.nvonglao->dangthadaykeo, 1) << "Space casts";

    // Up taps the dynamite button only while a catch comes in.
    NhanVat& miner = *game.nvonglao;
    miner.dphao = 2;
    KeyFrame(KeyboardKey::Up);
    EXPECT_EQ(game.haphaosanchoi->slchon, 0) << "the rope still goes out";
    miner.chieukeo = "len";
    miner.vattheduockeo = std::make_shared<VatThe>(
        game, std::make_shared<TextureList>(1, std::make_shared<Texture>(10, 10)), 0, Point{1, 7}, "vangnho",
        "vang", Rect{300, 300, 10, 10}, 1, 100, 3, Point{5, 0}, 1, 1);
    KeyFrame(KeyboardKey::Up);
    EXPECT_EQ(game.haphaosanchoi->slchon, 1);
    Frames(29);
    EXPECT_EQ(miner.dphao, 1);

    KeyFrame(KeyboardKey::P);
    EXPECT_EQ(game.trangthaitamdung, 1);
    KeyFrame(KeyboardKey::P);
    EXPECT_EQ(game.trangthaitamdung, 0);
    KeyFrame(KeyboardKey::M);
    EXPECT_EQ(game.kichthuocam, 0);
    KeyFrame(KeyboardKey::M);
    EXPECT_EQ(game.kichthuocam, game.amhientai);

    PadFrame(PadButton::Start);
    EXPECT_EQ(game.hadungchoi->slchon, 1) << "Start taps the menu button";
    Frames(29);
    EXPECT_EQ(game.hienthithucdon, 1);
    EXPECT_EQ(std::string(game.FocusedName()), "anhtieptucchoi");
}

TEST_F(KeysTest, NoKeyDoesWhatATapCouldNotDoThen) {
    // During the opening, while paused and with the menu open, nothing casts.
    const struct {
        const char* label;
        int opening;
        int paused;
        int menu;
    } states[] = {
        {"opening", 100, 0, 0},
        {"paused", 220, 1, 0},
        {"menu", 220, 0, 1},
    };
    for (const auto& s : states) {
        OpenPlayField();
        game.chaykeoman = s.opening;
        game.trangthaitamdung = s.paused;
        game.hienthithucdon = s.menu;
        const float volume = game.kichthuocam;
        for (const KeyboardKey key : {KeyboardKey::Space, KeyboardKey::Down, KeyboardKey::Enter}) {
            KeyFrame(key);
        }
        PadFrame(PadButton::A);
        EXPECT_EQ(game.nvonglao->dangthadaykeo, 0) << s.label;
        if (s.menu == 1) {
            Keys({KeyboardKey::P, KeyboardKey::M});
            EXPECT_EQ(game.trangthaitamdung, 0) << s.label;
            EXPECT_EQ(game.kichthuocam, volume) << s.label;
        }
    }

    // While a fade runs, no key reaches the page.
    Open("trangdau");
    game.tranghientai = "trangcaidat";
    Frame();
    ASSERT_NE(game.huquaman->chay, 0);
    ASSERT_EQ(game.tranghientai, "trangdau") << "the old page shows while the screen darkens";
    fake.sounds.clear();
    KeyFrame(KeyboardKey::Enter);
    EXPECT_EQ(game.hachoi->slchon, 0);
    EXPECT_EQ(fake.SoundCount("AmThanh/AmChon"), 0);
}

TEST_F(KeysTest, ADialogTakesOnlyItsOwnKeysAndOnlyAtRest) {
    KeyFrame(KeyboardKey::Down);
    Keys({KeyboardKey::Right, KeyboardKey::Down, KeyboardKey::Down});
    ASSERT_EQ(std::string(game.FocusedName()), "nutthoat");
    KeyFrame(KeyboardKey::Enter);
    Frames(29);
    ASSERT_TRUE(game.bangthongbao->htbangthongbao);
    // Sliding in: Enter does nothing yet.
    KeyFrame(KeyboardKey::Enter);
    EXPECT_EQ(game.bangthongbao->nut[0].chayhieuung, 0);
    Frames(30);
    EXPECT_EQ(std::string(game.FocusedName()), "nutxacnhan");
    KeyFrame(KeyboardKey::Left);
    EXPECT_EQ(std::string(game.FocusedName()), "nuthuybo");
    EXPECT_EQ(game.hathoat->slchon, 0) << "the page under the dialog keeps still";
    // B is the back key: the dialog closes with no answer.
    PadFrame(PadButton::B);
    Frames(40);
    EXPECT_FALSE(game.bangthongbao->htbangthongbao);
    EXPECT_EQ(game.chisolop, 1);
    EXPECT_EQ(fake.quitRequests, 0);
    EXPECT_EQ(std::string(game.FocusedName()), "nutthoat");
}

}  // namespace
