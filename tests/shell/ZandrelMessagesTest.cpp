/*
 * Checks the message dialogs: which button images a language gives, where a dialog comes to rest,
 * that an open dialog refuses a second one, and when its answer is delivered. The textures have
 * fixed sizes, so the expected positions can be worked out by hand. chisolop tells whether a
 * dialog is up: 2 while it is open, 1 once it has closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/FontTables.h"
#include "platform/fake/FakeBackend.h"
#include "shell/ControllerFixture.h"
#include "shell/Zandrel.h"

namespace {

// A controller at scale 1 past the intro's loaders, whose dialog buttons are
// 70 × 40 and whose body glyphs are 38 pixels high, so that a one-line body
// with its line spacing above and below is 40 pixels high.
class ZandrelMessagesTest : public ControllerFixture {
protected:
    void SetUp() override {
        // The images must be registered before StartPastLoaders, because start-up already builds
        // the box from the English set.
        for (const char* button :
             {"NBTDuoc", "NBTHuy", "NKHDuoc", "NKHHuy", "NBTOK", "NBTCancel", "NKHOK", "NKHCancel"}) {
            fake.AddTexture(std::string("HinhAnh/BangThongBao/") + button, 70, 40);
        }
        for (int glyph = 1; glyph <= kGlyphCount; ++glyph) {
            fake.AddTexture("HinhAnh/BKTTahomaS20None/" + std::to_string(glyph), 10, 38);
        }
        StartPastLoaders();
    }
    // The names of the confirm and cancel buttons' idle and pressed images.
    std::array<std::string, 4> ButtonImages() const {
        const auto& nut = game.bangthongbao->nut;
        return {nut[0].anhhienthi->name, nut[0].anhkichhoat->name, nut[1].anhhienthi->name,
                nut[1].anhkichhoat->name};
    }
};

TEST_F(ZandrelMessagesTest, TheBoxTakesTheButtonsOfTheLanguage) {
    const std::array<std::string, 4> english = {"HinhAnh/BangThongBao/NBTOK", "HinhAnh/BangThongBao/NKHOK",
                                                "HinhAnh/BangThongBao/NBTCancel",
                                                "HinhAnh/BangThongBao/NKHCancel"};
    const std::array<std::string, 4> vietnamese = {
        "HinhAnh/BangThongBao/NBTDuoc", "HinhAnh/BangThongBao/NKHDuoc", "HinhAnh/BangThongBao/NBTHuy",
        "HinhAnh/BangThongBao/NKHHuy"};
    EXPECT_EQ(ButtonImages(), english) << "built at start-up in English";
    for (const auto& [language, images] :
         {std::pair{"tiengviet", vietnamese}, std::pair{"english", english}}) {
        game.ngonngu = language;
        game.NapNgonNgu();
        game.NapBangThongBao();
        EXPECT_EQ(ButtonImages(), images) << language;
    }
}

TEST_F(ZandrelMessagesTest, ADialogSlidesToTheCentreOfItsWidth) {
    // A border of 20 on each side counts towards the width: (640 − 290) / 2 = 175 and (640 − 340)
    // / 2 = 150. Downwards, 20 of border, 40 of body, a gap of 35 and a 40-high button make 135,
    // and (480 − 135) / 2 = 172.5.
    const std::pair<int, float> cases[] = {{250, 175}, {300, 150}};
    for (const auto& [width, x] : cases) {
        game.NapBangThongBao();
        game.BatThongBao("btbthoat", "TITLE", "Body", true, false, width);
        ASSERT_NE(game.anhndbtb, nullptr);
        ASSERT_EQ(game.anhndbtb->height(), 40);
        EXPECT_EQ(game.bangthongbao->toadocuoi, (Point{x, 172.5f})) << "width " << width;
        EXPECT_GE(game.bangthongbao->kieuchay, 1);
        EXPECT_LE(game.bangthongbao->kieuchay, 4);
        EXPECT_EQ(game.bangthongbao->tocdo, 50);
        EXPECT_EQ(game.chisolop, 2);
        // The layer is put back by hand, since the next row would otherwise ask for a dialog while
        // one still counts as open.
        game.chisolop = 1;
    }
}

TEST_F(ZandrelMessagesTest, TheRateDialogClearsTheReminderAndASecondRequestChangesNothing) {
    game.ngonngu = "tiengviet";
    game.ThongBaoDanhGia();
    EXPECT_EQ(game.nhacquangcao, 0);
    EXPECT_EQ(game.bangthongbao->ma, "btbcddanhgiagame");
    EXPECT_TRUE(game.bangthongbao->baohoi);
    EXPECT_FALSE(game.bangthongbao->khnhanh);
    EXPECT_EQ(game.bokytu[12].scchuoi, "ĐÁNH GIÁ TRÒ CHƠI");
    EXPECT_EQ(game.bangthongbao->toadocuoi.x, 150);

    const Zandrel::TextureRef body = game.anhndbtb;
    game.OpenExitDialog();
    EXPECT_EQ(game.bangthongbao->ma, "btbcddanhgiagame");
    // Comparing the texture itself also catches a body that was redrawn with the same words.
    EXPECT_EQ(game.anhndbtb, body) << "the open dialog keeps its content";
    EXPECT_EQ(game.chisolop, 2);
}

TEST_F(ZandrelMessagesTest, ConfirmingTheExitDialogAnswersAfterItHasClosed) {
    game.tranghientai = game.trangtruocdo = "trangdau";
    game.huquaman->HieuUngVao();
    game.OpenExitDialog();
    EXPECT_EQ(game.bokytu[13].scchuoi, "Are you sure you want to exit?");
    Steps(30);
    // The box rests at (175, 172.5); its confirm button sits at the border
    // (20, 20) plus (250 − 150, 40 + 35), 70 × 40.
    fake.PressPointerAtDesign(175 + 20 + 100 + 35, 172.5f + 20 + 75 + 20);
    std::string answer;
    // luachon is read between the input and activity halves of a frame, and "null" and "rong" both
    // mean no answer yet. The frame that yields the answer is still completed before the loop
    // ends. The limit of 60 keeps a missing answer from hanging the test.
    for (int frame = 0; frame < 60 && answer.empty(); ++frame) {
        game.InputStep();
        if (game.luachon != "null" && game.luachon != "rong") {
            answer = game.luachon;
        }
        game.ActivityStep();
        fake.NextFrame();
    }
    EXPECT_EQ(answer, "btbthoat-1");
    EXPECT_FALSE(game.bangthongbao->htbangthongbao);
    EXPECT_EQ(game.chisolop, 1);
}

}  // namespace
