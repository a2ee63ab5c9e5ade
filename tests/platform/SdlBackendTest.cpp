#include <gtest/gtest.h>

#include "platform/TempFolder.h"
#include "platform/sdl/SdlBackend.h"

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// A headless backend of `width` × `height`, installed for the test's scope.
class HeadlessBackend {
public:
    HeadlessBackend(int width, int height) {
        previous_ = InstallBackend(&backend);
        SdlBackendOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        options.assetsDir = folder.File("no-assets");
        options.dataDir = folder.File("data");
        options.recordEvents = true;
        std::string error;
        opened = backend.Open(options, error);
    }
    ~HeadlessBackend() {
        backend.Close();
        InstallBackend(previous_);
    }

    // Draws `texture` over the whole screen as one frame and reads it back.
    std::shared_ptr<Texture> DrawFrame(const Texture& texture) {
        backend.BeginFrame();
        backend.BeginDraw();
        ::DrawTexture(
            {0, 0, static_cast<float>(backend.ScreenWidth()), static_cast<float>(backend.ScreenHeight())},
            &texture);
        backend.EndDraw();
        return backend.CaptureFrame();
    }

    TempFolder folder;
    SdlBackend backend;
    bool opened = false;

private:
    PlatformBackend* previous_;
};

// A 2 × 2 texture: red at pixel (0, 0), blue elsewhere.
std::shared_ptr<Texture> MarkedTexture() {
    auto texture = NewTexture(2, 2);
    texture->Fill(kBlue);
    texture->SetPixel(0, 0, {1, 0, 0, 1});
    texture->ApplyPixels();
    return texture;
}

TEST(SdlBackendTest, PixelZeroZeroIsDrawnAtTheBottomLeft) {
    HeadlessBackend headless(8, 4);
    ASSERT_TRUE(headless.opened);
    const auto frame = headless.DrawFrame(*MarkedTexture());
    ASSERT_EQ(frame->width(), 8);
    ASSERT_EQ(frame->height(), 4);
    // The frame, too, keeps row 0 at the bottom: the red quarter is there.
    EXPECT_EQ(frame->GetPixel32(0, 0), kRed);
    EXPECT_EQ(frame->GetPixel32(3, 1), kRed);
    EXPECT_EQ(frame->GetPixel32(4, 0), kBlue);
    EXPECT_EQ(frame->GetPixel32(0, 2), kBlue);
    EXPECT_EQ(frame->GetPixel32(7, 3), kBlue);
}

TEST(SdlBackendTest, TheDrawMatrixTurnsTheQuad) {
    HeadlessBackend headless(16, 8);
    ASSERT_TRUE(headless.opened);
    auto texture = NewTexture(16, 16);
    texture->Fill(kBlue);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            texture->SetPixel32(x, y, kRed);
        }
    }
    texture->ApplyPixels();
    // A quarter turn about the centre: the picture's bottom-left quarter
    // (screen x 0..8, y 4..8) turns to screen x 4..8, y -4..4. The software
    // rasteriser is only exact inside the quad, so the samples keep away
    // from its edges.
    RotateAroundPivot(90, {8, 4});
    const auto frame = headless.DrawFrame(*texture);
    const auto atScreen = [&](int x, int yDown) { return frame->GetPixel32(x, 7 - yDown); };
    EXPECT_EQ(atScreen(5, 1), kRed);
    EXPECT_EQ(atScreen(10, 1), kBlue);
    EXPECT_EQ(atScreen(5, 6), kBlue);
    EXPECT_EQ(atScreen(1, 1), (Color32{0, 0, 0, 255}));  // outside the turned quad
}

TEST(SdlBackendTest, ChangedPixelsAreUploadedOnlyAfterApplyPixels) {
    HeadlessBackend headless(4, 4);
    ASSERT_TRUE(headless.opened);
    auto texture = MarkedTexture();
    headless.DrawFrame(*texture);

    texture->SetPixel(0, 0, {0, 0, 1, 1});
    EXPECT_EQ(headless.DrawFrame(*texture)->GetPixel32(0, 0), kRed);
    texture->ApplyPixels();
    EXPECT_EQ(headless.DrawFrame(*texture)->GetPixel32(0, 0), kBlue);
}

TEST(SdlBackendTest, TheScreenIsInLandscapeOrder) {
    HeadlessBackend headless(480, 640);
    ASSERT_TRUE(headless.opened);
    EXPECT_EQ(ScreenWidth(), 640);
    EXPECT_EQ(ScreenHeight(), 480);
}

TEST(SdlBackendTest, ATextureMayOutliveTheBackendThatDrewIt) {
    auto texture = MarkedTexture();
    {
        HeadlessBackend first(4, 4);
        ASSERT_TRUE(first.opened);
        first.DrawFrame(*texture);
    }
    // A new renderer uploads its own copy; the old one is not touched.
    HeadlessBackend second(4, 4);
    ASSERT_TRUE(second.opened);
    EXPECT_EQ(second.DrawFrame(*texture)->GetPixel32(0, 0), kRed);
}

TEST(SdlBackendTest, AMissingAssetsFolderIsLoggedOnceAndEveryLoadAnswersNull) {
    HeadlessBackend headless(4, 4);
    ASSERT_TRUE(headless.opened);
    EXPECT_EQ(LoadTexture("HinhAnh/CucVang1"), nullptr);
    EXPECT_EQ(LoadSound("AmThanh/AmChon"), nullptr);
    ASSERT_EQ(headless.backend.events().logs.size(), 1u);
    EXPECT_NE(headless.backend.events().logs[0].find("no-assets"), std::string::npos);
}

TEST(SdlBackendTest, ScriptedPressesLastOneFrame) {
    HeadlessBackend headless(640, 480);
    ASSERT_TRUE(headless.opened);
    headless.backend.InjectPointerPress({10, 20});
    headless.backend.InjectBackPress();
    headless.backend.BeginFrame();
    EXPECT_TRUE(PointerPressed());
    EXPECT_TRUE(BackKeyPressed());
    EXPECT_EQ(PointerPosition(), (Point{10, 20}));
    EXPECT_FLOAT_EQ(DeltaTime(), 1.0f / 60);
    headless.backend.BeginFrame();
    EXPECT_FALSE(PointerPressed());
    EXPECT_FALSE(BackKeyPressed());
}

TEST(SdlBackendTest, TheStoreLivesInTheDataFolder) {
    HeadlessBackend headless(4, 4);
    ASSERT_TRUE(headless.opened);
    PrefSetString("luucaidat.bmt", "english|0.5");
    PrefFlush();
    EXPECT_NE(headless.folder.Read("data/store.json").find("english|0.5"), std::string::npos);
    EXPECT_EQ(PrefGetString("luucaidat.bmt"), "english|0.5");
}

}  // namespace
