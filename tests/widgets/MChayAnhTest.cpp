/*
 * Tests a still image button and an animated one that shares its press handling, with a fake
 * backend supplying pointer, time and draw records. A delayed press raises the caller's layer,
 * waits, then writes a value to the slot and lowers the layer again; the quick press reports in
 * the same call, and the selecting press counts taps. The slot must hold "null" for a press to be
 * taken, so the helpers clear it between steps. Other tests cover scaled placement, rotation, and
 * how an animation steps through its frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/fake/FakeBackend.h"
#include "widgets/MChayAnhDong.h"
#include "widgets/MChayAnhThuong.h"

namespace {

Rect ScreenRect(int width, int height) {
    return {640, 480, static_cast<float>(width), static_cast<float>(height)};
}
Point Scale(int width, int height) {
    return {static_cast<float>(width) / 640, static_cast<float>(height) / 480};
}

std::shared_ptr<SoundClip> AddAndLoadSound(FakeBackend& fake, const char* path) {
    fake.AddSound(path);
    return LoadSound(path);
}

// A 640 × 480 screen and a 40 × 20 button at design (100, 50) on layer 1 with
// a press sound. Frames last 1/8 s, so the 0.2 s delay ends on the third
// input step of a press.
class MChayAnhThuongTest : public ::testing::Test {
protected:
    // Runs after the members below have been built, which is early enough because the frame length
    // matters first when a press is stepped.
    MChayAnhThuongTest() { fake.deltaTime = 0.125f; }

    FakeBackend fake;
    // Both images have to be declared above the button that is built from them, and below the fake
    // that creates them.
    std::shared_ptr<Texture> normal = fake.AddTexture("Nut/BT", 40, 20);
    std::shared_ptr<Texture> pressed = fake.AddTexture("Nut/KH", 40, 20);
    MChayAnhThuong button{1,
                          normal,
                          pressed,
                          {100, 50},
                          AddAndLoadSound(fake, "AmThanh/AmChon"),
                          ScreenRect(640, 480),
                          Scale(640, 480)};
    int layer = 1;
    std::string slot = "null";

    // One input step of a delayed press; answers the slot and clears it as
    // the controller's activity step would.
    std::string Step(MChayAnhThuong& target, const char* value) {
        // The press is read before NextFrame ends it. The report is copied out before the slot is
        // cleared, since a value left there would make the next press be ignored.
        target.KichHoatThuong(layer, value, slot, 0.5f);
        fake.NextFrame();
        std::string reported = slot;
        slot = "null";
        return reported;
    }

    std::vector<std::string> Drawn() {
        fake.draws.clear();
        button.HienThiThuong();
        std::vector<std::string> names;
        for (const auto& draw : fake.draws) {
            names.push_back(draw.textureName);
        }
        return names;
    }
};

TEST_F(MChayAnhThuongTest, ConstructionTakesTheDesignSizeFromTheNormalImage) {
    EXPECT_EQ(button.LayChieuRong(), 40);
    EXPECT_EQ(button.LayChieuDai(), 20);
    EXPECT_EQ(button.tdhtthuong, (Point{100, 50}));
    // The rotated image is placed by its centre: 100 + 40 / 2 = 120 and 50 + 20 / 2 = 60. The
    // default pivot is half the size.
    EXPECT_EQ(button.tdhtxoay, (Point{120, 60}));
    EXPECT_EQ(button.tamxoay, (Point{20, 10}));
    EXPECT_FLOAT_EQ(button.dochamkichhoat, 0.2f);
    button.NapHinhAnh(nullptr, nullptr);
    EXPECT_EQ(button.LayHinhAnh(), normal) << "a null normal image is ignored";
}

struct EdgeCase {
    const char* name;
    float x, y;
    bool hits;
};

TEST_F(MChayAnhThuongTest, HitTestIsHalfOpen) {
    // Positions are cut to whole design units and then compared, with x from 100 up to but not
    // including 140 and y from 50 up to but not including 70. That is why 139.9 still hits, and
    // why two buttons placed side by side never share a point.
    const EdgeCase cases[] = {
        {"top-left corner", 100, 50, true},
        {"last column and row", 139, 69, true},
        {"fraction truncates in", 139.9f, 69.9f, true},
        {"right edge", 140, 60, false},
        {"bottom edge", 120, 70, false},
        {"left of it", 99, 60, false},
        {"above it", 120, 49, false},
    };
    for (const EdgeCase& c : cases) {
        fake.PressPointerAtDesign(c.x, c.y);
        slot = "null";
        button.KichHoatNhanh(layer, "ttdpolicy", slot, 1);
        EXPECT_EQ(slot == "ttdpolicy", c.hits) << c.name;
        fake.NextFrame();
    }
}

TEST_F(MChayAnhThuongTest, DelayedPressShowsThePressedImageThenReportsOnceAndLowersTheLayer) {
    EXPECT_EQ(Drawn(), std::vector<std::string>{"Nut/BT"});
    fake.PressPointerAtDesign(110, 55);
    // The press takes effect in this first step: the layer goes up, the sound plays and the
    // pressed image shows, while the slot stays empty until the delay is over.
    EXPECT_EQ(Step(button, "ttdpolicy"), "null");
    EXPECT_EQ(layer, 2);
    EXPECT_TRUE(button.DangHoatDong());
    ASSERT_EQ(fake.sounds.size(), 1u);
    EXPECT_EQ(fake.sounds[0].clip, "AmThanh/AmChon");
    EXPECT_FLOAT_EQ(fake.sounds[0].volume, 0.5f);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"Nut/KH"});

    EXPECT_EQ(Step(button, "ttdpolicy"), "null") << "0.125 s is not past the delay";
    // The third step stands at 0.25 s, the first time past 0.2 s. Report and lowered layer come
    // together, so the other buttons of the layer are free again.
    EXPECT_EQ(Step(button, "ttdpolicy"), "ttdpolicy");
    EXPECT_EQ(layer, 1);
    EXPECT_FALSE(button.DangHoatDong());
    EXPECT_EQ(Step(button, "ttdpolicy"), "null") << "reports once";
    EXPECT_EQ(Drawn(), std::vector<std::string>{"Nut/BT"});
    EXPECT_EQ(fake.sounds.size(), 1u);
}

TEST_F(MChayAnhThuongTest, ASecondButtonOfTheLayerWaitsUntilTheFirstHasReported) {
    MChayAnhThuong other{1, normal, pressed, {300, 50}, nullptr, ScreenRect(640, 480), Scale(640, 480)};
    // Both buttons share one layer and one slot, and the first is served first in each frame. Each
    // call is one such frame; a tapX of 0 means no tap.
    const auto stepBoth = [&](float tapX) {
        if (tapX > 0) {
            fake.PressPointerAtDesign(tapX, 60);
        }
        button.KichHoatThuong(layer, "first", slot, 1);
        other.KichHoatThuong(layer, "second", slot, 1);
        fake.NextFrame();
        std::string reported = slot;
        slot = "null";
        return reported;
    };
    EXPECT_EQ(stepBoth(110), "null");
    EXPECT_EQ(stepBoth(310), "null");
    EXPECT_FALSE(other.DangHoatDong()) << "the raised layer keeps it idle";
    EXPECT_EQ(stepBoth(0), "first");
    EXPECT_EQ(layer, 1);
    // The earlier tap at 310 was dropped, not queued, so the second button needs a new one now
    // that the layer is back at 1.
    EXPECT_EQ(stepBoth(310), "null");
    EXPECT_TRUE(other.DangHoatDong());
    EXPECT_EQ(layer, 2);
}

TEST_F(MChayAnhThuongTest, OtherLayerOrTakenSlotIgnoresTheTap) {
    struct Case {
        const char* name;
        int currentLayer;
        const char* slotBefore;
    };
    // In the first row the button's layer 1 differs from the current 2; in the second the layer
    // fits but the slot is not "null". Either is enough to refuse both kinds of press, without a
    // sound.
    for (const Case& c : {Case{"other layer", 2, "null"}, Case{"slot taken", 1, "nutchoi"}}) {
        layer = c.currentLayer;
        slot = c.slotBefore;
        fake.PressPointerAtDesign(110, 55);
        button.KichHoatThuong(layer, "x", slot, 1);
        button.KichHoatNhanh(layer, "x", slot, 1);
        EXPECT_EQ(layer, c.currentLayer) << c.name;
        EXPECT_EQ(slot, c.slotBefore) << c.name;
        EXPECT_FALSE(button.DangHoatDong()) << c.name;
        fake.NextFrame();
    }
    EXPECT_TRUE(fake.sounds.empty());
}

TEST_F(MChayAnhThuongTest, APressInAFrameOfZeroLengthStillEnds) {
    // No time passes in the frame of the press, so an elapsed time of 0 must not be read as an
    // idle button. The layer would otherwise stay raised and block its buttons.
    fake.deltaTime = 0;
    fake.PressPointerAtDesign(110, 55);
    Step(button, "x");
    EXPECT_EQ(layer, 2);
    EXPECT_TRUE(button.DangHoatDong());
    fake.deltaTime = 0.125f;
    std::string reported;
    // The cap allows for a late report but ends the loop if the press never completes.
    for (int i = 0; i < 4 && reported != "x"; ++i) {
        reported = Step(button, "x");
    }
    EXPECT_EQ(reported, "x");
    EXPECT_EQ(layer, 1);
}

TEST_F(MChayAnhThuongTest, SelectingPressCountsSilentlyOnceThenWithSoundAndClearsOnAMiss) {
    const auto tap = [&](float x) {
        fake.PressPointerAtDesign(x, 55);
        slot = "null";
        button.KichHoatChon(layer, "nutvatpham", slot, 1);
        fake.NextFrame();
        return slot;
    };
    EXPECT_EQ(tap(110), "nutvatpham-1");
    EXPECT_TRUE(fake.sounds.empty());
    EXPECT_EQ(Drawn(), std::vector<std::string>{"Nut/KH"});
    // The count stops at 2, so further taps repeat the same value. Sound starts with the second
    // tap, which gives two sounds for three taps.
    EXPECT_EQ(tap(110), "nutvatpham-2");
    EXPECT_EQ(tap(110), "nutvatpham-2");
    EXPECT_EQ(fake.sounds.size(), 2u);
    EXPECT_EQ(tap(400), "null");
    EXPECT_FALSE(button.DangLuaChon());
    // The miss has put the count back to 0, so the next hit is a first tap again.
    EXPECT_EQ(tap(110), "nutvatpham-1");

    fake.PressPointerAtDesign(110, 55);
    slot = "taken";
    button.KichHoatChon(layer, "nutvatpham", slot, 1);
    EXPECT_EQ(slot, "taken");
    EXPECT_FALSE(button.DangLuaChon()) << "a press with the slot taken clears the selection";
}

TEST(MChayAnhScaleTest, PlacementAndDrawingRoundDesignTimesScaleHalfToEven) {
    FakeBackend fake(1280, 720);  // scale (2, 1.5)
    auto image = fake.AddTexture("Nut/BT", 40, 21);
    MChayAnhThuong button{1, image, nullptr, {3, 3}, nullptr, ScreenRect(1280, 720), Scale(1280, 720)};
    EXPECT_EQ(button.tdhtthuong, (Point{6, 4})) << "3 × 1.5 = 4.5 rounds to 4";
    button.HienThiThuong();
    ASSERT_EQ(fake.draws.size(), 1u);
    EXPECT_EQ(fake.draws[0].rect, (Rect{6, 4, 80, 32})) << "21 × 1.5 = 31.5 rounds to 32";

    // The hit test works in design units: pixel 85.9 is design 42, inside.
    std::string slot = "null";
    // The fake counts y from the bottom, so 720 - 10 is 10 pixels below the top, or design row 6.
    // The button spans columns 3 to 42: 85.9 / 2 = 42.95 is cut to 42 and hits, while 86 / 2 = 43
    // misses.
    fake.PressPointerAtPixel(85.9f, 720 - 10);
    button.KichHoatNhanh(1, "hit", slot, 1);
    EXPECT_EQ(slot, "hit");
    slot = "null";
    fake.PressPointerAtPixel(86, 720 - 10);
    button.KichHoatNhanh(1, "hit", slot, 1);
    EXPECT_EQ(slot, "null") << "design 43 is the right edge";
}

TEST(MChayAnhRotationTest, AnglesAreNormalisedAndAQuarterTurnSwapsTheAxisScales) {
    FakeBackend fake(1280, 720);  // scale (2, 1.5)
    auto image = fake.AddTexture("Nut/BT", 40, 20);
    MChayAnhThuong button{1, image, nullptr, {100, 100}, nullptr, ScreenRect(1280, 720), Scale(1280, 720)};

    button.HienThiXoay();
    EXPECT_TRUE(fake.draws.empty()) << "no rotation set yet";

    // The stored radians are brought into one turn, -30 becoming 330 degrees, while LayGocXoay
    // gives back the angle as it was passed.
    button.XoayAnh(-30, {0, 0});
    EXPECT_FLOAT_EQ(button.gtgocxoay, 330 * std::numbers::pi_v<float> / 180);
    EXPECT_EQ(button.LayGocXoay(), -30);
    // 330 degrees: a third of a quarter weight.
    EXPECT_FLOAT_EQ(button.gsx, 1 + (0.75f - 1) / 3);

    button.XoayAnh(450, {5, 5});
    EXPECT_FLOAT_EQ(button.gtgocxoay, std::numbers::pi_v<float> / 2);
    // A quarter turn puts the image's width along the screen's y axis, so the width needs the
    // factor 1.5 / 2 and the height 2 / 1.5. At 330 degrees the image is 30 of 90 degrees off its
    // axis, so a third of that change applies: 1 - 0.25 / 3.
    EXPECT_FLOAT_EQ(button.gsx, 0.75f);
    EXPECT_FLOAT_EQ(button.gsy, 4.0f / 3);
    EXPECT_EQ(button.tamxoay, (Point{5, 5}));

    button.HienThiXoay();
    ASSERT_EQ(fake.draws.size(), 1u);
    // 80 × 30 pixels scaled by (0.75, 4/3): 60 × 40, centred on (240, 165).
    EXPECT_EQ(fake.draws[0].rect, (Rect{210, 145, 60, 40}));
    const DrawMatrix& turn = fake.draws[0].matrix;
    EXPECT_NEAR(turn.a, 0, 1e-6);
    EXPECT_NEAR(turn.b, 1, 1e-6);
    // A point that the matrix maps onto itself is the centre of the turn. The turned 60 × 40
    // rectangle then covers 40 × 60 pixels, which is 20 × 40 design units at this scale.
    const Point centre = turn.Apply({240, 165});
    EXPECT_NEAR(centre.x, 240, 1e-3);
    EXPECT_NEAR(centre.y, 165, 1e-3);
    EXPECT_TRUE(GetDrawMatrix().IsIdentity()) << "the transform is restored";
}

TEST(MChayAnhRotationTest, NonFiniteAnglesAreRefusedAndHugeOnesStayDefined) {
    FakeBackend fake(1280, 720);
    auto image = fake.AddTexture("Nut/BT", 40, 20);
    MChayAnhThuong button{1, image, nullptr, {100, 100}, nullptr, ScreenRect(1280, 720), Scale(1280, 720)};
    // Sets a known state first, so that a refused call can be told from one that stored part of
    // its arguments. Angle, pivot and scales must all keep these values.
    button.XoayAnh(90, {1, 2});
    for (const float angle : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()}) {
        button.XoayAnh(angle, {7, 7});
        EXPECT_EQ(button.LayGocXoay(), 90);
        EXPECT_EQ(button.tamxoay, (Point{1, 2}));
        EXPECT_FLOAT_EQ(button.gsx, 0.75f);
    }
    // 1e10 is a whole number of degrees: 1e10 mod 360 = 280 (float 1e10 is exact).
    button.XoayAnh(1e10f, {0, 0});
    EXPECT_FLOAT_EQ(button.gtgocxoay, 280 * std::numbers::pi_v<float> / 180);
    // The remainder of a negative angle is negative too: -280 needs one full turn added, which
    // gives 80.
    button.XoayAnh(-1e10f, {0, 0});
    EXPECT_FLOAT_EQ(button.gtgocxoay, 80 * std::numbers::pi_v<float> / 180);
}

class MChayAnhDongTest : public ::testing::Test {
protected:
    FakeBackend fake;
    std::vector<std::shared_ptr<Texture>> frames = {
        fake.AddTexture("Anh/0", 30, 30), fake.AddTexture("Anh/1", 30, 30), fake.AddTexture("Anh/2", 30, 30),
        fake.AddTexture("Anh/3", 30, 30)};

    // Each call builds a separate animation on layer 1 over the same four frame textures, so tests
    // differ just in whether it loops.
    MChayAnhDong Make(bool loop) {
        return MChayAnhDong{1,
                            frames,
                            fake.AddTexture("Anh/KH", 30, 30),
                            {0, 40},
                            loop,
                            nullptr,
                            ScreenRect(640, 480),
                            Scale(640, 480)};
    }

    // Reads the frame index from the last character of the texture name, as in "Anh/2" giving 2.
    // It holds for single-digit names, so more than ten frames would need another way.
    static int Frame(const MChayAnhDong& animation) { return animation.LayHinhAnh()->name.back() - '0'; }
};

TEST_F(MChayAnhDongTest, AOneShotAnimationShowsEachFrameForItsStepsAndEndsOnFrameZero) {
    MChayAnhDong animation = Make(false);
    EXPECT_EQ(animation.tongsoanh, 4);
    EXPECT_EQ(animation.LayChieuRong(), 30);
    std::vector<int> shown;
    for (int step = 0; step < 15; ++step) {
        // The frame is noted before the step, so the list shows what a viewer sees during that
        // step. Four frames of three steps take 12, and the last three entries prove that it rests
        // on frame 0.
        shown.push_back(Frame(animation));
        animation.ChayAnhDong(3);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0}));
    EXPECT_TRUE(animation.KetThuc());

    animation.ChayMoi();
    for (int step = 0; step < 3; ++step) {
        animation.ChayAnhDong(3);
    }
    EXPECT_EQ(Frame(animation), 1) << "runs on after ChayMoi";
}

TEST_F(MChayAnhDongTest, ALoopingAnimationWrapsAndDungChayStopsOnFrameZero) {
    MChayAnhDong animation = Make(true);
    for (int step = 0; step < 13; ++step) {
        animation.ChayAnhDong(1);
    }
    // Thirteen steps of one frame each over four frames go round three times and leave one: 13 mod
    // 4 = 1.
    EXPECT_EQ(Frame(animation), 1);
    EXPECT_FALSE(animation.KetThuc());
    animation.DungChay();
    EXPECT_EQ(Frame(animation), 0);
    EXPECT_TRUE(animation.KetThuc());
    // A stopped animation ignores further steps even though it was made to loop.
    animation.ChayAnhDong(1);
    EXPECT_EQ(Frame(animation), 0);
}

TEST_F(MChayAnhDongTest, ThePressIsTheSharedDelayedPressDrawnOverTheCurrentFrame) {
    MChayAnhDong animation = Make(true);
    int layer = 1;
    std::string slot = "null";
    fake.PressPointerAtDesign(10, 50);
    animation.KichHoatThuong(layer, "ttdwatchad", slot, 1);
    EXPECT_EQ(layer, 2);
    animation.HienThiThuong();
    // A single draw means that the pressed image takes the place of the current frame while the
    // delay runs; it is not laid on top of it.
    ASSERT_EQ(fake.draws.size(), 1u);
    EXPECT_EQ(fake.draws[0].textureName, "Anh/KH");
    EXPECT_EQ(fake.draws[0].rect, (Rect{0, 40, 30, 30}));
}

}  // namespace
