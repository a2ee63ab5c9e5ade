/*
 * Checks a scrolling window: which bars it shows, how arrows and track taps move the content and
 * the thumb, and what part of the content reaches the viewport. The fixture supplies fake part
 * images and a content picture whose colours encode their own position, so one viewport pixel is
 * enough to read the scroll offset. Step feeds HoatDong one frame of input, PressArrow runs the
 * three frames an arrow needs, and Drawn lists the images in drawing order. Offsets run from 0
 * down to a negative limit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/fake/FakeBackend.h"
#include "widgets/MKhungCuaSo.h"

namespace {

// The design size comes first and the pixel size second; they are equal here, so design points and
// pixels coincide.
const Rect kScreen = {640, 480, 640, 480};
const Point kScale = {1, 1};
const Rect kWindow = {100, 100, 100, 80};

// A content image whose pixel at top-down (x, row) is (row, x, 0, 255), both
// modulo 256, so that the viewport shows which part of it is in view.
std::shared_ptr<Texture> Content(int width, int height) {
    auto content = NewTexture(width, height);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            content->SetPixel32(
                x, height - 1 - row,
                {static_cast<std::uint8_t>(row % 256), static_cast<std::uint8_t>(x % 256), 0, 255});
        }
    }
    return content;
}

// A 640 × 480 screen, arrows 10 × 10, tracks 10 × 10 (stretched), thumbs
// 10 × 20 (vertical) and 20 × 10 (horizontal), and a 100 × 80 window at
// (100, 100). Frames last 1/8 s: an arrow reports on its third input step.
class MKhungCuaSoTest : public ::testing::Test {
protected:
    MKhungCuaSoTest() {
        fake.deltaTime = 0.125f;
        const char* names[12] = {"LenBT",  "LenKH",  "XuongBT", "XuongKH",   "TraiBT", "TraiKH",
                                 "PhaiBT", "PhaiKH", "RanhDoc", "RanhNgang", "NutDoc", "NutNgang"};
        for (int i = 0; i < 12; ++i) {
            const bool verticalThumb = i == 10;
            const bool horizontalThumb = i == 11;
            parts[i] = fake.AddTexture(names[i], horizontalThumb ? 20 : 10, verticalThumb ? 20 : 10);
        }
    }

    MKhungCuaSo Make(int contentWidth, int contentHeight) {
        return MKhungCuaSo(1, parts, Content(contentWidth, contentHeight), kWindow, kScreen, kScale);
    }

    // One input step with an optional tap at the design point.
    void Step(MKhungCuaSo& window, float x = -1, float y = -1) {
        // A negative x means no tap in this frame.
        if (x >= 0) {
            fake.PressPointerAtDesign(x, y);
        }
        // HoatDong takes the shared layer number and can change it: a pressed arrow raises it from
        // 1 to 2 until it reports.
        window.HoatDong(layer);
        fake.NextFrame();
    }
    void PressArrow(MKhungCuaSo& window, float x, float y) {
        Step(window, x, y);
        Step(window);
        Step(window);
    }

    // The viewport pixel at top-down (x, y).
    static Color32 Viewport(const MKhungCuaSo& window, int x, int y) {
        return window.bonenvunganh->GetPixel32(x, window.bonenvunganh->height() - 1 - y);
    }

    std::vector<std::string> Drawn(const MKhungCuaSo& window) {
        // Cleared first, so fake.draws afterwards holds just this drawing and can be inspected by
        // index.
        fake.draws.clear();
        window.HienThi();
        std::vector<std::string> names;
        for (const auto& draw : fake.draws) {
            names.push_back(draw.textureName);
        }
        return names;
    }

    FakeBackend fake;
    MKhungCuaSo::ThanhPhan parts;
    int layer = 1;
};

TEST_F(MKhungCuaSoTest, ContentThatFitsShowsNoBarsAndTakesNoInput) {
    MKhungCuaSo window = Make(50, 60);
    EXPECT_FALSE(window.cuondung);
    EXPECT_FALSE(window.cuonngang);
    // The viewport is a generated texture without a name, so it is listed as an empty string.
    EXPECT_EQ(Drawn(window), std::vector<std::string>{""});
    EXPECT_EQ(fake.draws[0].rect, (Rect{100, 100, 100, 80}));
    EXPECT_EQ(Viewport(window, 49, 59), (Color32{59, 49, 0, 255}));
    EXPECT_EQ(Viewport(window, 50, 10), (Color32{0, 0, 0, 0})) << "cleared outside the content";

    // These points are where the down arrow and the vertical track would lie if the window had
    // bars.
    PressArrow(window, 195, 175);
    Step(window, 195, 140);
    EXPECT_EQ(window.toadocuon, (Point{0, 0}));
    EXPECT_EQ(layer, 1);
}

TEST_F(MKhungCuaSoTest, ArrowsScrollByTenAndMoveTheThumbWithinItsTravel) {
    MKhungCuaSo window = Make(100, 180);
    ASSERT_TRUE(window.cuondung);
    EXPECT_FALSE(window.cuonngang);
    // The window shows 80 of 180 rows, so the offset goes down to 80 - 180 = -100. Between the
    // arrows lie 60 pixels, of which the 20 of the thumb leave 40 for travel. The 100 rows take
    // ten arrow steps of 10, so the thumb moves 40 / 10 = 4 in each.
    EXPECT_EQ(window.hieudung, -100);
    EXPECT_EQ(window.daitruotdung, 40);
    EXPECT_EQ(window.dichuyendung, 4);
    EXPECT_EQ(Drawn(window), (std::vector<std::string>{"", "LenBT", "XuongBT", "RanhDoc", "NutDoc"}));
    EXPECT_EQ(fake.draws[3].rect, (Rect{190, 110, 10, 60})) << "the track spans between the arrows";

    Step(window, 195, 175);
    EXPECT_EQ(layer, 2);
    EXPECT_EQ(Drawn(window)[2], "XuongKH");
    Step(window);
    Step(window);
    EXPECT_EQ(layer, 1);
    EXPECT_EQ(window.toadocuon.y, -10);
    EXPECT_EQ(window.nut[6].LayToaDo(), (Point{190, 114}));
    EXPECT_EQ(window.luachon, "null");
    EXPECT_EQ(Viewport(window, 5, 0), (Color32{10, 5, 0, 255}));

    PressArrow(window, 195, 105);
    PressArrow(window, 195, 105);
    EXPECT_EQ(window.toadocuon.y, 0) << "not above the top";
    EXPECT_EQ(window.nut[6].LayToaDo().y, 110) << "nor the thumb above its travel";
    EXPECT_EQ(Viewport(window, 5, 0), (Color32{0, 5, 0, 255}));
}

TEST_F(MKhungCuaSoTest, TrackTapsJumpAndDownAtTheLimitMovesOnlyTheThumb) {
    struct Case {
        const char* name;
        float tapY;
        float offset;
        float thumbTop;
    };
    // The offset comes from the tap's distance to the track's start at 110, divided by the thumb
    // step of 4 and multiplied by 10: a tap at 130 gives 20 / 4 = 5 steps, or -50. The thumb is
    // centred on the tap, so its top is at 130 - 10 = 120. Both are clamped: 169 would give -140
    // and 159, and becomes -100 and 150.
    const Case cases[] = {
        {"track top", 110, 0, 110},
        {"a third down", 130, -50, 120},
        {"track bottom", 169, -100, 150},
        {"exactly the last step", 150, -100, 140},
    };
    MKhungCuaSo window = Make(100, 180);
    for (const Case& c : cases) {
        Step(window, 195, c.tapY);
        EXPECT_EQ(window.toadocuon.y, c.offset) << c.name;
        EXPECT_EQ(window.nut[6].LayToaDo(), (Point{190, c.thumbTop})) << c.name;
        EXPECT_EQ(layer, 1) << c.name;
    }

    PressArrow(window, 195, 175);
    EXPECT_EQ(window.toadocuon.y, -100) << "already at the bottom";
    // The thumb stood at 140 after the last tap, and still moves by 4 although the content can't.
    EXPECT_EQ(window.nut[6].LayToaDo().y, 144);
    PressArrow(window, 195, 175);
    PressArrow(window, 195, 175);
    EXPECT_EQ(window.nut[6].LayToaDo().y, 150) << "clamped above the down arrow";
    // Offset -100 puts content row 100 + 79 = 179 on the last viewport row.
    EXPECT_EQ(Viewport(window, 0, 79), (Color32{179, 0, 0, 255})) << "the content's last row at the bottom";
}

TEST_F(MKhungCuaSoTest, BothBarsShortenTheRangesAndPlaceTheRightArrowBesideTheDownArrow) {
    MKhungCuaSo window = Make(300, 300);
    ASSERT_TRUE(window.cuondung && window.cuonngang);
    // Each bar takes 10 pixels from the other direction, so the ranges are 70 - 300 = -230 and 90
    // - 300 = -210.
    EXPECT_EQ(window.hieudung, -230);
    EXPECT_EQ(window.hieungang, -210);
    EXPECT_EQ(window.nut[3].LayToaDo(), (Point{180, 170}));
    EXPECT_EQ(window.nut[1].LayToaDo(), (Point{190, 170}));
    EXPECT_EQ(window.nut[5].LayChieuRong(), 70);
    // The travel is 70 - 20 = 50 pixels for 210 / 10 = 21 steps, and 50 / 21 is rounded down to 2.
    EXPECT_EQ(window.dichuyenngang, 2);
    // The viewport, four arrows, two tracks and two thumbs.
    EXPECT_EQ(Drawn(window).size(), 9u);

    PressArrow(window, 185, 175);
    EXPECT_EQ(window.toadocuon.x, -10);
    EXPECT_EQ(window.nut[7].LayToaDo(), (Point{112, 170}));

    Step(window, 179, 175);
    EXPECT_EQ(window.toadocuon.x, -210) << "near the right end of the track";
    EXPECT_EQ(window.nut[7].LayToaDo().x, 160);
    EXPECT_EQ(Viewport(window, 0, 0), (Color32{0, 210, 0, 255}));
    Step(window, 110, 175);
    EXPECT_EQ(window.toadocuon.x, 0) << "near the left end";
    EXPECT_EQ(window.nut[7].LayToaDo().x, 110);
}

TEST_F(MKhungCuaSoTest, AVeryTallContentKeepsAThumbStepOfOnePixel) {
    MKhungCuaSo window = Make(20, 3000);
    // 2920 hidden rows are 292 steps over 40 pixels of travel, which would round to 0. The minimum
    // of 1 keeps the thumb moving and also the divisor of a track tap above zero.
    EXPECT_EQ(window.dichuyendung, 1);
    Step(window, 195, 169);
    // The tap is 59 pixels below the track's start, so it gives 59 steps of 10. The end of a very
    // long content can't be reached by a track tap.
    EXPECT_EQ(window.toadocuon.y, -590);
    EXPECT_EQ(Viewport(window, 3, 0), (Color32{590 % 256, 3, 0, 255}));
    EXPECT_EQ(Viewport(window, 30, 0), (Color32{0, 0, 0, 0}));
}

TEST_F(MKhungCuaSoTest, LayerMoveAndContentRefresh) {
    MKhungCuaSo window = Make(100, 180);
    window.NapChiSoLop(2);
    PressArrow(window, 195, 175);
    Step(window, 195, 130);
    EXPECT_EQ(window.toadocuon.y, 0) << "arrows and track wait for layer 2";
    layer = 2;
    PressArrow(window, 195, 175);
    EXPECT_EQ(window.toadocuon.y, -10);

    auto other = NewTexture(100, 180);
    other->Fill({7, 7, 7, 255});
    // Replacing the image this way keeps the scroll offset, unlike NapNoiDung further down, which
    // starts again at the top.
    window.KhoiPhuc(other);
    EXPECT_EQ(window.toadocuon.y, -10);
    EXPECT_EQ(Viewport(window, 0, 0), (Color32{7, 7, 7, 255}));
    EXPECT_EQ(Viewport(window, 0, 75), (Color32{7, 7, 7, 255}));

    window.DiChuyen({150, 120});
    EXPECT_EQ(window.tdhtkhung, (Point{150, 120}));
    // The move is 50 to the right and 20 down, and the parts go with the window. The thumb keeps
    // its scrolled place: 114 + 20 = 134.
    EXPECT_EQ(window.nut[1].LayToaDo(), (Point{240, 190}));
    EXPECT_EQ(window.nut[6].LayToaDo(), (Point{240, 134}));
    PressArrow(window, 245, 195);
    EXPECT_EQ(window.toadocuon.y, -20);

    window.NapNoiDung(Content(100, 180));
    EXPECT_EQ(window.toadocuon, (Point{0, 0}));
    EXPECT_EQ(window.nut[6].LayToaDo(), (Point{240, 130})) << "the thumb starts at the top again";
}

}  // namespace
