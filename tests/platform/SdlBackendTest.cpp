#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/TempFolder.h"
#include "platform/sdl/SdlBackend.h"

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

enum class Mode { Headless, Windowed };

constexpr std::pair<const char*, const char*> kWindowedDrivers[] = {
    {"SDL_VIDEODRIVER", "offscreen"},
    {"SDL_RENDER_DRIVER", "software"},
    {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
    {"SDL_AUDIODRIVER", "dummy"},
};

// An opened backend of `width` × `height`, installed for the test's scope,
// with an empty assets folder or (by default) a missing one. Windowed, it
// runs on SDL's offscreen video driver, software renderer and dummy audio
// driver, so that the window's paths run without a display or a sound card
// (and without the GL drivers, whose own leaks would fail the sanitizer build).
class OpenedBackend {
public:
    OpenedBackend(int width, int height, Mode mode = Mode::Headless, bool withAssetsFolder = false,
                  bool stretch = false)
        : windowed_(mode == Mode::Windowed) {
        if (windowed_) {
            for (const auto& [name, value] : kWindowedDrivers) {
                setenv(name, value, 1);
            }
        }
        previous_ = InstallBackend(&backend);
        if (withAssetsFolder) {
            std::filesystem::create_directory(folder.File("assets"));
        }
        SdlBackendOptions options;
        options.headless = !windowed_;
        options.width = width;
        options.height = height;
        options.assetsDir = folder.File(withAssetsFolder ? "assets" : "no-assets");
        options.dataDir = folder.File("data");
        options.recordEvents = true;
        options.stretch = stretch;
        opened = backend.Open(options, error);
    }
    ~OpenedBackend() {
        backend.Close();
        InstallBackend(previous_);
        if (windowed_) {
            for (const auto& [name, value] : kWindowedDrivers) {
                unsetenv(name);
            }
        }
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

    // Queues `event` for the window and reads it in a new frame.
    void FrameWith(SDL_Event event) {
        event.window.windowID = SDL_GetWindowID(backend.window());
        SDL_PushEvent(&event);
        backend.BeginFrame();
    }

    TempFolder folder;
    SdlBackend backend;
    bool opened = false;
    std::string error;

private:
    bool windowed_;
    PlatformBackend* previous_;
};

SDL_Event KeyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

// A WAV file of `samples` silent 16-bit mono samples at 22050 per second.
void WriteWav(const std::string& file, std::uint32_t samples) {
    std::string bytes;
    const auto word = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    const std::uint32_t dataBytes = samples * 2;
    bytes += "RIFF";
    word(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // mono
    word(22050, 4);
    word(44100, 4);
    word(2, 2);
    word(16, 2);
    bytes += "data";
    word(dataBytes, 4);
    bytes.append(dataBytes, '\0');
    std::ofstream(file, std::ios::binary) << bytes;
}

// A 2 × 2 texture: red at pixel (0, 0), blue elsewhere.
std::shared_ptr<Texture> MarkedTexture() {
    auto texture = NewTexture(2, 2);
    texture->Fill(kBlue);
    texture->SetPixel(0, 0, {1, 0, 0, 1});
    texture->ApplyPixels();
    return texture;
}

// An 8 x 4 texture whose bottom-left 4 x 2 quarter is red, the rest blue.
std::shared_ptr<Texture> MarkedQuarters() {
    auto texture = NewTexture(8, 4);
    texture->Fill(kBlue);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel32(x, y, kRed);
        }
    }
    texture->ApplyPixels();
    return texture;
}

TEST(SdlBackendTest, PixelZeroZeroIsDrawnAtTheBottomLeft) {
    OpenedBackend headless(8, 4);
    ASSERT_TRUE(headless.opened);
    const auto frame = headless.DrawFrame(*MarkedQuarters());
    ASSERT_EQ(frame->width(), 8);
    ASSERT_EQ(frame->height(), 4);
    // The frame, too, keeps row 0 at the bottom: the red quarter is there.
    EXPECT_EQ(frame->GetPixel32(0, 0), kRed);
    EXPECT_EQ(frame->GetPixel32(3, 1), kRed);
    EXPECT_EQ(frame->GetPixel32(4, 0), kBlue);
    EXPECT_EQ(frame->GetPixel32(0, 2), kBlue);
    EXPECT_EQ(frame->GetPixel32(7, 3), kBlue);
}

TEST(SdlBackendTest, APictureDrawnAtItsOwnSizeStaysExactAndAScaledOneIsFilteredLinearly) {
    OpenedBackend headless(8, 4);
    ASSERT_TRUE(headless.opened);
    // 1:1, the border between red and blue stays hard.
    auto exact = headless.DrawFrame(*MarkedQuarters());
    EXPECT_EQ(exact->GetPixel32(3, 1), kRed);
    EXPECT_EQ(exact->GetPixel32(4, 1), kBlue);
    // The 2 x 2 picture stretched over 8 x 4: the pixels along the border mix
    // both colours.
    auto scaled = headless.DrawFrame(*MarkedTexture());
    const Color32 border = scaled->GetPixel32(3, 0);
    EXPECT_GT(border.r, 0);
    EXPECT_GT(border.b, 0);
    EXPECT_EQ(scaled->GetPixel32(0, 0), kRed);
    EXPECT_EQ(scaled->GetPixel32(7, 3), kBlue);
}

TEST(SdlBackendTest, TheDrawMatrixTurnsTheQuad) {
    OpenedBackend headless(16, 8);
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
    OpenedBackend headless(4, 4);
    ASSERT_TRUE(headless.opened);
    auto texture = MarkedTexture();
    headless.DrawFrame(*texture);

    texture->SetPixel(0, 0, {0, 0, 1, 1});
    EXPECT_EQ(headless.DrawFrame(*texture)->GetPixel32(0, 0), kRed);
    texture->ApplyPixels();
    EXPECT_EQ(headless.DrawFrame(*texture)->GetPixel32(0, 0), kBlue);
}

TEST(SdlBackendTest, TheScreenIsInLandscapeOrder) {
    OpenedBackend headless(480, 640);
    ASSERT_TRUE(headless.opened);
    EXPECT_EQ(ScreenWidth(), 640);
    EXPECT_EQ(ScreenHeight(), 480);
}

TEST(SdlBackendTest, ATextureMayOutliveTheBackendThatDrewIt) {
    auto texture = MarkedTexture();
    {
        OpenedBackend first(4, 4);
        ASSERT_TRUE(first.opened);
        first.DrawFrame(*texture);
    }
    // A new renderer uploads its own copy; the old one is not touched.
    OpenedBackend second(4, 4);
    ASSERT_TRUE(second.opened);
    EXPECT_EQ(second.DrawFrame(*texture)->GetPixel32(0, 0), kRed);
}

TEST(SdlBackendTest, AMissingAssetsFolderIsLoggedOnceAndEveryLoadAnswersNull) {
    OpenedBackend headless(4, 4);
    ASSERT_TRUE(headless.opened);
    EXPECT_EQ(LoadTexture("HinhAnh/CucVang1"), nullptr);
    EXPECT_EQ(LoadSound("AmThanh/AmChon"), nullptr);
    ASSERT_EQ(headless.backend.events().logs.size(), 1u);
    EXPECT_NE(headless.backend.events().logs[0].find("no-assets"), std::string::npos);
}

TEST(SdlBackendTest, ScriptedPressesLastOneFrame) {
    OpenedBackend headless(640, 480);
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
    OpenedBackend headless(4, 4);
    ASSERT_TRUE(headless.opened);
    PrefSetString("luucaidat.bmt", "english|0.5");
    PrefFlush();
    EXPECT_NE(headless.folder.Read("data/store.json").find("english|0.5"), std::string::npos);
    EXPECT_EQ(PrefGetString("luucaidat.bmt"), "english|0.5");
}

TEST(SdlBackendTest, AResizedWindowKeepsTheScreenSizeAndMapsThePointerBack) {
    OpenedBackend windowed(640, 480, Mode::Windowed);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    SDL_SetWindowSize(windowed.backend.window(), 1280, 960);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 320;
    click.button.y = 240;
    windowed.FrameWith(click);
    EXPECT_TRUE(PointerPressed());
    EXPECT_EQ(PointerPosition(), (Point{160, 360}));  // origin at the bottom-left of the 640 × 480 screen

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 0.25f;
    touch.tfinger.y = 0.75f;
    windowed.FrameWith(touch);
    EXPECT_TRUE(PointerPressed());
    EXPECT_EQ(PointerPosition(), (Point{160, 120}));

    // The frame keeps the size the screen started with.
    EXPECT_EQ(ScreenWidth(), 640);
    EXPECT_EQ(ScreenHeight(), 480);
    const auto frame = windowed.DrawFrame(*MarkedTexture());
    EXPECT_EQ(frame->width(), 640);
    EXPECT_EQ(frame->height(), 480);
    EXPECT_EQ(frame->GetPixel32(0, 0), kRed);
}

TEST(SdlBackendTest, AWideWindowShowsTheLargestFourByThreeScreenBetweenBarsUnlessStretched) {
    struct Case {
        const char* label;
        bool stretch;
        int screenWidth;
        float clickX;  // window x of a click at window y 360
        Point pointer;
    };
    const Case cases[] = {
        {"kept, the centre", false, 960, 640, {480, 360}},
        {"kept, the right edge of the screen", false, 960, 1120, {960, 360}},
        {"kept, on the left bar", false, 960, 40, {0, 360}},
        {"stretched, the centre", true, 1280, 640, {640, 360}},
        {"stretched, near the left edge", true, 1280, 40, {40, 360}},
    };
    for (const Case& c : cases) {
        OpenedBackend windowed(1280, 720, Mode::Windowed, false, c.stretch);
        ASSERT_TRUE(windowed.opened) << windowed.error;
        EXPECT_EQ(ScreenWidth(), c.screenWidth) << c.label;
        EXPECT_EQ(ScreenHeight(), 720) << c.label;
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = static_cast<int>(c.clickX);
        click.button.y = 360;
        windowed.FrameWith(click);
        EXPECT_EQ(PointerPosition(), c.pointer) << c.label;
        EXPECT_EQ(windowed.DrawFrame(*MarkedTexture())->width(), c.screenWidth) << c.label;
    }
}

TEST(SdlBackendTest, TheDefaultWindowIsTheLargestFittingMultipleOfTheDesignSize) {
    struct Case {
        int usableWidth;
        int usableHeight;
        int width;
        int height;
    };
    const Case cases[] = {
        {1920, 1040, 1280, 960},  // a 1080p desktop with a panel
        {2560, 1400, 1280, 960},  // the height decides
        {3840, 2100, 2560, 1920}, {1366, 728, 640, 480},
        {600, 400, 533, 400},  // no multiple fits: the largest 4:3 size
    };
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        SdlBackend::DefaultWindowSize(c.usableWidth, c.usableHeight, width, height);
        EXPECT_EQ(width, c.width) << c.usableWidth << " x " << c.usableHeight;
        EXPECT_EQ(height, c.height) << c.usableWidth << " x " << c.usableHeight;
    }
}

