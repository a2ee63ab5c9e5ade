/*
 * Drives the fade between pages and checks its level, its answers and the page names it swaps. A
 * controller's step calls HieuUngVao first, which answers whether the page may run and brightens
 * the screen when needed, and HieuUngRa last, which notices a changed page name and darkens. Both
 * work on the same level, chay, which runs from 0 for clear to 16 for dark. HienThi draws that
 * level as a one-colour overlay.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/fake/FakeBackend.h"
#include "widgets/MHieuUngSangToi.h"

namespace {

// A 1280 × 720 screen with the controller's stretching scale, the page
// slots of a controller showing "trangdau", and the fade past its first call.
class MHieuUngSangToiTest : public ::testing::Test {
protected:
    FakeBackend fake{1280, 720};
    MHieuUngSangToi fade{{640, 480, 1280, 720}, {2.0f, 1.5f}};
    std::string current = "trangdau";
    std::string previous = "trangdau";

    // The first call answers true whatever follows, so it is used up here and the tests begin with
    // the fade at rest.
    void SetUp() override { ASSERT_TRUE(fade.HieuUngVao()); }

    // One activity step as the controller runs it: the fade is asked at the
    // head and takes its darkening step at the end. Answers the head's answer.
    bool ActivityStep() {
        const bool open = fade.HieuUngVao();
        // Both names are passed as variables that the fade rewrites. During the darkening current
        // is put back to the old page and previous holds the requested one, until the switch.
        fade.HieuUngRa(current, previous);
        return open;
    }

    std::uint8_t Alpha() const { return fade.diemmau->GetPixel32(0, 0).a; }
};

TEST(MHieuUngSangToiStartTest, TheFirstCallAnswersTrueAndTheOffsetIsZero) {
    FakeBackend fake;
    MHieuUngSangToi fade({640, 480, 640, 480}, {1, 1});
    EXPECT_FALSE(fade.husangdan);
    EXPECT_TRUE(fade.hutoidan);
    EXPECT_TRUE(fade.HieuUngVao());
    EXPECT_EQ(fade.gstoado, (Point{0, 0}));
}

TEST_F(MHieuUngSangToiTest, APageChangeDarkensSeventeenStepsThenBrightensSixteenCalls) {
    current = "trangcaidat";
    EXPECT_TRUE(ActivityStep()) << "the request is made by a running page";
    EXPECT_EQ(current, "trangdau") << "the old page is back on screen";
    EXPECT_EQ(previous, "trangcaidat");
    EXPECT_EQ(fade.chay, 1);

    for (int step = 2; step <= 16; ++step) {
        ASSERT_FALSE(ActivityStep());
        ASSERT_EQ(current, "trangdau");
    }
    EXPECT_EQ(fade.chay, 16);
    EXPECT_FALSE(ActivityStep()) << "the 17th step switches";
    EXPECT_EQ(current, "trangcaidat");
    EXPECT_EQ(previous, "trangcaidat");
    // The switching step leaves the level at 16, which is why the brightening below takes 16 calls
    // to reach 0.
    EXPECT_EQ(fade.chay, 16);

    for (int call = 1; call <= 16; ++call) {
        ASSERT_FALSE(fade.HieuUngVao()) << "brightening call " << call;
    }
    EXPECT_EQ(fade.chay, 0);
    EXPECT_TRUE(fade.HieuUngVao());
}

TEST_F(MHieuUngSangToiTest, ARequestDuringTheBrighteningWaitsUntilItHasFinished) {
    current = "trangcaidat";
    for (int step = 0; step < 17; ++step) {
        ActivityStep();
    }
    current = "trangtrogiup";
    // Fifteen steps bring the level from 16 to 1. The new request stays untouched in current,
    // since HieuUngRa doesn't act on it until the brightening is over.
    for (int call = 0; call < 15; ++call) {
        ActivityStep();
        ASSERT_EQ(current, "trangtrogiup");
        ASSERT_EQ(previous, "trangcaidat");
    }
    EXPECT_EQ(fade.chay, 1);
    fade.HieuUngVao();  // level 0
    EXPECT_TRUE(ActivityStep()) << "brightening done: the call answers true and the darkening starts";
    EXPECT_EQ(current, "trangcaidat");
    EXPECT_EQ(previous, "trangtrogiup");
    EXPECT_EQ(fade.chay, 1);
}

TEST_F(MHieuUngSangToiTest, RequestingTheShownPageDoesNothing) {
    for (int step = 0; step < 40; ++step) {
        ASSERT_TRUE(ActivityStep());
    }
    EXPECT_EQ(fade.chay, 0);
    EXPECT_TRUE(fade.hutoidan);
}

TEST_F(MHieuUngSangToiTest, TheOverlayCoversTheScreenWithAlphaSeventeenPerLevel) {
    fade.HienThi();
    EXPECT_TRUE(fake.draws.empty()) << "level 0 draws nothing";

    current = "trangcaidat";
    ActivityStep();
    EXPECT_EQ(Alpha(), 17);
    fade.HienThi();
    ASSERT_EQ(fake.draws.size(), 1u);
    EXPECT_EQ(fake.draws[0].texture, fade.diemmau.get());
    EXPECT_EQ(fake.draws[0].rect, (Rect{0, 0, 1280, 720}));

    // The alpha is 17 per level, so level 15 gives 15 * 17 = 255. Level 16 would give 272, which
    // doesn't fit in a byte, and must be held at 255 instead of wrapping to 16.
    for (int step = 2; step <= 15; ++step) {
        ActivityStep();
    }
    EXPECT_EQ(Alpha(), 255) << "level 15";
    ActivityStep();
    EXPECT_EQ(Alpha(), 255) << "level 16";
}

TEST_F(MHieuUngSangToiTest, StandAloneSteppingStopsAtBothEnds) {
    int darkSteps = 0;
    // The call that finds the level already at its end answers true and isn't counted, so 16 false
    // answers are 16 level changes.
    while (!fade.ChayToiDan()) {
        ++darkSteps;
    }
    EXPECT_EQ(darkSteps, 16);
    int brightSteps = 0;
    while (!fade.ChaySangDan()) {
        ++brightSteps;
    }
    EXPECT_EQ(brightSteps, 16);
    EXPECT_EQ(Alpha(), 0);
}

}  // namespace
