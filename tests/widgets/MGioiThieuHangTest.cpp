/*
 * Runs the intro animation step by step against a FakeBackend and checks what it draws, when it
 * changes frames and plays its sound, and when it reports that it has finished. The fixture builds
 * an intro of twenty frames; HoatDong advances it and answers true at the end, HienThi draws it,
 * and CatchInput turns a press into a skip that the next HoatDong answers. The backend records
 * draws and sounds, which the tests read back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/fake/FakeBackend.h"
#include "widgets/MGioiThieuHang.h"

namespace {

// A 1280 × 720 screen and an intro of 20 frames of 320 × 200 pixels over a
// 640 × 480 background, as the controller builds it.
class MGioiThieuHangTest : public ::testing::Test {
protected:
    FakeBackend fake{1280, 720};
    std::unique_ptr<MGioiThieuHang> intro;

    void SetUp() override { BuildIntro(); }

    void BuildIntro() {
        std::vector<std::shared_ptr<Texture>> frames;
        for (int n = 1; n <= 20; ++n) {
            frames.push_back(fake.AddTexture("Frame/" + std::to_string(n), 320, 200));
        }
        // Registered before LoadSound asks for it by name below.
        fake.AddSound("AmThanh/AmLuaChay");
        intro = std::make_unique<MGioiThieuHang>(frames, fake.AddTexture("Nen", 640, 480),
                                                 LoadSound("AmThanh/AmLuaChay"), Rect{640, 480, 1280, 720},
                                                 Point{2.0f, 1.5f});
    }

    // Runs activity steps until the intro answers finished; answers how many.
    int StepsUntilOver(int thoigian) {
        // The limit of 1000 steps turns an intro that never ends into a -1 instead of a hanging
        // test.
        for (int step = 1; step <= 1000; ++step) {
            if (intro->HoatDong(2, thoigian, 0.5f)) {
                return step;
            }
        }
        return -1;
    }
};

TEST_F(MGioiThieuHangTest, DrawsTheBackgroundOverTheScreenAndFramesCentredAtTheirDesignSize) {
    intro->HienThi();
    ASSERT_EQ(fake.draws.size(), 2u);
    EXPECT_EQ(fake.draws[0].textureName, "Nen");
    EXPECT_EQ(fake.draws[0].rect, (Rect{0, 0, 1280, 720}));
    EXPECT_EQ(fake.draws[1].textureName, "Frame/1");
    // The scale of 2 by 1.5 makes a 320 x 200 frame 640 x 300 pixels, centred at (1280 - 640) / 2
    // = 320 and (720 - 300) / 2 = 210.
    EXPECT_EQ(fake.draws[1].rect, (Rect{320, 210, 640, 300}));
}

TEST_F(MGioiThieuHangTest, RunsOneHundredTwentyStepsWithTheSoundOnTheFirstFrameChange) {
    std::vector<std::string> shown;
    int soundStep = 0;
    int finishedAt = 0;
    for (int step = 1; step <= 120 && finishedAt == 0; ++step) {
        if (intro->HoatDong(2, 30, 0.5f)) {
            finishedAt = step;
        }
        // Recorded sounds stay in the list, so only the first step that finds one is kept.
        if (soundStep == 0 && !fake.sounds.empty()) {
            soundStep = step;
        }
        shown.push_back(intro->anhhienthi->name);
    }
    EXPECT_EQ(finishedAt, 120);
    EXPECT_EQ(soundStep, 42) << "tick 21";
    EXPECT_EQ(fake.SoundCount("AmThanh/AmLuaChay"), 1);
    EXPECT_FLOAT_EQ(fake.sounds[0].volume, 0.5f);
    // shown starts at index 0, so step n is shown[n - 1]. Two steps make a tick: the first change
    // comes at tick 21, and one frame per tick from there reaches the twentieth at tick 39.
    EXPECT_EQ(shown[40], "Frame/1") << "step 41";
    EXPECT_EQ(shown[41], "Frame/2") << "step 42";
    EXPECT_EQ(shown[77], "Frame/20") << "step 78, tick 39";
    EXPECT_EQ(shown[119], "Frame/20") << "held to the end";
    EXPECT_EQ(intro->thoigianchay, 0);
    EXPECT_EQ(intro->hoatcanh, 0);
}

TEST_F(MGioiThieuHangTest, OnlyALongerTimeLengthensTheHold) {
    // A time of 50 ends at tick 20 + 50 = 70, which is 140 steps. A time of 10 gives the same 120
    // steps as 30 does in the test above, so the hold has a lower limit.
    EXPECT_EQ(StepsUntilOver(50), 140);
    BuildIntro();
    EXPECT_EQ(StepsUntilOver(10), 120);
}

TEST_F(MGioiThieuHangTest, APressSkipsAtTheNextStepAndForEver) {
    for (int step = 0; step < 10; ++step) {
        ASSERT_FALSE(intro->HoatDong(2, 30, 1));
    }
    intro->CatchInput();
    EXPECT_EQ(intro->baoboqua, 0) << "no press this frame";
    fake.PressPointerAtPixel(5, 5);
    intro->CatchInput();
    // The press has to be caught before the frame advances.
    fake.NextFrame();
    EXPECT_TRUE(intro->HoatDong(2, 30, 1));
    EXPECT_TRUE(intro->HoatDong(2, 30, 1));
    EXPECT_EQ(intro->baoboqua, 1);
    EXPECT_TRUE(fake.sounds.empty());
}

TEST(MGioiThieuHangMissingTest, MissingImagesDrawNothingAndTheIntroStillEnds) {
    FakeBackend fake;
    MGioiThieuHang intro({nullptr, nullptr}, nullptr, nullptr, {640, 480, 640, 480}, {1, 1});
    intro.HienThi();
    EXPECT_TRUE(fake.draws.empty());
    int steps = 0;
    while (!intro.HoatDong(2, 30, 1) && steps < 1000) {
        ++steps;
    }
    // The loop counts the steps answered with false, and the one that ended it is added.
    EXPECT_EQ(steps + 1, 2 * (20 + 30));
}

}  // namespace
