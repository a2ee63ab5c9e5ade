/*
 * Tests the notice board that announces the high score, the goal, a win or a loss. OpenNotice
 * composes the text, renders it to a texture and parks the board above the screen; each step then
 * slides it 10 units down to y 0, after which it waits. chaythongbao holds the distance slid and
 * chaychodoi the steps waited, and the slide starts only after the page fade, which ShowNotice
 * skips. Pixel values are design values times 2 across and 1.5 down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/fake/FakeBackend.h"
#include "shell/ControllerFixture.h"
#include "shell/Zandrel.h"

namespace {

// A started controller on a 1280 × 720 screen (tile 2 × 1.5) with the baked
// glyphs, the board, its background and the goal sound.
class NoticeBoardTest : public ControllerFixture {
protected:
    NoticeBoardTest() : ControllerFixture(1280, 720) {}

    void SetUp() override {
        UseBakedAssets();
        game.StartUp();
        game.NapCacBoKyTu();
        // The win and loss notices take their score from nvonglao, so the miner has to exist
        // before they are opened.
        game.BuildMiner();
        fake.AddTexture("test/nen", 640, 480);
        fake.AddTexture("test/bang", 292, 321);
        fake.AddSound("test/muctieu");
        game.hanencaidat =
            std::make_unique<HinhAnh>("nen", game.dungham.BoHinhAnh(0, 0, 640, 480, 2, 1.5f),
                                      LoadTexture("test/nen"), LoadTexture("test/nen"), nullptr, nullptr);
        game.habangthongbao =
            std::make_unique<HinhAnh>("bang", game.dungham.BoHinhAnh(174, 0, 292, 321, 2, 1.5f),
                                      LoadTexture("test/bang"), LoadTexture("test/bang"), nullptr, nullptr);
        game.ammuctieu = LoadSound("test/muctieu");
    }

    // Opens the notice of `page` and puts its page on screen with no fade.
    void ShowNotice(const std::string& page) {
        game.OpenNotice(page);
        // With both page names equal and the fade ended, the next Step already moves the board.
        game.trangtruocdo = game.tranghientai;
        game.huquaman->HieuUngVao();
    }
};

TEST_F(NoticeBoardTest, EachNoticeShowsItsTitleAndNumbersInItsColour) {
    struct NoticeCase {
        const char* page;
        const char* language;
        double highScore;
        double score;
        double goal;
        const char* text;
        Color colour;
    };
    // High score and goal are grouped in threes behind a $, while the two numbers of a win or loss
    // stay plain, joined by a slash. The loss alone is drawn in {1, 1, 1, 1}.
    const NoticeCase cases[] = {
        {"trangdiemcao", "english", 1234567, 0, 0, "HIGH SCORES|$1,234,567", {0, 1, 0, 1}},
        {"trangdiemcao", "tiengviet", 500, 0, 0, "ĐIỂM KỶ LỤC|$500", {0, 1, 0, 1}},
        {"trangbaomuctieu", "english", 0, 0, 1000, "INTENT|$1,000", {0, 1, 0, 1}},
        {"trangbaomuctieu", "tiengviet", 0, 0, 100000, "MỤC TIÊU|$100,000", {0, 1, 0, 1}},
        {"trangbaothang", "english", 0, 1500, 1400, "COMPLETE|1500/1400", {0, 1, 0, 1}},
        {"trangbaothang", "tiengviet", 0, 1500, 1400, "HOÀN THÀNH|1500/1400", {0, 1, 0, 1}},
        {"trangbaothua", "english", 0, 900, 1400, "FAILED|900/1400", {1, 1, 1, 1}},
        {"trangbaothua", "tiengviet", 0, 900, 1400, "THẤT BẠI|900/1400", {1, 1, 1, 1}},
    };
    for (const NoticeCase& c : cases) {
        game.tranghientai = "trangdau";
        game.ngonngu = c.language;
        game.diemkyluc = c.highScore;
        game.nvonglao->diemso = c.score;
        game.muctieu = c.goal;
        // Leftovers of an earlier notice are planted here, so the zero counters and the new
        // texture checked below can only come from OpenNotice.
        game.chaythongbao = 200;
        game.chaychodoi = 7;
        game.anhchuthongbao = nullptr;

        game.OpenNotice(c.page);

        const std::string label = std::string(c.page) + " in " + c.language;
        EXPECT_EQ(game.noidungthongbao, c.text) << label;
        const MChuoiKyTuAnh& renderer = game.bokytu[7];
        EXPECT_EQ(renderer.scchuoi, c.text) << label;
        EXPECT_EQ(renderer.scmauchu, c.colour) << label;
        EXPECT_EQ(renderer.scrongkhung, 500) << label;
        EXPECT_EQ(renderer.scdaikhung, 166) << label;
        EXPECT_EQ(renderer.sccanle, 2) << label;
        EXPECT_EQ(renderer.sccandong, 2) << label;
        ASSERT_NE(game.anhchuthongbao, nullptr) << label;
        EXPECT_EQ(game.anhchuthongbao->width(), 500) << label;
        EXPECT_EQ(game.anhchuthongbao->height(), 166) << label;
        EXPECT_EQ(game.chaythongbao, 0) << label;
        EXPECT_EQ(game.chaychodoi, 0) << label;
        // The board starts at design (174, −380): 174 × 2 = 348 and −380 × 1.5 = −570.
        EXPECT_EQ(game.habangthongbao->bohinhanh.x, 348) << label;
        EXPECT_EQ(game.habangthongbao->bohinhanh.y, -570) << label;
        EXPECT_EQ(game.tranghientai, c.page) << label;
    }
}

// Between two slide steps the board and its text are drawn part way down;
// a new notice is drawn above the screen at once, not on its way up from
// where the last board stood.
TEST_F(NoticeBoardTest, BetweenTwoStepsTheBoardAndItsTextAreDrawnPartWayDown) {
    const auto drawnTops = [&] {
        fake.draws.clear();
        game.DrawStep();
        // NaN equals no number, so a board or text that was not drawn fails the comparison.
        Point tops{NAN, NAN};  // the board's, the text's (pixels)
        for (const FakeBackend::DrawCall& draw : fake.draws) {
            // The top is taken after the draw's matrix, so it is the place on screen even if the
            // shift sits in the matrix and not in the rectangle.
            const float top = draw.matrix.Apply({draw.rect.x, draw.rect.y}).y;
            if (draw.textureName == "test/bang") {
                tops.x = top;
            } else if (draw.texture == game.anhchuthongbao.get()) {
                tops.y = top;
            }
        }
        return tops;
    };
    ShowNotice("trangdiemcao");
    for (int step = 0; step < 5; ++step) {
        Step();
    }
    // After five steps the board stands at y -330 and the text at -180, one
    // step before 10 higher; 1.5 pixels a unit.
    const struct {
        float fraction;
        Point tops;
    } cases[] = {{1, {-495, -270}}, {0.5f, {-502.5f, -277.5f}}, {0, {-510, -285}}};
    for (const auto& c : cases) {
        SetStepBlend(c.fraction);
        EXPECT_EQ(drawnTops(), c.tops) << c.fraction;
    }

    // This makes 45 steps in all, past the 38 of the slide but short of the 88th, which leaves the
    // page.
    for (int step = 0; step < 40; ++step) {
        Step();
    }
    ASSERT_EQ(game.habangthongbao->bohinhanh.y, 0) << "the slide is over";
    game.OpenNotice("trangdiemcao");
    // Halfway between the old y 0 and −380 the board would be drawn at −285; −570 shows that no
    // earlier position is blended in. The text keeps its distance of 150 units: −230 × 1.5 = −345.
    SetStepBlend(0.5f);
    EXPECT_EQ(drawnTops(), (Point{-570, -345}));
    SetStepBlend(1);
}

TEST_F(NoticeBoardTest, APageThatShowsNoNoticeIsNotOpened) {
    game.tranghientai = "trangdau";
    game.OpenNotice("trangcaidat");
    EXPECT_EQ(game.tranghientai, "trangdau");
    EXPECT_EQ(game.noidungthongbao, "null");
}

TEST_F(NoticeBoardTest, TheBoardSlidesInWaitsAndLeavesOnTheEightyEighthStep) {
    ShowNotice("trangdiemcao");
    fake.sounds.clear();

    EXPECT_EQ(Step(), "trangdiemcao");
    EXPECT_EQ(game.habangthongbao->bohinhanh.y, -555) << "y -370 at the first step";
    EXPECT_EQ(game.chaythongbao, 10);
    for (int step = 2; step <= 38; ++step) {
        ASSERT_EQ(Step(), "trangdiemcao") << "step " << step;
    }
    EXPECT_EQ(game.habangthongbao->bohinhanh.y, 0) << "the slide ends at y 0";
    EXPECT_EQ(game.chaythongbao, 380);
    EXPECT_EQ(game.chaychodoi, 0);
    // Step 38 still belongs to the slide, so the wait counter reaches 87 − 38 = 49 here, and the
    // fiftieth waiting step changes the page.
    for (int step = 39; step <= 87; ++step) {
        ASSERT_EQ(Step(), "trangdiemcao") << "step " << step;
    }
    EXPECT_EQ(game.chaychodoi, 49);
    EXPECT_EQ(Step(), "trangdau") << "the high-score page goes back to the title on its 88th step";
    ASSERT_EQ(fake.sounds.size(), 1u) << "the goal sound plays once, on the first step";
    EXPECT_EQ(fake.sounds[0].clip, "test/muctieu");
    EXPECT_FLOAT_EQ(fake.sounds[0].volume, 0.5f);
}

TEST_F(NoticeBoardTest, TheCountersStandStillWhileTheFadeRuns) {
    game.tranghientai = "trangdau";
    game.trangtruocdo = "trangdau";
    game.OpenNotice("trangdiemcao");
    int steps = 0;
    // Both conditions are needed, because OpenNotice sets tranghientai at once while the fade has
    // yet to run.
    while (game.tranghientai != "trangdiemcao" || game.huquaman->chay != 0) {
        Step();
        ASSERT_EQ(game.chaythongbao, 0) << "fade step " << steps;
        ASSERT_LT(++steps, 40);
    }
    EXPECT_TRUE(fake.sounds.empty());
    Step();
    EXPECT_EQ(game.chaythongbao, 10) << "the board starts once the page has faded in";
    EXPECT_EQ(fake.sounds.size(), 1u);
}

TEST_F(NoticeBoardTest, TheBoardDrawsTheBackgroundTheBoardThenTheText) {
    ShowNotice("trangbaothua");
    for (int step = 0; step < 38; ++step) {
        Step();
    }
    fake.draws.clear();
    game.DrawStep();
    ASSERT_GE(fake.draws.size(), 3u);
    EXPECT_EQ(fake.draws[0].textureName, "test/nen");
    EXPECT_EQ(fake.draws[1].textureName, "test/bang");
    // At rest the board is 292 × 2 = 584 wide, and its height of 321 × 1.5 = 481.5 is rounded to
    // 482.
    EXPECT_EQ(fake.draws[1].rect, (Rect{348, 0, 584, 482}));
    EXPECT_EQ(fake.draws[2].texture, game.anhchuthongbao.get());
    EXPECT_EQ(fake.draws[2].rect, (Rect{140, 225, 1000, 249})) << "the text at (70, 150), 500 × 166";
}

}  // namespace