TEST(SdlBackendTest, TheScreenSizeIsTakenOnceMoreWhenTheGameScreenStartsAndThenStays) {
    OpenedBackend windowed(640, 480, Mode::Windowed);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    SDL_SetWindowSize(windowed.backend.window(), 600, 800);
    windowed.backend.FixScreenSize();
    EXPECT_EQ(ScreenWidth(), 800);  // landscape order
    EXPECT_EQ(ScreenHeight(), 600);
    EXPECT_EQ(windowed.DrawFrame(*MarkedTexture())->width(), 800);

    SDL_SetWindowSize(windowed.backend.window(), 1000, 700);
    windowed.backend.FixScreenSize();
    EXPECT_EQ(ScreenWidth(), 800);
    EXPECT_EQ(ScreenHeight(), 600);
}

TEST(SdlBackendTest, BackKeysAndTheFullscreenToggle) {
    OpenedBackend windowed(640, 480, Mode::Windowed);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    const struct {
        const char* label;
        SDL_Event key;
        bool back;
        bool toggles;
    } cases[] = {
        {"Escape", KeyDown(SDLK_ESCAPE), true, false},
        {"Backspace", KeyDown(SDLK_BACKSPACE), true, false},
        {"Android back", KeyDown(SDLK_AC_BACK), true, false},
        {"a held key repeating", KeyDown(SDLK_ESCAPE, KMOD_NONE, 1), false, false},
        {"another key", KeyDown(SDLK_SPACE), false, false},
        {"F11", KeyDown(SDLK_F11), false, true},
        {"Alt+Enter", KeyDown(SDLK_RETURN, KMOD_LALT), false, true},
        {"Enter alone", KeyDown(SDLK_RETURN), false, false},
    };
    for (const auto& c : cases) {
        const Uint32 before = SDL_GetWindowFlags(windowed.backend.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        windowed.FrameWith(c.key);
        const Uint32 after = SDL_GetWindowFlags(windowed.backend.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        EXPECT_EQ(BackKeyPressed(), c.back) << c.label;
        EXPECT_EQ(before != after, c.toggles) << c.label;
    }
    windowed.backend.BeginFrame();
    EXPECT_FALSE(BackKeyPressed());
    EXPECT_EQ(ScreenWidth(), 640);
}

TEST(SdlBackendTest, AMinimisedOrUnfocusedWindowPausesAndScriptedPressesWait) {
    OpenedBackend windowed(640, 480, Mode::Windowed);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    const SDL_WindowEventID pausing[] = {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST};
    const SDL_WindowEventID resuming[] = {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED};
    for (int i = 0; i < 2; ++i) {
        windowed.FrameWith(WindowEvent(pausing[i]));
        EXPECT_TRUE(windowed.backend.paused()) << i;
        windowed.backend.InjectPointerPress({5, 6});
        windowed.backend.BeginFrame();
        EXPECT_FALSE(PointerPressed()) << i;
        windowed.FrameWith(WindowEvent(resuming[i]));
        EXPECT_FALSE(windowed.backend.paused()) << i;
        EXPECT_TRUE(PointerPressed()) << i;
        EXPECT_EQ(PointerPosition(), (Point{5, 6})) << i;
    }
}

TEST(SdlBackendTest, SoundsAreRecordedAndOverlapOnTheMixer) {
    for (const Mode mode : {Mode::Headless, Mode::Windowed}) {
        OpenedBackend opened(64, 48, mode, true);
        ASSERT_TRUE(opened.opened) << opened.error;
        std::filesystem::create_directories(opened.folder.File("assets/AmThanh"));
        WriteWav(opened.folder.File("assets/AmThanh/AmChon.wav"), 22050);
        const auto clip = LoadSound("AmThanh/AmChon");
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->lengthSeconds, 1.0f, 0.01f);
        EXPECT_EQ(LoadSound("AmThanh/Missing"), nullptr);
        constexpr int kOverlapping = 16;
        for (int i = 0; i < kOverlapping; ++i) {
            PlaySound(clip, i == 0 ? 0.5f : 1.0f);
        }
        // Windowed, the mixer plays them all at once; headless plays into
        // nothing (and the mixer is never opened).
        if (mode == Mode::Windowed) {
            EXPECT_EQ(Mix_Playing(-1), kOverlapping);
        }
        ASSERT_EQ(opened.backend.events().sounds.size(), static_cast<std::size_t>(kOverlapping));
        EXPECT_EQ(opened.backend.events().sounds[0].clip, "AmThanh/AmChon");
        EXPECT_EQ(opened.backend.events().sounds[0].volume, 0.5f);
    }
}

}  // namespace
