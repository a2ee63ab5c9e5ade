/*
 * Checks what an image button draws, plays and reports, using a fake backend for screen, pointer
 * and sound. A press is set on the fake, the button's input method reads it and may write the
 * button's name into the caller's slot, and NextFrame then ends the press. Blinking is split in
 * two: CatchInputNhapNhay counts taps, and HoatDongNhapNhay advances the blink and reports at its
 * end. The fixture builds a fresh fake and button for each test, so no tap count or image swap
 * carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/fake/FakeBackend.h"
#include "widgets/HinhAnh.h"

namespace {

// Registers a sound with the fake backend and loads it.
std::shared_ptr<SoundClip> AddAndLoadSound(FakeBackend& fake, const char* path) {
    fake.AddSound(path);
    return LoadSound(path);
}

// A 640 × 480 screen (one pixel per design unit) and one button at
// (100, 100), 50 × 40 pixels, with both images and both sounds.
class HinhAnhTest : public ::testing::Test {
protected:
    // Must stay above the button: members are initialised in declaration order, and the button's
    // images and sounds are registered through it.
    FakeBackend fake;
    HinhAnh button{"nutchoi",
                   {100, 100, 50, 40},
                   fake.AddTexture("HinhAnh/Idle", 50, 40),
                   fake.AddTexture("HinhAnh/Lit", 50, 40),
                   AddAndLoadSound(fake, "AmThanh/Chon"),
                   AddAndLoadSound(fake, "AmThanh/Chuyen")};
    std::string slot = "rong";

    // Presses at the top-down pixel point (x, y) for one frame.
    void PressAt(float x, float y) { fake.PressPointerAtPixel(x, 480 - y); }
    void TapInside() { PressAt(125, 120); }

    // The name of what one HienThiNhapNhay draws, or "" when nothing.
    std::string BlinkImage() {
        // Draws recorded earlier would otherwise sit at index 0 and be taken for the blink image.
        fake.draws.clear();
        button.HienThiNhapNhay();
        return fake.draws.empty() ? "" : fake.draws[0].textureName;
    }

    // Runs `steps` activity steps and answers how many of them reported.
    int RunSteps(int steps) {
        int reports = 0;
        for (int i = 0; i < steps; ++i) {
            // Cleared before each step, so a report left in the slot is not counted again by later
            // steps.
            slot = "rong";
            button.HoatDongNhapNhay(slot, 0.5f);
            reports += slot == "nutchoi" ? 1 : 0;
        }
        return reports;
    }
};

TEST_F(HinhAnhTest, ConstructorRecordsWhichSoundsWereGiven) {
    const HinhAnh silent("anhnendau", {0, 0, 640, 480}, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(silent.chayamchon, 0);
    EXPECT_EQ(silent.chayamchuyen, 0);
    EXPECT_EQ(silent.luotkichchon, 100);
    const HinhAnh withSelect("x", {}, nullptr, nullptr, LoadSound("AmThanh/Chon"), nullptr);
    EXPECT_EQ(withSelect.chayamchon, 1);
    EXPECT_EQ(withSelect.chayamchuyen, 0);
}

TEST_F(HinhAnhTest, PushButtonReportsAHitWithItsSoundAndIgnoresMisses) {
    button.KichChonThuong(slot, 0.7f);
    EXPECT_EQ(slot, "rong") << "no press this frame";

    TapInside();
    button.KichChonThuong(slot, 0.7f);
    EXPECT_EQ(slot, "nutchoi");
    ASSERT_EQ(fake.sounds.size(), 1u);
    EXPECT_EQ(fake.sounds[0].clip, "AmThanh/Chon");
    EXPECT_FLOAT_EQ(fake.sounds[0].volume, 0.7f);

    fake.NextFrame();
    slot = "rong";
    // The planted count makes the reset visible: a miss that left it alone would fail the check
    // below.
    button.slchon = 1;
    PressAt(10, 10);
    button.KichChonThuong(slot, 0.7f);
    EXPECT_EQ(slot, "rong");
    EXPECT_EQ(button.slchon, 0) << "every press clears the tap count";
    EXPECT_EQ(fake.sounds.size(), 1u);
}

TEST_F(HinhAnhTest, ToggleSwapsItsImagesOnEveryHit) {
    for (const char* shown : {"HinhAnh/Lit", "HinhAnh/Idle"}) {
        slot = "rong";
        TapInside();
        button.KichChuyenDoi(slot, 1);
        fake.NextFrame();
        EXPECT_EQ(slot, "nutchoi");
        fake.draws.clear();
        button.HienThiThuong();
        ASSERT_EQ(fake.draws.size(), 1u);
        EXPECT_EQ(fake.draws[0].textureName, shown);
        EXPECT_EQ(fake.draws[0].rect, button.bohinhanh);
    }
    PressAt(10, 10);
    button.KichChuyenDoi(slot, 1);
    EXPECT_EQ(button.anh1->name, "HinhAnh/Idle") << "a miss does not swap";
}

TEST_F(HinhAnhTest, APointerOnTheExactEdgeIsNotAHit) {
    struct EdgeCase {
        const char* label;
        float x, y;
        bool hit;
    };
    // The button covers x 100 to 150 and y 100 to 140 with both ends excluded, so 100 misses while
    // 100.5 hits, and 140 misses while 139.5 hits.
    const EdgeCase cases[] = {
        {"left edge", 100, 120, false},     {"right edge", 150, 120, false},
        {"top edge", 125, 100, false},      {"bottom edge", 125, 140, false},
        {"inside left", 100.5f, 120, true}, {"inside bottom", 125, 139.5f, true},
    };
    for (const EdgeCase& c : cases) {
        slot = "rong";
        PressAt(c.x, c.y);
        button.KichChonThuong(slot, 1);
        fake.NextFrame();
        EXPECT_EQ(slot == "nutchoi", c.hit) << c.label;
    }
}

TEST_F(HinhAnhTest, OneTapButtonBlinksThirtyStepsAndReportsOnce) {
    EXPECT_EQ(RunSteps(200), 0) << "idle before any counted tap";
    EXPECT_EQ(BlinkImage(), "HinhAnh/Idle");

    TapInside();
    button.CatchInputNhapNhay(1, 0.5f);
    fake.NextFrame();
    EXPECT_EQ(fake.SoundCount("AmThanh/Chon"), 1);

    std::vector<std::string> shown;
    // Each image is taken before its step, so shown[n] belongs to blink value n: the loop gives 0
    // to 28 and the push after it gives 29. The lit image is due at 0, 5, 10, 15, 20 and 25, with
    // nothing drawn in between.
    for (int step = 0; step < 29; ++step) {
        shown.push_back(BlinkImage());
        ASSERT_EQ(RunSteps(1), 0) << "step " << step + 1;
    }
    shown.push_back(BlinkImage());
    for (int step = 0; step < 30; ++step) {
        EXPECT_EQ(shown[step], step % 5 == 0 ? "HinhAnh/Lit" : "") << "blink value " << step;
    }
    EXPECT_EQ(RunSteps(1), 1) << "the 30th step reports";
    EXPECT_EQ(fake.SoundCount("AmThanh/Chuyen"), 1);
    EXPECT_EQ(BlinkImage(), "HinhAnh/Idle");
    EXPECT_EQ(RunSteps(100), 0) << "exactly once";
}

TEST_F(HinhAnhTest, TwoTapButtonStaysLitAfterOneTapAndBlinksAfterTheSecond) {
    TapInside();
    button.CatchInputNhapNhay(2, 1);
    fake.NextFrame();
    EXPECT_EQ(RunSteps(100), 0);
    EXPECT_EQ(BlinkImage(), "HinhAnh/Lit");

    TapInside();
    button.CatchInputNhapNhay(2, 1);
    fake.NextFrame();
    EXPECT_EQ(RunSteps(29), 0);
    EXPECT_EQ(RunSteps(1), 1);
}

TEST_F(HinhAnhTest, APressElsewhereDuringTheBlinkCancelsIt) {
    TapInside();
    button.CatchInputNhapNhay(1, 1);
    fake.NextFrame();
    RunSteps(10);
    PressAt(400, 400);
    button.CatchInputNhapNhay(1, 1);
    // The miss has cleared the tap count, so the 20 steps left of the 30 bring no report.
    EXPECT_EQ(RunSteps(100), 0);
    EXPECT_EQ(BlinkImage(), "HinhAnh/Idle");
}

TEST_F(HinhAnhTest, ATapDuringTheBlinkRestartsItWithTheImageLit) {
    TapInside();
    button.CatchInputNhapNhay(1, 1);
    fake.NextFrame();
    RunSteps(12);
    TapInside();
    button.CatchInputNhapNhay(1, 1);
    fake.NextFrame();
    // The count is now past the one tap needed, which keeps the image steady. The 12 steps already
    // run are dropped.
    EXPECT_EQ(button.slchon, 2);
    for (int step = 0; step < 29; ++step) {
        ASSERT_EQ(BlinkImage(), "HinhAnh/Lit") << "steady while above the needed taps";
        ASSERT_EQ(RunSteps(1), 0);
    }
    EXPECT_EQ(RunSteps(1), 1) << "30 steps after the second tap";
}

TEST_F(HinhAnhTest, DichChuyenRoundsTheCornerHalfToEvenAndKeepsTheSize) {
    // The corner is the product of position and scale: 2.5 goes to 2 and 3.5 to 4. In the second
    // call 133 × 1.5 = 199.5 goes to 200.
    button.DichChuyen(1, 1, 2.5f, 3.5f);
    EXPECT_EQ(button.bohinhanh, (Rect{2, 4, 50, 40}));
    button.DichChuyen(214, 133, 2.0f, 1.5f);
    EXPECT_EQ(button.bohinhanh, (Rect{428, 200, 50, 40}));
}

}  // namespace
