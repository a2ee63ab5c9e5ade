/*
 * Drives a message board with a confirm and a cancel button through loading, opening, being
 * answered and closing, on a fake screen whose time and pointer the tests control. A small world
 * object owns the fake backend, the box, the input layer number and the result string, and its
 * frame helper hands the last two to the box, which changes them. A test loads content, opens the
 * board, runs frames until the slide and the dimming end, then taps or sends the back key and runs
 * frames until the board hides. Positions, layer, result and recorded draw calls are compared with
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/fake/FakeBackend.h"
#include "widgets/MBangThongBao.h"

namespace {

// The first two members are the 640 × 480 design size and the last two the real screen size, not a
// position and a size.
Rect ScreenRect(int width, int height) {
    return {640, 480, static_cast<float>(width), static_cast<float>(height)};
}
// Real pixels per design unit, separately for each axis: 1280 × 720 gives 2 across and 1.5 down,
// so images are stretched unevenly there.
Point Scale(int width, int height) {
    return {static_cast<float>(width) / 640, static_cast<float>(height) / 480};
}

constexpr Rect kBorder = {20, 20, 20, 20};
constexpr Point kRest = {100, 180};  // where the tests open the board

// The fake backend's screen, the box's images and a loaded box. The content
// is a 200 × 25 title over a 260 × 40 body, the confirm button at (110, 75)
// and the cancel button at (200, 75) inside the border, all 60 × 30; so the
// board is 20 + 260 + 20 = 300 wide and 20 + 105 + 20 = 145 high. Frames last
// 1/8 s: a button's 0.2 s delay reports on the third input step.
struct BoxWorld {
    // The default size equals the design size, so the scale is 1 and design units and pixels agree
    // in the tests that do not ask for another screen.
    explicit BoxWorld(int width = 640, int height = 480) : fake(width, height) {
        fake.deltaTime = 0.125f;
        // The sound has to be registered before the box is built, because LoadSound asks for it by
        // the same path among the constructor's arguments.
        fake.AddSound("AmThanh/AmChon");
        box = std::make_unique<MBangThongBao>(
            fake.AddTexture("BangThongBao/Nen", 100, 100), kBorder,
            fake.AddTexture("BangThongBao/NBTOK", 60, 30), fake.AddTexture("BangThongBao/NKHOK", 60, 30),
            fake.AddTexture("BangThongBao/NBTCancel", 60, 30),
            fake.AddTexture("BangThongBao/NKHCancel", 60, 30), LoadSound("AmThanh/AmChon"),
            ScreenRect(width, height), Scale(width, height));
        title = fake.AddTexture("TieuDe", 200, 25);
        body = fake.AddTexture("NoiDung", 260, 40);
    }

    void Load(bool question = true, Point confirmAt = {110, 75}) {
        // The body starts 25 below the title, which is the title's height. A width and height of 0
        // stand for the image's own size, so these two become 200 × 25 and 260 × 40.
        box->NapNoiDung({165, 50}, {title, body}, {{0, 0, 0, 0}, {0, 25, 0, 0}}, confirmAt, {200, 75},
                        question);
    }

    // One rendered frame as the controller runs it: the back key asks the
    // box to close, the box takes its input, then one activity step, which
    // begins by keeping the board's place for drawing between the steps.
    void Frame(bool back = false) {
        // The back key reaches the box only while it shows, and before the input, so a close it
        // starts already gets its first closing step from HoatDong in this same frame.
        if (back && box->TinhTrangHienThi()) {
            box->TatBang();
        }
        box->CatchInput(layer, result, 0.5f);
        box->KeepPreviousStep();
        box->HoatDong();
        fake.NextFrame();
    }

    // Runs frames until the opening effects are over; answers the steps.
    int FinishOpening() {
        int steps = 0;
        while ((box->chaybangvao || box->chaytoi) && steps < 100) {
            Frame();
            ++steps;
        }
        return steps;
    }

    // Runs frames until the box has hidden; answers the frames.
    int FinishClosing() {
        int frames = 0;
        while (box->TinhTrangHienThi() && frames < 100) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // Presses 5 units inside the button's corner as it stands at the moment of the call, so the
    // tap follows the moving board. The press has no effect until the next Frame takes input.
    void TapConfirm() { fake.PressPointerAtDesign(box->nut[0].toadoanh.x + 5, box->nut[0].toadoanh.y + 5); }
    void TapCancel() { fake.PressPointerAtDesign(box->nut[1].toadoanh.x + 5, box->nut[1].toadoanh.y + 5); }

    // Declared first so that it is built before the box and the textures and destroyed after them.
    FakeBackend fake;
    std::unique_ptr<MBangThongBao> box;
    std::shared_ptr<Texture> title;
    std::shared_ptr<Texture> body;
    int layer = 1;
    // The text "null" means that nothing has been reported; the box replaces it with the board's
    // code followed by -1 for confirm or -0 for cancel.
    std::string result = "null";
};

TEST(MBangThongBaoTest, ContentSizesTheBoardAroundImagesAndButtons) {
    BoxWorld world;
    world.Load();
    const MBangThongBao& box = *world.box;
    EXPECT_EQ(box.slanh, 2);
    // The body and the cancel button both end at 260 (200 + 60), so 260 plus two borders of 20
    // gives 300. The buttons end at 75 + 30 = 105, which gives 145.
    EXPECT_EQ(box.rongbang, 300);
    EXPECT_EQ(box.daibang, 145);
    EXPECT_EQ(box.bodanhsachanh[0], (Rect{185, 70, 200, 25}));
    EXPECT_EQ(box.bodanhsachanh[1], (Rect{185, 95, 260, 40}));
    // A button's place is board + border + its own offset: 165 + 20 + 110 = 295 and 50 + 20 + 75 =
    // 145.
    EXPECT_EQ(box.nut[0].LayToaDo(), (Point{295, 145}));
    EXPECT_EQ(box.nut[1].LayToaDo(), (Point{385, 145}));
    // The stretch of the 100 × 100 background image: 300 / 100 and 145 / 100.
    EXPECT_FLOAT_EQ(box.tlhtbang.x, 3.0f);
    EXPECT_FLOAT_EQ(box.tlhtbang.y, 1.45f);

    // A confirm button far right widens the board even without a question.
    world.Load(false, {300, 75});
    // The confirm button now ends at 300 + 60 = 360, and the two borders make it 400. Loading
    // again replaces the earlier measurements.
    EXPECT_EQ(box.rongbang, 400);
}

TEST(MBangThongBaoTest, ContentRectanglesScaleAndTruncateOnAScaledScreen) {
    BoxWorld world(1280, 720);  // scale (2, 1.5)
    // The second rectangle gives its own size, 100 × 21, which is used in place of the image's 260
    // × 40: 100 × 2 = 200 and 21 × 1.5 = 31.5, cut to 31.
    world.box->NapNoiDung({165, 51}, {world.title, world.body}, {{0, 0, 0, 0}, {0, 25, 100, 21}}, {110, 75},
                          {200, 75}, true);
    const MBangThongBao& box = *world.box;
    EXPECT_EQ(box.bodanhsachanh[0], (Rect{370, 106, 400, 37})) << "71 × 1.5 and 25 × 1.5 truncate";
    EXPECT_EQ(box.bodanhsachanh[1], (Rect{370, 144, 200, 31}));
    EXPECT_EQ(box.rongbang, 300);
    // The buttons end at 51 + 20 + 75 + 30 = 176 in design units. Measured from 70 instead of 71
    // that is 106, and the borders bring it to 146.
    EXPECT_EQ(box.daibang, 146) << "the truncated content top 70 (106 / 1.5) widens the box";
    EXPECT_EQ(box.tdhtbang, (Point{330, 76})) << "51 × 1.5 = 76.5 rounds to even";
}

// Each slide kind: where the board starts and how many steps it slides.
struct SlideKind {
    int kind;
    Point start;
    int slideSteps;  // (end + board size) / speed, truncated; 0 for no slide
};
// Each sliding kind starts just outside one screen edge and moves along one axis. Kind 3 has 540
// to cover but the same 8 steps as kind 1, because the count uses the resting place and the board
// size, not the distance; the extra arriving step then puts it exactly at rest.
constexpr SlideKind kSlideKinds[] = {
    {0, kRest, 0},       {1, {-300, 180}, 8},  // (100 + 300) / 50
    {2, {100, -145}, 6},                       // (180 + 145) / 50
    {3, {640, 180}, 8},  {4, {100, 480}, 6},
};

enum class Answer { Confirm, Cancel, BackKey };

TEST(MBangThongBaoTest, EverySlideKindAnsweredEveryWayReportsAfterClosingAndBalancesTheLayer) {
    struct AnswerCase {
        Answer answer;
        const char* name;
        const char* expected;
        // A button reports on the third input step, while the back key closes at once.
        int inputFrames;  // frames from the answer to the start of the close
    };
    const AnswerCase answers[] = {
        {Answer::Confirm, "confirm", "btbthoat-1", 3},
        {Answer::Cancel, "cancel", "btbthoat-0", 3},
        {Answer::BackKey, "back key", "null", 1},
    };
    for (const SlideKind& slide : kSlideKinds) {
        for (const AnswerCase& answer : answers) {
            SCOPED_TRACE(testing::Message() << "kind " << slide.kind << ", " << answer.name);
            BoxWorld world;
            world.Load();
            MBangThongBao& box = *world.box;
            box.BatBang("btbthoat", kRest, world.layer, slide.kind, 50, false);
            EXPECT_EQ(world.layer, 2);
            EXPECT_EQ(box.toado, slide.start);
            EXPECT_EQ(box.slchay, slide.slideSteps);

            // Opening: slideSteps steps plus one to arrive, 10 dimming steps plus one.
            int steps = 0;
            // -1 means not finished yet. Kind 0 never starts a slide, so its end is set to 0 here;
            // otherwise the loop would record step 1 for it.
            int slideInEnd = box.chaybangvao ? -1 : 0;
            int dimEnd = -1;
            while ((box.chaybangvao || box.chaytoi) && steps < 50) {
                world.Frame();
                ++steps;
                slideInEnd = slideInEnd < 0 && !box.chaybangvao ? steps : slideInEnd;
                dimEnd = dimEnd < 0 && !box.chaytoi ? steps : dimEnd;
            }
            EXPECT_EQ(slideInEnd, slide.kind == 0 ? 0 : slide.slideSteps + 1);
            // The longest slide ends at step 9, so the dimming is what ends the opening for all
            // five kinds.
            EXPECT_EQ(dimEnd, 11);
            EXPECT_EQ(box.toado, kRest);
            EXPECT_EQ(box.chaysangtoi, 10);

            // The answer, up to the frame whose input starts the close.
            int frames = 0;
            while (!box.chaysang && frames < 10) {
                if (frames == 0) {
                    if (answer.answer == Answer::Confirm) {
                        world.TapConfirm();
                    } else if (answer.answer == Answer::Cancel) {
                        world.TapCancel();
                    }
                }
                // Tap and back key are given on the first frame only; the later frames just let
                // the press delay run out.
                world.Frame(answer.answer == Answer::BackKey && frames == 0);
                ++frames;
                if (frames == 1 && answer.answer != Answer::BackKey) {
                    EXPECT_EQ(world.layer, 3) << "raised by the press delay";
                }
            }
            EXPECT_EQ(frames, answer.inputFrames);
            // The press delay held the layer one higher; by the time the button has reported, it
            // is back at the board's own 2.
            EXPECT_EQ(world.layer, 2);
            // The answer waits inside the box during the closing, and the caller's string stays
            // untouched until the board hides.
            EXPECT_EQ(box.giatri, answer.expected);

            // Closing: that frame ran the first closing step.
            steps = 1;
            // Kind 0 has nothing to slide, so its slide counts as finished in the first closing
            // step, which fits slideSteps + 1 = 1.
            int slideOutEnd = box.ktchaybang ? 1 : -1;
            int brightEnd = -1;
            while (!(box.ktchaybang && box.ktchaysangtoi) && steps < 50) {
                world.Frame();
                ++steps;
                slideOutEnd = slideOutEnd < 0 && box.ktchaybang ? steps : slideOutEnd;
                brightEnd = brightEnd < 0 && box.ktchaysangtoi ? steps : brightEnd;
            }
            EXPECT_EQ(slideOutEnd, slide.slideSteps + 1);
            EXPECT_EQ(brightEnd, 11);
            EXPECT_EQ(box.toado, slide.kind == 0 ? kRest : slide.start) << "leaves the way it came";
            EXPECT_EQ(world.result, "null") << "nothing reported before the box hides";
            EXPECT_EQ(world.layer, 2);

            // Hiding takes one frame more than the effects: with both finished, this frame hides
            // the board, hands over the answer and gives the layer back.
            world.Frame();
            EXPECT_FALSE(box.TinhTrangHienThi());
            EXPECT_EQ(world.result, answer.expected);
            EXPECT_EQ(world.layer, 1);
            EXPECT_FALSE(box.nut[0].DangHoatDong());
            EXPECT_FALSE(box.nut[1].DangHoatDong());
        }
    }
}

TEST(MBangThongBaoTest, SetUpsThatCannotSlideStillOpenAndClose) {
    struct Case {
        const char* name;
        int kind;
        int speed;
        Point end;
        Point rest;  // where the board rests once open
    };
    const Case cases[] = {
        {"speed 0", 1, 0, kRest, kRest},
        {"negative speed", 3, -50, kRest, kRest},
        {"unknown kind stays where it was loaded", 7, 50, kRest, {165, 50}},
        {"end so far left that the step count is negative", 1, 50, {-400, 180}, {-400, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWorld world;
        world.Load();
        MBangThongBao& box = *world.box;
        box.BatBang("btbthoat", c.end, world.layer, c.kind, c.speed, false);
        EXPECT_EQ(world.FinishOpening(), 11) << "the dimming alone sets the pace";
        EXPECT_EQ(box.toado, c.rest);
        world.Frame(true);
        // The frame with the back key ran closing step 1, so ten more finish the brightening and
        // one hides the board.
        EXPECT_EQ(world.FinishClosing(), 11);
        EXPECT_EQ(world.layer, 1);
        EXPECT_EQ(world.result, "null");
    }
}

TEST(MBangThongBaoTest, SlideFromTheLeftMovesFiftyAStepAndLeavesTheSameWay) {
    BoxWorld world;
    world.Load();
    MBangThongBao& box = *world.box;
    box.BatBang("btbthoat", kRest, world.layer, 1, 50, false);
    std::vector<float> in;
    for (int step = 0; step < 10; ++step) {
        world.Frame();
        in.push_back(box.toado.x);
    }
    // Eight steps of 50 cover the 400 from -300 to 100. The ninth only ends the slide, and the
    // tenth shows that the board then stays put.
    EXPECT_EQ(in, (std::vector<float>{-250, -200, -150, -100, -50, 0, 50, 100, 100, 100}));
    EXPECT_EQ(box.bodanhsachanh[1].x, 120) << "the content moves with the board";
    EXPECT_EQ(box.nut[1].LayToaDo(), (Point{320, 275}));
    EXPECT_EQ(box.tdhtbang, (Point{100, 180}));

    world.Frame();  // dimming ends
    world.Frame(true);
    // The first value is already 50, because the frame that took the back key also moved the
    // board.
    std::vector<float> out = {box.toado.x};
    while (!box.ktchaybang) {
        world.Frame();
        out.push_back(box.toado.x);
    }
    EXPECT_EQ(out, (std::vector<float>{50, 0, -50, -100, -150, -200, -250, -300, -300}));
}

TEST(MBangThongBaoTest, QuickReportDeliversAtTheTapAndNothingOnClosing) {
    struct Case {
        bool quick;
        const char* atReport;
        const char* atHide;
    };
    for (const Case& c : {Case{true, "btbthoat-0", "null"}, Case{false, "null", "btbthoat-0"}}) {
        SCOPED_TRACE(c.quick ? "quick" : "after closing");
        BoxWorld world;
        world.Load();
        world.box->BatBang("btbthoat", kRest, world.layer, 2, 50, c.quick);
        world.FinishOpening();
        world.TapCancel();
        world.Frame();
        world.Frame();
        world.Frame();
        EXPECT_TRUE(world.box->chaysang) << "the cancel button has reported";
        EXPECT_EQ(world.result, c.atReport);
        // Without this reset the quick case would still hold its first answer, and a second report
        // on hiding could not be told from it.
        world.result = "null";  // the controller's activity step clears the slot
        world.FinishClosing();
        EXPECT_EQ(world.result, c.atHide);
        EXPECT_EQ(world.layer, 1);
    }
}

TEST(MBangThongBaoTest, BackKeyDuringAPressDelay) {
    // During the cancel delay the close goes ahead, leaves both buttons idle
    // and the layer where it was; during the confirm delay it is ignored.
    struct Case {
        bool onConfirm;
        const char* expected;
    };
    for (const Case& c : {Case{false, "null"}, Case{true, "btbthoat-1"}}) {
        SCOPED_TRACE(c.onConfirm ? "confirm pressed" : "cancel pressed");
        BoxWorld world;
        world.Load();
        MBangThongBao& box = *world.box;
        box.BatBang("btbthoat", kRest, world.layer, 3, 50, false);
        world.FinishOpening();
        // Both taps return nothing; the conditional only chooses which one runs.
        c.onConfirm ? world.TapConfirm() : world.TapCancel();
        world.Frame();
        EXPECT_EQ(world.layer, 3);
        // This is the second of the delay's three frames, so the pressed button has not reported
        // yet.
        world.Frame(true);
        world.FinishClosing();
        EXPECT_EQ(world.result, c.expected);
        EXPECT_EQ(world.layer, 1);
        EXPECT_FALSE(box.nut[0].DangHoatDong());
        EXPECT_FALSE(box.nut[1].DangHoatDong());

        // The next opening works as the first.
        world.result = "null";
        // Reopening the same box without loading again shows that the interrupted press left no
        // pending button, answer or raised layer behind.
        box.BatBang("btbcddanhgiagame", kRest, world.layer, 0, 50, false);
        world.FinishOpening();
        world.TapConfirm();
        world.FinishClosing();
        EXPECT_EQ(world.result, "btbcddanhgiagame-1");
        EXPECT_EQ(world.layer, 1);
    }
}

TEST(MBangThongBaoTest, WithoutAQuestionOnlyTheCancelButtonIsDrawnAndServed) {
    BoxWorld world;
    world.Load(false);
    MBangThongBao& box = *world.box;
    box.BatBang("thongbao", kRest, world.layer, 0, 50, false);
    world.FinishOpening();
    world.TapConfirm();
    world.Frame();
    EXPECT_EQ(world.layer, 2) << "the confirm button takes no press";
    EXPECT_TRUE(world.fake.sounds.empty());

    // Drops what was recorded earlier, so that the list holds the draws of this one HienThi call.
    world.fake.draws.clear();
    box.HienThi();
    std::vector<std::string> drawn;
    for (const auto& draw : world.fake.draws) {
        drawn.push_back(draw.textureName);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"", "BangThongBao/Nen", "TieuDe", "NoiDung",
                                               "BangThongBao/NBTCancel"}));
}

TEST(MBangThongBaoTest, DrawsDimmingBoardContentAndButtonsInOrder) {
    BoxWorld world;
    world.Load();
    MBangThongBao& box = *world.box;
    box.HienThi();
    EXPECT_TRUE(world.fake.draws.empty()) << "hidden and clear";

    box.BatBang("btbthoat", kRest, world.layer, 0, 50, false);
    world.FinishOpening();
    box.HienThi();
    ASSERT_EQ(world.fake.draws.size(), 6u);
    EXPECT_EQ(world.fake.draws[0].texture, box.diemmau.get());
    EXPECT_EQ(world.fake.draws[0].rect, (Rect{0, 0, 640, 480}));
    EXPECT_EQ(box.diemmau->GetPixel32(0, 0), (Color32{0, 0, 0, 150}));
    EXPECT_EQ(world.fake.draws[1].rect, (Rect{100, 180, 300, 145}));
    EXPECT_EQ(world.fake.draws[2].textureName, "TieuDe");
    // The cancel button is drawn before the confirm button, although it is the second in nut.
    EXPECT_EQ(world.fake.draws[4].textureName, "BangThongBao/NBTCancel");
    EXPECT_EQ(world.fake.draws[5].textureName, "BangThongBao/NBTOK");

    // The pixel is wiped by hand to show that the colour is restored from the box's own state and
    // not read back from the texture.
    box.diemmau->SetPixel32(0, 0, {});
    box.KhoiPhucDiemMau();
    EXPECT_EQ(box.diemmau->GetPixel32(0, 0), (Color32{0, 0, 0, 150}));
}

// Between two slide steps the board and all it carries are drawn part way,
// the dimming over the whole screen as ever; opened, the board is drawn
// where its slide begins, not on its way from where it was loaded.
TEST(MBangThongBaoTest, BetweenTwoSlideStepsTheBoardIsDrawnPartWay) {
    BoxWorld world;
    world.Load();
    MBangThongBao& box = *world.box;
    box.BatBang("btbthoat", kRest, world.layer, 1, 50, false);
    SetStepBlend(0.5f);
    box.HienThi();
    // No step has run yet, so the dimming is not drawn and the board comes first. Its matrix is
    // the identity because opening also sets the previous place to the start.
    ASSERT_EQ(world.fake.draws.size(), 5u) << "the board, its two images and its two buttons";
    EXPECT_EQ(world.fake.draws[0].rect.x, -300);
    EXPECT_TRUE(world.fake.draws[0].matrix.IsIdentity());

    world.Frame();
    world.Frame();
    ASSERT_EQ(box.toado.x, -200) << "from -250 in this step";
    world.fake.draws.clear();
    box.HienThi();
    ASSERT_EQ(world.fake.draws.size(), 6u);
    EXPECT_EQ(world.fake.draws[0].texture, box.diemmau.get());
    EXPECT_TRUE(world.fake.draws[0].matrix.IsIdentity());
    for (std::size_t i = 1; i < world.fake.draws.size(); ++i) {
        const FakeBackend::DrawCall& draw = world.fake.draws[i];
        // At blend 0.5 the board belongs at -225, halfway from -250 to -200. The rectangle keeps
        // the end of the step and the matrix carries the -25.
        EXPECT_EQ(draw.matrix.Apply({draw.rect.x, draw.rect.y}), (Point{draw.rect.x - 25, draw.rect.y}))
            << draw.textureName;
    }
    // The blend is shared by all drawing, so it goes back to 1 before other tests draw.
    SetStepBlend(1);
}

TEST(MBangThongBaoTest, OpeningWhileShowingAndClosingWhileMovingAreIgnored) {
    BoxWorld world;
    world.Load();
    MBangThongBao& box = *world.box;
    box.BatBang("btbthoat", kRest, world.layer, 1, 50, false);
    world.Frame();
    box.TatBang();
    EXPECT_FALSE(box.chaysang);
    // A refused opening must leave everything alone: the code, the layer and the quick flag of the
    // running board all keep their values.
    box.BatBang("other", {0, 0}, world.layer, 2, 50, true);
    EXPECT_EQ(box.LayMaBang(), "btbthoat");
    EXPECT_EQ(world.layer, 2);
    EXPECT_FALSE(box.khnhanh);
}

TEST(MBangThongBaoTest, CarriedScrollWindowsTakeTheLayerAndMoveWithTheBoard) {
    BoxWorld world;
    world.Load();
    MBangThongBao& box = *world.box;
    MKhungCuaSo::ThanhPhan parts;
    for (auto& part : parts) {
        part = world.fake.AddTexture("Khung/ThanhPhan", 10, 10);
    }
    std::vector<MKhungCuaSo> windows;
    windows.emplace_back(1, parts, world.fake.AddTexture("Khung/NoiDung", 50, 200), Rect{0, 0, 50, 40},
                         ScreenRect(640, 480), Scale(640, 480));
    box.NapKhungCuaSo(std::move(windows), {{10, 5}});
    // The window's offset counts from inside the border: 165 + 20 + 10 = 195 and 50 + 20 + 5 = 75.
    EXPECT_EQ(box.khungcuaso[0].toadokhung, (Point{195, 75}));

    box.BatBang("btbthoat", kRest, world.layer, 1, 50, false);
    // The window was built for layer 1; opening moves it and its arrows to layer 2, the one the
    // board has just taken.
    EXPECT_EQ(box.khungcuaso[0].chiso, 2);
    EXPECT_EQ(box.khungcuaso[0].nut[0].chisolop, 2);
    EXPECT_EQ(box.khungcuaso[0].toadokhung, (Point{-270, 205}));
    world.FinishOpening();
    EXPECT_EQ(box.khungcuaso[0].toadokhung, (Point{130, 205}));

    // Its down arrow scrolls while the board rests.
    world.fake.PressPointerAtDesign(175, 240);
    for (int frame = 0; frame < 3; ++frame) {
        world.Frame();
    }
    EXPECT_EQ(box.khungcuaso[0].toadocuon.y, -10);
    EXPECT_EQ(world.layer, 2);

    // The back key during the arrow's delay closes the box with the arrow
    // idle and the layer back where it was.
    world.fake.PressPointerAtDesign(175, 240);
    world.Frame();
    EXPECT_EQ(world.layer, 3);
    world.Frame(true);
    world.FinishClosing();
    EXPECT_EQ(world.result, "null");
    EXPECT_EQ(world.layer, 1);
    EXPECT_FALSE(box.khungcuaso[0].nut[1].DangHoatDong());
    EXPECT_EQ(box.khungcuaso[0].toadocuon.y, -10);

    // Since loading content drops the windows, NapKhungCuaSo has to come after NapNoiDung.
    world.Load();
    EXPECT_TRUE(box.khungcuaso.empty()) << "new content removes the windows";
}

}  // namespace
