#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/AssetFiles.h"
#include "platform/TempFolder.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlBackend.h"

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

enum class Mode { Headless, Windowed };

// SDL reads these variables when its subsystems and renderer start, so they have to be in the
// environment before the backend opens.
constexpr std::pair<const char*, const char*> kWindowedDrivers[] = {
    {"SDL_VIDEODRIVER", "offscreen"},
    {"SDL_RENDER_DRIVER", "software"},
    {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
    {"SDL_AUDIODRIVER", "dummy"},
};

// An opened backend of `width` × `height`, installed for the test's scope,
// with an empty assets folder or (by default) a missing one; by default its
// screen is the whole output (the tests of drawing draw on odd shapes). Windowed, it
// runs on SDL's offscreen video driver, software renderer and dummy audio
// driver, so that the window's paths run without a display or a sound card
// (and without the GL drivers, whose own leaks would fail the sanitizer build).
class OpenedBackend {
public:
    OpenedBackend(int width, int height, Mode mode = Mode::Headless, bool withAssetsFolder = false,
                  ScreenShape shape = ScreenShape::Stretch)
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
        options.headless = !windowed_;
        options.width = width;
        options.height = height;
        options.assetsDir = folder.File(withAssetsFolder ? "assets" : "no-assets");
        options.dataDir = folder.File("data");
        options.recordEvents = true;
        options.stretch = shape == ScreenShape::Stretch;
        options.bars = shape == ScreenShape::Bars;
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
        return DrawFrame(texture, {0, 0, static_cast<float>(backend.ScreenWidth()),
                                   static_cast<float>(backend.ScreenHeight())});
    }
    std::shared_ptr<Texture> DrawFrame(const Texture& texture, const Rect& at) {
        backend.BeginFrame();
        backend.BeginDraw();
        ::DrawTexture(at, &texture);
        backend.EndDraw();
        return backend.CaptureFrame();
    }

    // Queues `event` for the window and reads it in a new frame.
    void FrameWith(SDL_Event event) {
        // Window, key and mouse button events keep the window id at the same place in the
        // SDL_Event union, so writing it through event.window serves all of them.
        event.window.windowID = SDL_GetWindowID(backend.window());
        SDL_PushEvent(&event);
        backend.BeginFrame();
    }

    // Opens the backend again, with `options` as they are now.
    bool Reopen() {
        // What the backend has recorded survives the close: logs from before a Reopen are still in
        // events() after it.
        backend.Close();
        opened = backend.Open(options, error);
        return opened;
    }

    // Declared ahead of the backend, and so destroyed after it: the folder outlasts the backend
    // that reads and writes in it.
    TempFolder folder;
    SdlBackendOptions options;
    SdlBackend backend;
    bool opened = false;
    std::string error;

private:
    bool windowed_;
    // The backend that was installed before this one. Scopes may nest, since they end in reverse
    // order and each puts back what it found.
    PlatformBackend* previous_;
};

// The event is zero-initialised, so fields not set here hold 0. A nonzero repeat marks a key that
// is being held down rather than newly pressed.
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
    std::ofstream(file, std::ios::binary) << WavBytes({.dataBytes = samples * 2});
}

// A 2 × 2 texture: red at pixel (0, 0), blue elsewhere.
std::shared_ptr<Texture> MarkedTexture() {
    auto texture = NewTexture(2, 2);
    texture->Fill(kBlue);
    // SetPixel takes channels from 0 to 1, unlike Fill and SetPixel32, which take bytes from 0 to
    // 255.
    texture->SetPixel(0, 0, {1, 0, 0, 1});
    // Without this call the pixel changes would stay out of what is drawn.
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
    // These samples sit right at the border: x = 3 and y = 1 are the last red column and row, x =
    // 4 and y = 2 the first blue ones.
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
    // Each texture pixel covers 4 screen pixels across, with centres at x = 2 and x = 6. The
    // sample at x = 3 has its centre at 3.5, so ideal linear filtering gives about 62% red and 38%
    // blue.
    const Color32 border = scaled->GetPixel32(3, 0);
    EXPECT_GT(border.r, 0);
    EXPECT_GT(border.b, 0);
    EXPECT_EQ(scaled->GetPixel32(0, 0), kRed);
    EXPECT_EQ(scaled->GetPixel32(7, 3), kBlue);
}

TEST(SdlBackendTest, TransparentPicturesBlendUprightAndOpaqueOnesReplace) {
    OpenedBackend headless(8, 4);
    ASSERT_TRUE(headless.opened);
    // Half-transparent white in the bottom-left pixel, clear elsewhere.
    auto veil = NewTexture(2, 2);
    veil->SetPixel32(0, 0, {255, 255, 255, 128});
    veil->ApplyPixels();
    const Rect screen{0, 0, 8, 4};
    // Drawn scaled three times over after a draw at another size: the first
    // draw directly (the size changed), the later ones from the copy
    // filtered to the screen's size, with the same pixels.
    headless.backend.BeginFrame();
    headless.backend.BeginDraw();
    ::DrawTexture({0, 0, 6, 3}, veil.get());
    headless.backend.EndDraw();
    std::shared_ptr<Texture> frames[3];
    for (auto& frame : frames) {
        headless.backend.BeginFrame();
        headless.backend.BeginDraw();
        ::DrawTexture(screen, MarkedQuarters().get());
        ::DrawTexture(screen, veil.get());
        headless.backend.EndDraw();
        frame = headless.backend.CaptureFrame();
    }
    const Color32 corner = frames[0]->GetPixel32(0, 0);
    EXPECT_GT(corner.g, 64) << "the veil whitens the red below it";
    EXPECT_GT(corner.r, corner.g);
    EXPECT_EQ(frames[0]->GetPixel32(7, 3), kBlue) << "clear pixels leave what is below";
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(frames[2]->GetPixel32(x, y), frames[0]->GetPixel32(x, y)) << x << ", " << y;
        }
    }
    // An opaque picture replaces what is below it.
    headless.backend.BeginFrame();
    headless.backend.BeginDraw();
    ::DrawTexture(screen, veil.get());
    ::DrawTexture(screen, MarkedQuarters().get());
    headless.backend.EndDraw();
    EXPECT_EQ(headless.backend.CaptureFrame()->GetPixel32(0, 0), kRed);
}

// A `width` wide picture of `band` fully opaque rows between `top` rows
// above and `bottom` rows below whose alpha runs from 0 to 254 (the rows
// next to the band partly see-through), all in varied colours.
std::shared_ptr<Texture> BandedPicture(int width, int top, int band, int bottom) {
    auto picture = NewTexture(width, top + band + bottom);
    for (int y = 0; y < picture->height(); ++y) {
        const bool opaque = y >= bottom && y < bottom + band;
        for (int x = 0; x < width; ++x) {
            const auto alpha = static_cast<std::uint8_t>(opaque ? 255 : (x * 7 + y * 31) % 255);
            picture->SetPixel32(
                x, y, {static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 9), 200, alpha});
        }
    }
    picture->ApplyPixels();
    return picture;
}

// An opaque picture of `width` x `height` in stripes of two colours.
std::shared_ptr<Texture> StripedBackground(int width, int height) {
    auto background = NewTexture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            background->SetPixel32(x, y, (x + y) / 3 % 2 == 0 ? kRed : Color32{40, 220, 90, 255});
        }
    }
    background->ApplyPixels();
    return background;
}

// Draws `background` over the whole screen and `picture` into `at` (turned
// about the screen's centre by `turn` degrees) three frames running, so that
// filtered copies are made, and reads the last frame back.
std::shared_ptr<Texture> DrawOver(SdlBackend& backend, const Texture& background, const Texture& picture,
                                  const Rect& at, float turn = 0) {
    const Rect screen{0, 0, static_cast<float>(backend.ScreenWidth()),
                      static_cast<float>(backend.ScreenHeight())};
    for (int frame = 0; frame < 3; ++frame) {
        backend.BeginFrame();
        backend.BeginDraw();
        SetDrawMatrix(DrawMatrix{});
        ::DrawTexture(screen, &background);
        RotateAroundPivot(turn, {screen.width / 2, screen.height / 2});
        ::DrawTexture(at, &picture);
        SetDrawMatrix(DrawMatrix{});
        backend.EndDraw();
    }
    return backend.CaptureFrame();
}

// The number of pixels in which two frames of one size differ.
int DifferentPixels(const Texture& one, const Texture& other) {
    int different = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            different += one.GetPixel32(x, y) != other.GetPixel32(x, y) ? 1 : 0;
        }
    }
    return different;
}

// A loaded picture drawn from a headless backend of 160 x 96 with the
// assets folder holding `picture`, beside its composed twin, which is
// always drawn whole and blended.
struct LoadedAndTwin {
    explicit LoadedAndTwin(std::shared_ptr<Texture> picture) : twin(std::move(picture)) {
        std::filesystem::create_directories(opened.folder.File("assets/HinhAnh"));
        if (!SavePngFile(*twin, opened.folder.File("assets/HinhAnh/Banded.png"))) {
            return;
        }
        opened.options.assetsDir = opened.folder.File("assets");
        if (opened.Reopen()) {
            loaded = LoadTexture("HinhAnh/Banded");
        }
    }
    OpenedBackend opened{160, 96};
    std::shared_ptr<Texture> twin;
    std::shared_ptr<Texture> loaded;
    std::shared_ptr<Texture> background = StripedBackground(160, 96);
};

TEST(SdlBackendTest, AnOpaqueBandIsCopiedUnblendedWhereItPaysWithTheSamePixelsAsTheWholePicture) {
    struct Case {
        const char* name;
        int width, top, band, bottom;
        Rect at;
        bool split;
    };
    const Case cases[] = {
        {"1:1, the rows around the band copied out", 128, 8, 48, 8, {16, 12, 128, 64}, true},
        {"1:1, the band copied out", 256, 22, 20, 22, {-40, 8, 256, 64}, true},
        {"1:1, partly off the screen", 128, 8, 48, 8, {60, -20, 128, 64}, true},
        {"scaled up, from its filtered copy", 128, 8, 48, 8, {0, 0, 160, 96}, true},
        {"scaled down, from its filtered copy", 128, 8, 48, 8, {9, 5, 141, 83}, true},
        {"a band under a quarter of the rows", 512, 25, 15, 24, {-100, 8, 512, 64}, false},
        {"a band of too few pixels", 32, 2, 60, 2, {20, 10, 32, 64}, false},
        {"opaque all over: unblended whole", 128, 0, 64, 0, {16, 12, 128, 64}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedAndTwin pictures(BandedPicture(c.width, c.top, c.band, c.bottom));
        ASSERT_NE(pictures.loaded, nullptr) << pictures.opened.error;
        SdlBackend& backend = pictures.opened.backend;
        const auto whole = DrawOver(backend, *pictures.background, *pictures.twin, c.at);
        const auto split = DrawOver(backend, *pictures.background, *pictures.loaded, c.at);
        EXPECT_EQ(SdlBackend::DrawnInBands(*pictures.loaded), c.split);
        EXPECT_FALSE(SdlBackend::DrawnInBands(*pictures.twin));
        EXPECT_EQ(DifferentPixels(*whole, *split), 0);
    }
}

TEST(SdlBackendTest, ASplitPictureDrawnTurnedAndThen1To1AgainKeepsThePixelsOfTheWholePicture) {
    // A picture copied unblended but for the rows around its band is blended
    // whole from its first turned draw on; one whose band alone was copied
    // out stays blended itself and split.
    struct Case {
        const char* name;
        int width, top, band, bottom;
        bool splitAfterTurn;
    };
    const Case cases[] = {
        {"the rows around the band copied out", 128, 8, 48, 8, false},
        {"the band copied out", 256, 22, 20, 22, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedAndTwin pictures(BandedPicture(c.width, c.top, c.band, c.bottom));
        ASSERT_NE(pictures.loaded, nullptr) << pictures.opened.error;
        SdlBackend& backend = pictures.opened.backend;
        const Rect at{16, 12, static_cast<float>(c.width), 64};
        DrawOver(backend, *pictures.background, *pictures.loaded, at);
        ASSERT_TRUE(SdlBackend::DrawnInBands(*pictures.loaded));
        for (const float turn : {30.0f, 0.0f}) {
            SCOPED_TRACE(turn);
            const auto whole = DrawOver(backend, *pictures.background, *pictures.twin, at, turn);
            const auto drawn = DrawOver(backend, *pictures.background, *pictures.loaded, at, turn);
            EXPECT_EQ(DifferentPixels(*whole, *drawn), 0);
            EXPECT_EQ(SdlBackend::DrawnInBands(*pictures.loaded), c.splitAfterTurn);
        }
    }
}

TEST(SdlBackendTest, APictureAsWideAsTheFieldDecodedAheadIsFilteredToItsDrawnSizeAsItIsUploaded) {
    // 640 x 240 design units on a screen of 160 x 96: drawn at 160 x 48.
    LoadedAndTwin pictures(BandedPicture(kDesignWidth, 20, 200, 20));
    ASSERT_NE(pictures.loaded, nullptr) << pictures.opened.error;
    SdlBackend& backend = pictures.opened.backend;
    backend.StartDecodingAhead({});
    backend.pictures().DecodeAhead(*pictures.loaded);
    backend.pictures().WaitForDecodes();
    backend.BeginFrame();
    backend.BeginDraw();
    backend.EndDraw();
    EXPECT_TRUE(SdlBackend::FilteredTo(*pictures.loaded, 160, 48));
    EXPECT_TRUE(SdlBackend::DrawnInBands(*pictures.loaded));
    const Rect at{0, 20, 160, 48};
    const auto whole = DrawOver(backend, *pictures.background, *pictures.twin, at);
    const auto drawn = DrawOver(backend, *pictures.background, *pictures.loaded, at);
    EXPECT_EQ(DifferentPixels(*whole, *drawn), 0);
}

TEST(SdlBackendTest, AOneColourPictureChangedFromFrameToFrameKeepsThePixelsOfAFreshOne) {
    // The page fade: a 1 x 1 colour stretched over the screen, its alpha
    // changed between frames, through opaque and back.
    OpenedBackend headless(160, 96);
    ASSERT_TRUE(headless.opened);
    const auto background = StripedBackground(160, 96);
    const Rect screen{0, 0, 160, 96};
    const auto overlay = NewTexture(1, 1);
    for (const std::uint8_t alpha : {68, 136, 255, 17, 0}) {
        SCOPED_TRACE(static_cast<int>(alpha));
        const Color32 colour{10, 60, 200, alpha};
        overlay->SetPixel32(0, 0, colour);
        overlay->ApplyPixels();
        const auto fresh = NewTexture(1, 1);
        fresh->SetPixel32(0, 0, colour);
        fresh->ApplyPixels();
        const auto changed = DrawOver(headless.backend, *background, *overlay, screen);
        const auto made = DrawOver(headless.backend, *background, *fresh, screen);
        EXPECT_EQ(DifferentPixels(*changed, *made), 0);
    }
}

TEST(SdlBackendTest, ALoadedPictureIsSharedWhileHeldAndFreedWhenLetGo) {
    OpenedBackend headless(8, 4);
    ASSERT_TRUE(headless.opened);
    std::filesystem::create_directories(headless.folder.File("assets/HinhAnh"));
    ASSERT_TRUE(SavePngFile(*MarkedQuarters(), headless.folder.File("assets/HinhAnh/Quarters.png")));
    headless.options.assetsDir = headless.folder.File("assets");
    ASSERT_TRUE(headless.Reopen()) << headless.error;

    std::shared_ptr<Texture> held = LoadTexture("HinhAnh/Quarters");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(LoadTexture("HinhAnh/Quarters"), held);
    std::weak_ptr<Texture> watched = held;
    held.reset();
    EXPECT_TRUE(watched.expired()) << "the cache does not keep a picture the game let go of";
    const std::shared_ptr<Texture> again = LoadTexture("HinhAnh/Quarters");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPixel32(0, 0), kRed);
}

TEST(SdlBackendTest, APictureReadAheadIsLoadedAndDrawnFromTheBytesReadWithoutItsFile) {
    OpenedBackend headless(8, 4, Mode::Headless, true);
    std::filesystem::create_directories(headless.folder.File("assets/HinhAnh"));
    ASSERT_TRUE(SavePngFile(*MarkedQuarters(), headless.folder.File("assets/HinhAnh/Quarters.png")));
    ASSERT_TRUE(SavePngFile(*MarkedQuarters(), headless.folder.File("assets/HinhAnh/Other.png")));
    headless.options.picturesReadAhead = {"HinhAnh/Quarters"};
    ASSERT_TRUE(headless.Reopen()) << headless.error;
    headless.backend.WaitForFilesReadAhead();
    std::filesystem::remove(headless.folder.File("assets/HinhAnh/Quarters.png"));
    std::filesystem::remove(headless.folder.File("assets/HinhAnh/Other.png"));

    const std::shared_ptr<Texture> read = LoadTexture("HinhAnh/Quarters");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width(), 8);
    const std::shared_ptr<Texture> frame = headless.DrawFrame(*read);
    EXPECT_EQ(frame->GetPixel32(0, 0), kRed);
    EXPECT_EQ(frame->GetPixel32(7, 3), kBlue);
    EXPECT_EQ(LoadTexture("HinhAnh/Other"), nullptr) << "a picture not read ahead is read from its file";
}

TEST(SdlBackendTest, UntilTheGameScreensFirstFrameOnlyTheFirstPicturesDecodedAheadAreUploaded) {
    OpenedBackend headless(8, 4, Mode::Headless, true);
    std::filesystem::create_directories(headless.folder.File("assets/HinhAnh"));
    for (const char* name : {"First", "Later"}) {
        ASSERT_TRUE(SavePngFile(*MarkedQuarters(),
                                headless.folder.File(std::string("assets/HinhAnh/") + name + ".png")));
    }
    headless.options.picturesFirst = {"HinhAnh/First"};
    ASSERT_TRUE(headless.Reopen()) << headless.error;
    SdlBackend& backend = headless.backend;
    backend.StartDecodingAhead({"HinhAnh/Later"});
    const std::shared_ptr<Texture> first = LoadTexture("HinhAnh/First");
    const std::shared_ptr<Texture> later = LoadTexture("HinhAnh/Later");
    backend.pictures().WaitForDecodes();
    const auto frame = [&backend] {
        backend.BeginFrame();
        backend.BeginDraw();
        backend.EndDraw();
    };
    frame();
    frame();
    EXPECT_NE(first->rendererTexture, nullptr);
    EXPECT_EQ(later->rendererTexture, nullptr) << "uploaded before the game screen";
    backend.GameScreenStarts();
    frame();  // the game screen's first
    EXPECT_EQ(later->rendererTexture, nullptr) << "uploaded before the game screen's first frame";
    frame();
    EXPECT_NE(later->rendererTexture, nullptr);
    EXPECT_FALSE(later->HasPixels());
    EXPECT_EQ(headless.DrawFrame(*later)->GetPixel32(0, 0), kRed);
}

TEST(SdlBackendTest, AFrameAfterFramesThatDrewNothingIsBlackWhereItDrawsNothing) {
    const Rect corner{0, 0, 4, 2};
    std::shared_ptr<Texture> expected;
    {
        OpenedBackend fresh(8, 4);
        expected = fresh.DrawFrame(*MarkedQuarters(), corner);  // a first frame
    }
    OpenedBackend headless(8, 4);
    ASSERT_TRUE(headless.opened);
    SdlBackend& backend = headless.backend;
    const std::shared_ptr<Texture> quarters = MarkedQuarters();
    const auto empty = [&backend] {
        backend.BeginFrame();
        backend.BeginDraw();
        backend.EndDraw();
        return backend.CaptureFrame();
    };
    constexpr Color32 kBlack{0, 0, 0, 255};
    headless.DrawFrame(*quarters);
    EXPECT_EQ(empty()->GetPixel32(7, 3), kBlack) << "the last drawing left on a frame that draws nothing";
    empty();
    // A corner drawn after frames of nothing: the pixels of a first frame.
    EXPECT_EQ(DifferentPixels(*headless.DrawFrame(*quarters, corner), *expected), 0);
    EXPECT_EQ(DifferentPixels(*headless.DrawFrame(*quarters, corner), *expected), 0);
}

TEST(SdlBackendTest, TheDrawMatrixTurnsTheQuad) {
    OpenedBackend headless(16, 8);
    ASSERT_TRUE(headless.opened);
    // The 16 x 16 picture is squeezed into a 16 x 8 screen, so its red 8 x 8 quarter covers 8 x 4
    // screen pixels before the turn.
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
    // The matrix was set before DrawFrame, so this also relies on BeginFrame and BeginDraw leaving
    // it in place.
    const auto frame = headless.DrawFrame(*texture);
    // The comment above counts y downwards while the frame counts rows upwards. On this
    // 8-pixel-high screen, y = 1 from the top is row 6.
    const auto atScreen = [&](int x, int yDown) { return frame->GetPixel32(x, 7 - yDown); };
    EXPECT_EQ(atScreen(5, 1), kRed);
    EXPECT_EQ(atScreen(10, 1), kBlue);
    EXPECT_EQ(atScreen(5, 6), kBlue);
    // The turned quad spans x 4..12, so x = 1 lies outside it and shows the black background.
    EXPECT_EQ(atScreen(1, 1), (Color32{0, 0, 0, 255}));  // outside the turned quad
}

TEST(SdlBackendTest, ChangedPixelsAreUploadedOnlyAfterApplyPixels) {
    OpenedBackend headless(4, 4);
    ASSERT_TRUE(headless.opened);
    auto texture = MarkedTexture();
    // This first draw gives the renderer a copy with the red pixel. The next draw must still show
    // that copy, although the pixel has been changed in memory.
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

    // A portrait size asked for opens a landscape window.
    OpenedBackend windowed(48, 64, Mode::Windowed);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(windowed.backend.window(), &width, &height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    // Both backends are open here. The answer is 64 and not 640 because the one installed last
    // serves the free functions.
    EXPECT_EQ(ScreenWidth(), 64);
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
    // Opening and two failed loads together leave a single line, which names the missing folder.
    ASSERT_EQ(headless.backend.events().logs.size(), 1u);
    EXPECT_NE(headless.backend.events().logs[0].find("no-assets"), std::string::npos);
}

// Installed under any prefix, the program's files are in <prefix>/share/zandrel/
// (the assets that folder itself); in a build tree they lie beside the program.
TEST(SdlBackendTest, TheProgramsFilesAreFoundFromItsOwnFolderInstalledOrInABuildTree) {
    TempFolder folder;
    std::filesystem::create_directories(folder.File("prefix/bin"));
    std::filesystem::create_directories(folder.File("prefix/share/zandrel"));
    std::filesystem::create_directories(folder.File("build/assets"));

    const SdlBackend::ProgramFolders installed = SdlBackend::FindProgramFolders(folder.File("prefix/bin/"));
    EXPECT_EQ(installed.assetsDir, folder.File("prefix/share/zandrel"));
    EXPECT_EQ(installed.filesDir, folder.File("prefix/share/zandrel/"));

    const SdlBackend::ProgramFolders built = SdlBackend::FindProgramFolders(folder.File("build/"));
    EXPECT_EQ(built.assetsDir, folder.File("build/assets"));
    EXPECT_EQ(built.filesDir, folder.File("build/"));

    // Where the program's folder cannot be told, the working folder.
    EXPECT_EQ(SdlBackend::FindProgramFolders("").assetsDir, "assets");
    EXPECT_EQ(SdlBackend::FindProgramFolders("").filesDir, "");
}

TEST(SdlBackendTest, OnlyWebAddressesReachTheOpenerAndTheOthersAreNamed) {
    OpenedBackend headless(4, 4, Mode::Headless, true);
    ASSERT_TRUE(headless.opened);
    OpenUrl("https://zandrel.example/privacy-policy.html");
    OpenUrl("market://details?id=zandrel");
    OpenUrl("file:///etc/passwd");
    OpenUrl("--help");
    const RecordedEvents& events = headless.backend.events();
    ASSERT_EQ(events.logs.size(), 1u);
    EXPECT_NE(events.logs[0].find("market://details?id=zandrel"), std::string::npos) << events.logs[0];
    ASSERT_EQ(events.errors.size(), 2u);
    EXPECT_NE(events.errors[0].find("\"file:///etc/passwd\""), std::string::npos) << events.errors[0];
    EXPECT_NE(events.errors[1].find("\"--help\""), std::string::npos) << events.errors[1];
}

TEST(SdlBackendTest, ScriptedPressesLastOneFrame) {
    OpenedBackend headless(640, 480);
    ASSERT_TRUE(headless.opened);
    // Injected presses wait in the backend until the next BeginFrame, and one of each kind can
    // arrive in the same frame.
    headless.backend.InjectPointerPress({10, 20});
    headless.backend.InjectBackPress();
    headless.backend.BeginFrame();
    EXPECT_TRUE(PointerPressed());
    EXPECT_TRUE(BackKeyPressed());
    // Scripted positions are already in screen coordinates, so the y value comes back unflipped,
    // unlike that of a mouse click.
    EXPECT_EQ(PointerPosition(), (Point{10, 20}));
    // Headless, a frame counts as exactly 1/60 s however long it really took, which keeps scripted
    // runs repeatable.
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
    // Reads the file itself, so this shows that the flush reached the disk; the line after reads
    // through the store.
    EXPECT_NE(headless.folder.Read("data/store.json").find("english|0.5"), std::string::npos);
    EXPECT_EQ(PrefGetString("luucaidat.bmt"), "english|0.5");
}

TEST(SdlBackendTest, AResizedWindowKeepsTheScreenSizeAndMapsThePointerBack) {
    OpenedBackend windowed(640, 480, Mode::Windowed);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    // The window doubles while the screen stays 640 x 480, so window coordinates must be halved
    // before use.
    SDL_SetWindowSize(windowed.backend.window(), 1280, 960);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    // Window y counts down from the top: (320, 240) halves to (160, 120), and 480 - 120 gives 360
    // from the bottom.
    click.button.x = 320;
    click.button.y = 240;
    windowed.FrameWith(click);
    EXPECT_TRUE(PointerPressed());
    EXPECT_EQ(PointerPosition(), (Point{160, 360}));  // origin at the bottom-left of the 640 × 480 screen

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    // SDL reports touches as fractions of the window, so the window's size drops out: x is 0.25 *
    // 640 = 160, and y is (1 - 0.75) * 480 = 120.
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

TEST(SdlBackendTest, AWideWindowKeepsTheFourByThreeFieldWithTheSceneryOrTheBarsBesideItUnlessStretched) {
    struct Case {
        const char* label;
        ScreenShape shape;
        int screenWidth;
        int frameWidth;
        float clickX;  // window x of a click at window y 360
        Point pointer;
    };
    const Case cases[] = {
        {"wide, the centre", ScreenShape::Wide, 960, 1280, 640, {480, 360}},
        {"wide, beside the field on the left", ScreenShape::Wide, 960, 1280, 40, {-120, 360}},
        {"wide, beside the field on the right", ScreenShape::Wide, 960, 1280, 1270, {1110, 360}},
        {"bars, the right edge of the screen", ScreenShape::Bars, 960, 960, 1120, {960, 360}},
        {"bars, on the left bar", ScreenShape::Bars, 960, 960, 40, {0, 360}},
        {"stretched, the centre", ScreenShape::Stretch, 1280, 1280, 640, {640, 360}},
        {"stretched, near the left edge", ScreenShape::Stretch, 1280, 1280, 40, {40, 360}},
    };
    for (const Case& c : cases) {
        OpenedBackend windowed(1280, 720, Mode::Windowed, false, c.shape);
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
        EXPECT_EQ(windowed.DrawFrame(*MarkedTexture())->width(), c.frameWidth) << c.label;
    }
}

// A 1080 x 480 output at one pixel per design unit: the field is the middle
// 640 columns, with 220 beside it on either side.
TEST(SdlBackendTest, BesideTheFieldOnlyABackgroundsSceneryAndAColourOverTheWholeFieldAreDrawn) {
    constexpr Color32 kGreen{0, 255, 0, 255};
    constexpr Color32 kWhite{255, 255, 255, 255};
    constexpr Color32 kBlack{0, 0, 0, 255};
    OpenedBackend headless(1080, 480, Mode::Headless, false, ScreenShape::Wide);
    ASSERT_TRUE(headless.opened) << headless.error;
    ASSERT_EQ(ScreenWidth(), 640);

    // A green background whose wide parts hold blue on the left, red on the right.
    const auto background = NewTexture(640, 480);
    background->Fill(kGreen);
    const WidePartsLayout layout = LayOutWideParts(640, 480);
    auto parts = std::make_shared<Texture>(layout.width, layout.height);
    for (int x = 0; x < layout.width; ++x) {
        for (int row = 0; row < layout.height; ++row) {
            const bool right = static_cast<float>(x) < layout.left.x;
            parts->SetPixel32(x, layout.height - 1 - row, right ? kRed : kBlue);
        }
    }
    background->wideParts = parts;
    const auto plain = NewTexture(100, 100);
    plain->Fill(kGreen);
    const auto white = NewTexture(1, 1);
    white->Fill(kWhite);
    const auto frame = [&](const std::function<void()>& draws) {
        headless.backend.BeginFrame();
        headless.backend.BeginDraw();
        draws();
        headless.backend.EndDraw();
        return headless.backend.CaptureFrame();
    };
    // Rows counted from the bottom, as textures keep them.
    const auto across = frame([&] { ::DrawTexture({0, 0, 640, 480}, background); });
    EXPECT_EQ(across->GetPixel32(100, 240), kBlue);
    EXPECT_EQ(across->GetPixel32(500, 240), kGreen);
    EXPECT_EQ(across->GetPixel32(1000, 240), kRed);
    const auto narrower = frame([&] { ::DrawTexture({0, 0, 600, 480}, background); });
    EXPECT_EQ(narrower->GetPixel32(100, 240), kBlack) << "a background not across the field has no scenery";
    const auto clipped = frame([&] { ::DrawTexture({-50, 0, 100, 100}, plain); });
    EXPECT_EQ(clipped->GetPixel32(200, 430), kBlack) << "anything else stays inside the field";
    EXPECT_EQ(clipped->GetPixel32(240, 430), kGreen);
    const auto faded = frame([&] { ::DrawTexture({0, 0, 640, 480}, white); });
    EXPECT_EQ(faded->GetPixel32(0, 0), kWhite);
    EXPECT_EQ(faded->GetPixel32(1079, 479), kWhite);
}

// A 640 x 480 design unit background at `density` whose wide parts hold
// another colour at nearly every pixel, so that a part drawn a pixel off shows.
std::shared_ptr<Texture> PatternedBackground(int density) {
    auto background = NewTexture(640 * density, 480 * density);
    background->density = density;
    background->Fill(kBlue);
    const WidePartsLayout layout = LayOutWideParts(640, 480);
    auto parts = std::make_shared<Texture>(layout.width * density, layout.height * density);
    parts->density = density;
    for (int y = 0; y < parts->height(); ++y) {
        for (int x = 0; x < parts->width(); ++x) {
            parts->SetPixel32(x, y,
                              {static_cast<std::uint8_t>(x * 5 + y), static_cast<std::uint8_t>(x + y * 3),
                               static_cast<std::uint8_t>(x ^ y), 255});
        }
    }
    background->wideParts = parts;
    return background;
}

// Where output pixel (x, y) (rows from the top) beside the field shows the
// wide parts of a background drawn across the field at one pixel per design
// unit: their pixel there (rows from the bottom).
Color32 SceneryAt(const Texture& parts, const ScreenLayout& screen, int x, int y) {
    const WidePartsLayout layout = LayOutWideParts(640, 480);
    const int fieldX = static_cast<int>(screen.field.x);
    const int fieldY = static_cast<int>(screen.field.y);
    int partX = x - fieldX;
    int partY = y - fieldY;
    if (x < fieldX) {
        partX = static_cast<int>(layout.left.x) + x - (fieldX - kWideSide);
    } else if (x >= fieldX + 640) {
        partX = static_cast<int>(layout.right.x) + x - (fieldX + 640);
    } else if (y < fieldY) {
        partY = static_cast<int>(layout.above.y) + y - (fieldY - kTallBand);
    } else {
        partY = static_cast<int>(layout.below.y) + y - (fieldY + 480);
    }
    return parts.GetPixel32(partX, parts.height() - 1 - partY);
}

// The scenery is uploaded only in part, as much as the output shows (cut
// again for a new output size); it must draw the whole picture's pixels.
TEST(SdlBackendTest, SceneryKeptInPartDrawsThePixelsOfTheWholePictureAtEveryShapeAndAfterAResize) {
    OpenedBackend windowed(960, 480, Mode::Windowed, false, ScreenShape::Wide);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    const auto background = PatternedBackground(1);
    const auto besideMatches = [&](const char* shape) {
        const ScreenLayout& screen = windowed.backend.layout();
        const auto frame = windowed.DrawFrame(*background);
        int mismatches = 0;
        int beside = 0;
        for (int y = 0; y < screen.outputHeight; ++y) {
            for (int x = 0; x < screen.outputWidth; ++x) {
                if (x >= screen.field.x && x < screen.field.x + 640 && y >= screen.field.y &&
                    y < screen.field.y + 480) {
                    continue;
                }
                ++beside;
                const Color32 drawn = frame->GetPixel32(x, screen.outputHeight - 1 - y);
                mismatches += drawn == SceneryAt(*background->wideParts, screen, x, y) ? 0 : 1;
            }
        }
        EXPECT_GT(beside, 0) << shape;
        EXPECT_EQ(mismatches, 0) << shape << ": of " << beside << " pixels beside the field";
    };
    ASSERT_EQ(windowed.backend.layout().field.x, 160);
    besideMatches("wider, 960 x 480");
    SDL_SetWindowSize(windowed.backend.window(), 640, 600);
    windowed.backend.FixScreenSize();
    ASSERT_EQ(windowed.backend.layout().field.y, 60);
    besideMatches("taller, 640 x 600, after the resize");
}

// A draw of a background with scenery, across the field at `at`.
struct SceneryLayer {
    const Texture* background;
    Rect at;
};

// The scenery beside the draws `layers` across the field of `screen`, in
// order, drawn by SDL's software renderer from the whole wide-parts
// pictures, as two triangles a part (blended where a picture is not wholly
// opaque), over a frame cleared to `under`: the pixels the parts kept must
// match.
std::vector<Color32> WholeSceneryDrawn(std::span<const SceneryLayer> layers, const ScreenLayout& screen,
                                       Color32 under = {0, 0, 0, 255}) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, screen.outputWidth, screen.outputHeight, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, under.r, under.g, under.b, under.a);  // as the frame is cleared
    SDL_RenderClear(renderer);
    for (const SceneryLayer& layer : layers) {
        const Texture& parts = *layer.background->wideParts;
        SDL_Texture* whole = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               parts.width(), parts.height());
        bool opaque = true;
        for (int row = 0; row < parts.height(); ++row) {
            const SDL_Rect line{0, parts.height() - 1 - row, parts.width(), 1};
            const Color32* pixels = parts.pixels() + static_cast<std::size_t>(row) * parts.width();
            SDL_UpdateTexture(whole, &line, pixels, parts.width() * 4);
            opaque =
                opaque && std::all_of(pixels, pixels + parts.width(), [](Color32 c) { return c.a == 255; });
        }
        SDL_SetTextureScaleMode(whole, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(whole, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        WidePartDraw draws[4];
        const int count = WidePartDraws(screen, layer.at, *layer.background, DrawMatrix{}, draws);
        const Rect output{0, 0, static_cast<float>(screen.outputWidth),
                          static_cast<float>(screen.outputHeight)};
        const float width = static_cast<float>(parts.width());
        const float height = static_cast<float>(parts.height());
        for (int i = 0; i < count; ++i) {
            WidePartDraw& draw = draws[i];
            if (!ClipToArea(draw, output)) {
                continue;
            }
            const Rect& from = draw.source;
            const Rect& to = draw.target;
            const float u0 = from.x / width;
            const float v0 = from.y / height;
            const float u1 = (from.x + from.width) / width;
            const float v1 = (from.y + from.height) / height;
            const SDL_Vertex vertices[4] = {
                {{to.x, to.y}, {255, 255, 255, 255}, {u0, v0}},
                {{to.x + to.width, to.y}, {255, 255, 255, 255}, {u1, v0}},
                {{to.x + to.width, to.y + to.height}, {255, 255, 255, 255}, {u1, v1}},
                {{to.x, to.y + to.height}, {255, 255, 255, 255}, {u0, v1}},
            };
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer, whole, vertices, 4, indices, 6);
        }
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(whole);
    }
    SDL_RenderPresent(renderer);
    std::vector<Color32> pixels(static_cast<std::size_t>(screen.outputWidth) * screen.outputHeight);
    for (int y = 0; y < screen.outputHeight; ++y) {
        std::memcpy(
            &pixels[static_cast<std::size_t>(y) * screen.outputWidth],
            static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
            static_cast<std::size_t>(screen.outputWidth) * 4);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
}

std::vector<Color32> WholeSceneryDrawn(const Texture& background, const ScreenLayout& screen, Rect at) {
    const SceneryLayer layer{&background, at};
    return WholeSceneryDrawn(std::span(&layer, 1), screen);
}

// How many pixels beside the field of `screen` differ between `frame` (rows
// from the bottom) and `expected` (rows from the top).
int DifferingBesideField(const Texture& frame, const std::vector<Color32>& expected,
                         const ScreenLayout& screen) {
    const int width = screen.outputWidth;
    const int height = screen.outputHeight;
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inField = x >= screen.field.x && x < screen.field.x + screen.field.width &&
                                 y >= screen.field.y && y < screen.field.y + screen.field.height;
            const Color32 drawn = frame.GetPixel32(x, height - 1 - y);
            differing += inField || drawn == expected[static_cast<std::size_t>(y) * width + x] ? 0 : 1;
        }
    }
    return differing;
}

// Scaled and filtered (three pixels per design unit drawn at 2.25 output
// pixels, beside the field and above and below it): the part kept draws the
// whole picture's pixels.
TEST(SdlBackendTest, SceneryKeptInPartIsFilteredAsTheWholePictureIs) {
    const auto background = PatternedBackground(3);
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1440, 1350}}) {
        OpenedBackend headless(width, height, Mode::Headless, false, ScreenShape::Wide);
        ASSERT_TRUE(headless.opened) << headless.error;
        const ScreenLayout& screen = headless.backend.layout();
        const auto frame = headless.DrawFrame(*background);
        const std::vector<Color32> expected =
            WholeSceneryDrawn(*background, screen, {0, 0, screen.field.width, screen.field.height});
        EXPECT_EQ(DifferingBesideField(*frame, expected, screen), 0) << width << " x " << height;
    }
}

// The software renderer draws the scenery's strips once and copies them on
// from frame to frame: the copies must keep the strips' pixels, and follow
// the background as it moves (as while the play page scrolls in) and back.
TEST(SdlBackendTest, SceneryCopiedFromFrameToFrameKeepsThePixelsOfItsStripsAndFollowsTheirMoves) {
    const auto background = PatternedBackground(3);
    OpenedBackend headless(1920, 1080, Mode::Headless, false, ScreenShape::Wide);
    ASSERT_TRUE(headless.opened) << headless.error;
    const ScreenLayout& screen = headless.backend.layout();
    const Rect still{0, 0, screen.field.width, screen.field.height};
    const Rect moved{0, -37.5f, screen.field.width, screen.field.height};
    const std::vector<Color32> atRest = WholeSceneryDrawn(*background, screen, still);
    const std::vector<Color32> scrolled = WholeSceneryDrawn(*background, screen, moved);
    ASSERT_GT(DifferingBesideField(*headless.DrawFrame(*background, moved), atRest, screen), 0)
        << "the move must show beside the field";
    const std::pair<Rect, const std::vector<Color32>*> frames[] = {
        {still, &atRest}, {still, &atRest}, {moved, &scrolled}, {moved, &scrolled}, {still, &atRest}};
    int index = 0;
    for (const auto& [at, expected] : frames) {
        const auto frame = headless.DrawFrame(*background, at);
        EXPECT_EQ(DifferingBesideField(*frame, *expected, screen), 0) << "frame " << index;
        ++index;
    }
}

// PatternedBackground's, but its wide parts wholly transparent in their top
// third, half so in the next, opaque below, as an underground's.
std::shared_ptr<Texture> TranslucentBackground(int density) {
    auto background = PatternedBackground(density);
    const Texture& opaque = *background->wideParts;
    auto parts = std::make_shared<Texture>(opaque.width(), opaque.height());
    parts->density = density;
    for (int y = 0; y < parts->height(); ++y) {
        const int third = (parts->height() - 1 - y) * 3 / parts->height();  // 0 at the top
        for (int x = 0; x < parts->width(); ++x) {
            Color32 pixel = opaque.GetPixel32(x, y);
            pixel.a = third == 0 ? 0 : third == 1 ? static_cast<std::uint8_t>(60 + x % 128) : 255;
            parts->SetPixel32(x, y, pixel);
        }
    }
    background->wideParts = parts;
    return background;
}

// The scenery of two backgrounds drawn one over the other (a sky, then a
// translucent underground over the lower part) is copied from one cache of
// both: its pixels must be those of both drawn directly, as the lower one
// moves and back, and an overlay between them over the whole screen must
// come between them.
TEST(SdlBackendTest, TwoLayersOfSceneryCopiedTogetherKeepThePixelsOfBothDrawnInTurn) {
    const auto sky = PatternedBackground(3);
    const auto underground = TranslucentBackground(3);
    const auto white = NewTexture(1, 1);
    white->Fill({255, 255, 255, 255});
    OpenedBackend headless(1920, 1080, Mode::Headless, false, ScreenShape::Wide);
    ASSERT_TRUE(headless.opened) << headless.error;
    const ScreenLayout& screen = headless.backend.layout();
    const float width = screen.field.width;
    const float height = screen.field.height;
    const Rect whole{0, 0, width, height};
    const Rect low{0, height * 0.4f, width, height * 0.6f};
    const Rect lower{0, height * 0.5f + 0.25f, width, height * 0.6f};
    const auto drawn = [&](const Rect& under, bool overlay) {
        headless.backend.BeginFrame();
        headless.backend.BeginDraw();
        ::DrawTexture(whole, sky);
        if (overlay) {
            ::DrawTexture(whole, white);
        }
        ::DrawTexture(under, underground);
        headless.backend.EndDraw();
        return headless.backend.CaptureFrame();
    };
    const auto expected = [&](const Rect& under) {
        const SceneryLayer layers[] = {{sky.get(), whole}, {underground.get(), under}};
        return WholeSceneryDrawn(layers, screen);
    };
    const std::vector<Color32> atRest = expected(low);
    const std::vector<Color32> moved = expected(lower);
    const std::pair<const Rect*, const std::vector<Color32>*> frames[] = {
        {&low, &atRest}, {&low, &atRest}, {&lower, &moved}, {&lower, &moved}, {&low, &atRest}};
    int index = 0;
    for (const auto& [under, pixels] : frames) {
        EXPECT_EQ(DifferingBesideField(*drawn(*under, false), *pixels, screen), 0) << "frame " << index;
        ++index;
    }
    const SceneryLayer overWhite{underground.get(), low};
    const std::vector<Color32> overlaid =
        WholeSceneryDrawn(std::span(&overWhite, 1), screen, {255, 255, 255, 255});
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(DifferingBesideField(*drawn(low, true), overlaid, screen), 0)
            << "overlaid, frame " << frame;
    }
}

// The clear waits for the first draw that does not paint over unblended,
// and then paints only what the draws before it left: a frame must look as
// if it had been cleared first, whatever the last one left.
TEST(SdlBackendTest, AFrameLooksClearedFirstWhenItsFirstDrawsPaintOnlyPartOfIt) {
    OpenedBackend headless(64, 48);
    ASSERT_TRUE(headless.opened) << headless.error;
    const auto black = NewTexture(1, 1);
    black->Fill({0, 0, 0, 255});
    const auto white = NewTexture(1, 1);
    white->Fill({255, 255, 255, 255});
    const auto red = NewTexture(32, 48);
    red->Fill(kRed);
    const auto glass = NewTexture(32, 48);  // half transparent blue
    glass->Fill({0, 0, 255, 128});
    const Rect left{0, 0, 32, 48};
    const Rect right{32, 0, 32, 48};
    const Rect screen{0, 0, 64, 48};
    const auto frame = [&](const std::vector<std::pair<const Texture*, Rect>>& draws) {
        headless.DrawFrame(*white);  // what a frame not cleared would show through
        headless.backend.BeginFrame();
        headless.backend.BeginDraw();
        for (const auto& [texture, at] : draws) {
            ::DrawTexture(at, texture);
        }
        headless.backend.EndDraw();
        return headless.backend.CaptureFrame();
    };
    const auto coveredFirst = frame({{red.get(), left}, {glass.get(), right}});
    EXPECT_EQ(DifferentPixels(*coveredFirst, *frame({{glass.get(), right}, {red.get(), left}})), 0);
    EXPECT_LT(coveredFirst->GetPixel32(48, 24).r, 10) << "blended over black, not over the last frame";
    const auto overlapping = frame({{red.get(), left}, {glass.get(), screen}});
    const auto clearedByAPicture = frame({{black.get(), screen}, {red.get(), left}, {glass.get(), screen}});
    EXPECT_EQ(DifferentPixels(*overlapping, *clearedByAPicture), 0);
    EXPECT_GT(overlapping->GetPixel32(10, 24).r, 100) << "blended over the red picture";
}

TEST(SdlBackendTest, TheDefaultWindowIsTheLargestFittingMultipleOfTheDesignSize) {
    struct Case {
        int usableWidth;
        int usableHeight;
        int width;
        int height;
    };
    // The smaller of the two whole multiples of 640 x 480 wins. For 1920 x 1040 the width allows 3
    // and the height 2, which gives 1280 x 960. For 600 x 400 neither dimension allows even one,
    // so the height sets the size: 400 * 4 / 3 is 533 once the fraction is dropped.
    const Case cases[] = {
        {1920, 1040, 1280, 960},  // a 1080p desktop with a panel
        {2560, 1400, 1280, 960},  // the height decides
        {3840, 2100, 2560, 1920}, {1366, 728, 640, 480},
        {600, 400, 533, 400},  // no multiple fits: the largest 4:3 size
    };
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        // A static function, so the sizing rule is checked without opening a window or having a
        // desktop of that size.
        SdlBackend::DefaultWindowSize(c.usableWidth, c.usableHeight, width, height);
        EXPECT_EQ(width, c.width) << c.usableWidth << " x " << c.usableHeight;
        EXPECT_EQ(height, c.height) << c.usableWidth << " x " << c.usableHeight;
    }
}

TEST(SdlBackendTest, TheScreenSizeIsTakenOnceMoreWhenTheGameScreenStartsAndThenStays) {
    OpenedBackend windowed(640, 480, Mode::Windowed);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    SDL_SetWindowSize(windowed.backend.window(), 600, 800);
    // A resize does not change the screen size by itself; this call takes it anew from the window,
    // 600 x 800 turned to 800 x 600.
    windowed.backend.FixScreenSize();
    EXPECT_EQ(ScreenWidth(), 800);  // landscape order
    EXPECT_EQ(ScreenHeight(), 600);
    EXPECT_EQ(windowed.DrawFrame(*MarkedTexture())->width(), 800);

    SDL_SetWindowSize(windowed.backend.window(), 1000, 700);
    // The second call does nothing: the size was settled by the first, so the game's layout cannot
    // shift under it later.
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
        // The flags are compared before and after each key because the cases share one window: F11
        // takes it to fullscreen and Alt+Enter brings it back, and both count as a toggle.
        const Uint32 before = SDL_GetWindowFlags(windowed.backend.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        windowed.FrameWith(c.key);
        const Uint32 after = SDL_GetWindowFlags(windowed.backend.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        EXPECT_EQ(BackKeyPressed(), c.back) << c.label;
        EXPECT_EQ(before != after, c.toggles) << c.label;
    }
    windowed.backend.BeginFrame();
    EXPECT_FALSE(BackKeyPressed());
    // Two fullscreen toggles have come and gone, and the screen still has the size it opened with.
    EXPECT_EQ(ScreenWidth(), 640);
}

TEST(SdlBackendTest, TheGamesKeysGoDownForOneFrame) {
    OpenedBackend windowed(640, 480, Mode::Windowed);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    const struct {
        const char* label;
        SDL_Event event;
        std::optional<KeyboardKey> key;  // none: no key of the game
    } cases[] = {
        {"Left", KeyDown(SDLK_LEFT), KeyboardKey::Left},
        {"Right", KeyDown(SDLK_RIGHT), KeyboardKey::Right},
        {"Up", KeyDown(SDLK_UP), KeyboardKey::Up},
        {"Down", KeyDown(SDLK_DOWN), KeyboardKey::Down},
        {"Enter", KeyDown(SDLK_RETURN), KeyboardKey::Enter},
        {"keypad Enter", KeyDown(SDLK_KP_ENTER), KeyboardKey::Enter},
        {"Space", KeyDown(SDLK_SPACE), KeyboardKey::Space},
        {"P", KeyDown(SDLK_p), KeyboardKey::P},
        {"M", KeyDown(SDLK_m), KeyboardKey::M},
        {"Alt+Enter is the fullscreen toggle", KeyDown(SDLK_RETURN, KMOD_LALT), std::nullopt},
        {"a held key repeating", KeyDown(SDLK_SPACE, KMOD_NONE, 1), std::nullopt},
        {"Escape is the back key", KeyDown(SDLK_ESCAPE), std::nullopt},
    };
    for (const auto& c : cases) {
        windowed.FrameWith(c.event);
        // Checks the whole key range and not just the expected key, so a press that also set some
        // other key would fail. For a case without a key, all of them must be up.
        for (int k = 0; k < static_cast<int>(KeyboardKey::Count); ++k) {
            EXPECT_EQ(KeyPressed(static_cast<KeyboardKey>(k)), c.key && static_cast<int>(*c.key) == k)
                << c.label;
        }
    }
    windowed.backend.BeginFrame();
    EXPECT_FALSE(KeyPressed(KeyboardKey::M));
    // The Alt+Enter case toggled fullscreen once and nothing has undone it, so the window is taken
    // back before it closes.
    SDL_SetWindowFullscreen(windowed.backend.window(), 0);
}

// A gamepad plugged in while the game runs: SDL's virtual joystick stands
// for the device. The offscreen window never has the focus, and SDL keeps
// gamepad events from an unfocused window unless told otherwise.
TEST(SdlBackendTest, AGamepadPluggedInIsOpenedAndItsButtonsAndStickAreRead) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    OpenedBackend windowed(640, 480, Mode::Windowed);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    // This assumes that no real gamepad is attached to the machine; one would make the count start
    // above 0.
    ASSERT_EQ(windowed.backend.OpenGamepads(), 0);
    // The device gets as many axes and buttons as SDL's controller enums have, so that those enum
    // values can serve as its axis and button indices below.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    // An SDL built without virtual joysticks cannot run the rest, so the test is skipped instead
    // of failing.
    if (device < 0) {
        GTEST_SKIP() << "no virtual joysticks in this SDL: " << SDL_GetError();
    }
    // The backend learns of the new device from SDL's events, which it reads at the start of a
    // frame.
    windowed.backend.BeginFrame();
    ASSERT_EQ(windowed.backend.OpenGamepads(), 1);
    // A second handle to the same device, through which the test moves the controls. SDL counts
    // the opens, so closing it later does not close the backend's own.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    // Applies a change and then starts a frame, since the backend sees new gamepad state just when
    // a frame begins.
    const auto frameWith = [&](auto change) {
        change();
        windowed.backend.BeginFrame();
    };
    const struct {
        SDL_GameControllerButton sdl;
        PadButton button;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A},
        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
    };
    for (const auto& b : buttons) {
        frameWith([&] { SDL_JoystickSetVirtualButton(stick, b.sdl, 1); });
        EXPECT_TRUE(PadButtonPressed(b.button)) << static_cast<int>(b.sdl);
        frameWith([&] { SDL_JoystickSetVirtualButton(stick, b.sdl, 0); });
        EXPECT_FALSE(PadButtonPressed(b.button)) << "a press lasts one frame";
    }
    // The left stick: an arrow when pushed past the dead zone, and again only
    // after it came back near the middle.
    const auto pushX = [&](Sint16 value) {
        frameWith([&] { SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, value); });
    };
    // An axis runs to 32767, so 12000 is about 37% of the way and gives no arrow, while 30000 is
    // about 92% and does.
    pushX(12000);
    EXPECT_FALSE(PadButtonPressed(PadButton::Right)) << "inside the dead zone";
    pushX(30000);
    EXPECT_TRUE(PadButtonPressed(PadButton::Right));
    // Letting the stick back to 14000, about 43%, is not enough to arm it again, so the second
    // push to 30000 gives no new arrow. The return to 0 further down does arm it.
    pushX(14000);
    pushX(30000);
    EXPECT_FALSE(PadButtonPressed(PadButton::Right)) << "not back in the middle in between";
    pushX(0);
    pushX(-30000);
    EXPECT_TRUE(PadButtonPressed(PadButton::Left));
    // Positive y is down on an SDL stick. The x axis is still held at -30000, and the push on y is
    // reported all the same.
    frameWith([&] { SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 32767); });
    EXPECT_TRUE(PadButtonPressed(PadButton::Down));

    // The test lets go of its handle before the device is detached, and the backend needs one more
    // frame to notice the removal and close its own.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    windowed.backend.BeginFrame();
    EXPECT_EQ(windowed.backend.OpenGamepads(), 0);
    // Hints are global to the process, so this one is reset for the tests that run after it.
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST(SdlBackendTest, ScriptedKeysAndPadButtonsLastOneFrame) {
    OpenedBackend headless(64, 48);
    ASSERT_TRUE(headless.opened);
    headless.backend.InjectKeyPress(KeyboardKey::P);
    headless.backend.InjectPadButtonPress(PadButton::Y);
    headless.backend.BeginFrame();
    EXPECT_TRUE(KeyPressed(KeyboardKey::P));
    EXPECT_FALSE(KeyPressed(KeyboardKey::M));
    EXPECT_TRUE(PadButtonPressed(PadButton::Y));
    headless.backend.BeginFrame();
    EXPECT_FALSE(KeyPressed(KeyboardKey::P));
    EXPECT_FALSE(PadButtonPressed(PadButton::Y));
}

TEST(SdlBackendTest, AMinimisedOrUnfocusedWindowPausesAndScriptedPressesWait) {
    OpenedBackend windowed(640, 480, Mode::Windowed);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    // The two arrays pair up by index: minimising is undone by restoring, losing the focus by
    // gaining it.
    const SDL_WindowEventID pausing[] = {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST};
    const SDL_WindowEventID resuming[] = {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED};
    for (int i = 0; i < 2; ++i) {
        windowed.FrameWith(WindowEvent(pausing[i]));
        EXPECT_TRUE(windowed.backend.paused()) << i;
        // The press arrives during the pause, and the frame begun next must not use it up. It
        // comes through in the frame that reads the resuming event, with its position intact.
        windowed.backend.InjectPointerPress({5, 6});
        windowed.backend.BeginFrame();
        EXPECT_FALSE(PointerPressed()) << i;
        windowed.FrameWith(WindowEvent(resuming[i]));
        EXPECT_FALSE(windowed.backend.paused()) << i;
        EXPECT_TRUE(PointerPressed()) << i;
        EXPECT_EQ(PointerPosition(), (Point{5, 6})) << i;
    }
}

TEST(SdlBackendTest, APausedWindowIsRepaintedWithTheLastFrame) {
    OpenedBackend windowed(64, 48, Mode::Windowed);
    ASSERT_TRUE(windowed.opened) << windowed.error;
    // A single red pixel is enough, because DrawFrame stretches it over the whole screen.
    Texture red(1, 1);
    red.Fill(kRed);
    windowed.DrawFrame(red);
    windowed.FrameWith(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(windowed.backend.paused());
    // Something else covers the window's picture.
    SDL_Renderer* renderer = SDL_GetRenderer(windowed.backend.window());
    // A null target means the window itself, so the green lands on what is shown and not on any
    // texture the backend may have been drawing into.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);
    SDL_RenderClear(renderer);

    windowed.backend.WaitForEvents();
    Color32 shown{};
    // One pixel is enough to tell red from green. The 64 x 48 window is 4:3 and so has no bars,
    // which makes its corner part of the picture. RGBA32 lays the bytes out in the order of
    // Color32's channels, and the pitch of 4 is one such pixel.
    const SDL_Rect corner{0, 0, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_RGBA32, &shown, 4), 0);
    EXPECT_EQ(shown, kRed);
}

TEST(SdlBackendTest, SoundsAreRecordedAndOverlapOnTheMixer) {
    for (const Mode mode : {Mode::Headless, Mode::Windowed}) {
        OpenedBackend opened(64, 48, mode, true);
        ASSERT_TRUE(opened.opened) << opened.error;
        // The subfolder and the sound are written after the backend has opened, so LoadSound has
        // to find the file when it is called.
        std::filesystem::create_directories(opened.folder.File("assets/AmThanh"));
        // 22050 samples at 22050 per second last one second, long enough for the first sound to be
        // still playing when the last one starts.
        WriteWav(opened.folder.File("assets/AmThanh/AmChon.wav"), 22050);
        const auto clip = LoadSound("AmThanh/AmChon");
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->lengthSeconds, 1.0f, 0.01f);
        EXPECT_EQ(LoadSound("AmThanh/Missing"), nullptr);
        // SDL_mixer starts with 8 channels, so 16 sounds at once need the backend to have made
        // room for more.
        constexpr int kOverlapping = 16;
        for (int i = 0; i < kOverlapping; ++i) {
            PlaySound(clip, i == 0 ? 0.5f : 1.0f);
        }
        // Windowed, the mixer plays them all at once; headless plays into
        // nothing (and the mixer is never opened).
        if (mode == Mode::Windowed) {
            EXPECT_EQ(Mix_Playing(-1), kOverlapping);
        }
        // Sounds are recorded in both modes, whether or not a mixer plays them. The first has a
        // volume of its own so that the record can be seen to keep it.
        ASSERT_EQ(opened.backend.events().sounds.size(), static_cast<std::size_t>(kOverlapping));
        EXPECT_EQ(opened.backend.events().sounds[0].clip, "AmThanh/AmChon");
        EXPECT_EQ(opened.backend.events().sounds[0].volume, 0.5f);
    }
}

}  // namespace

// Broken pictures and sounds, as a damaged install or a hostile --assets
// folder holds them: each loads as null and is named in one error line, the
// first time only, and good files beside them load.
// A picture's file is checked in two steps: its header when it is loaded
// (the size is known at once), the rest when its pixels are decoded. One
// broken in the header loads as null; one broken further on loads with its
// header's size and draws nothing, and loads as null from then on. Either is
// named in one error line, once.
TEST(SdlBackendTest, BrokenAssetsAreNamedOnceEachAndLoadAsNull) {
    // The start of a BMP file claiming 2^20 × 2^20 pixels, and a broken vector image.
    std::string bmp = "BM";
    bmp.append(12, '\0');
    bmp += std::string("\x28\0\0\0\0\0\x10\0\0\0\x10\0\x01\0\x20\0", 16);
    bmp.append(24, '\0');
    const std::string png = PngBytes(3, 3);
    struct Broken {
        const char* path;
        std::string bytes;
        const char* reason;
    };
    const Broken pictures[] = {
        {"HinhAnh/Empty", "", "empty"},
        {"HinhAnh/Garbage", "this is no picture at all", "not a PNG file"},
        {"HinhAnh/Bitmap", bmp, "not a PNG file"},
        {"HinhAnh/Vector", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9", "not a PNG file"},
        {"HinhAnh/Huge", PngHeaderClaiming(100000, 100000), "100000 x 100000"},
        {"HinhAnh/WrongSize", png, "3 x 3 design pixels (density 1), the game needs 4 x 4"},
        {"HinhAnh/ShortHeader", png.substr(0, 20), "truncated: 20 bytes"},
    };
    const Broken undecodable[] = {
        {"HinhAnh/Truncated", png.substr(0, 40), "truncated"},
        {"HinhAnh/Damaged", DamagedPngBytes(3, 3), "damaged PNG data"},
    };
    const Broken sounds[] = {
        {"AmThanh/Empty", "", "empty"},
        {"AmThanh/HugeRate", WavBytes({.rate = 0xFFFFFFFF}), "sample rate of 4294967295"},
        {"AmThanh/HugeData", WavBytes({.claimedDataBytes = 0xFFFFFFF0, .claimedRiffBytes = 0xFFFFFFF8}),
         "truncated"},
        {"AmThanh/DataBeyondTheFile",
         WavBytes({.claimedDataBytes = 0xFFFFFFF0, .claimedRiffBytes = 44100 + 36}),
         "the \"data\" chunk claims 4294967280 bytes"},
        {"AmThanh/Truncated", WavBytes({}).substr(0, 30), "truncated"},
        {"AmThanh/NoFrames", WavBytes({.channels = 0}), "0 channels"},
    };
    // Headless, windowed, and with the files read ahead.
    for (const auto& [mode, readAhead] : {std::pair{Mode::Headless, false}, std::pair{Mode::Windowed, false},
                                          std::pair{Mode::Headless, true}}) {
        OpenedBackend opened(64, 48, mode, true);
        std::filesystem::create_directories(opened.folder.File("assets/HinhAnh"));
        std::filesystem::create_directories(opened.folder.File("assets/AmThanh"));
        if (readAhead) {
            for (const auto& table :
                 {std::span<const Broken>(pictures), std::span<const Broken>(undecodable)}) {
                for (const Broken& broken : table) {
                    opened.options.picturesReadAhead.emplace_back(broken.path);
                }
            }
            for (const Broken& broken : sounds) {
                opened.options.soundsReadAhead.emplace_back(broken.path);
            }
            opened.options.soundsReadAhead.emplace_back("AmThanh/Good");
        }
        for (const auto& table : {std::span<const Broken>(pictures), std::span<const Broken>(undecodable)}) {
            for (const Broken& broken : table) {
                opened.folder.Write(std::string("assets/") + broken.path + ".png", broken.bytes);
            }
        }
        for (const Broken& broken : sounds) {
            opened.folder.Write(std::string("assets/") + broken.path + ".wav", broken.bytes);
        }
        opened.folder.Write("assets/HinhAnh/Good.png", png);
        WriteWav(opened.folder.File("assets/AmThanh/Good.wav"), 100);
        opened.options.knownResources = {{"HinhAnh/WrongSize", false, 4, 4}, {"HinhAnh/Good", false, 3, 3}};
        ASSERT_TRUE(opened.Reopen()) << opened.error;
        opened.backend.WaitForFilesReadAhead();

        for (int round = 0; round < 2; ++round) {
            for (const Broken& broken : pictures) {
                EXPECT_EQ(LoadTexture(broken.path), nullptr) << broken.path;
            }
            for (const Broken& broken : sounds) {
                EXPECT_EQ(LoadSound(broken.path), nullptr) << broken.path;
            }
            EXPECT_EQ(LoadTexture("HinhAnh/Missing"), nullptr);
            EXPECT_EQ(LoadSound("AmThanh/Missing"), nullptr);
            EXPECT_NE(LoadTexture("HinhAnh/Good"), nullptr);
            EXPECT_NE(LoadSound("AmThanh/Good"), nullptr);
            for (const Broken& broken : undecodable) {
                const std::shared_ptr<Texture> texture = LoadTexture(broken.path);
                if (round == 1) {
                    EXPECT_EQ(texture, nullptr) << broken.path;
                    continue;
                }
                ASSERT_NE(texture, nullptr) << broken.path;
                EXPECT_EQ(texture->width(), 3);
                const std::shared_ptr<Texture> frame = opened.DrawFrame(*texture);
                EXPECT_EQ(frame->GetPixel32(0, 0), (Color32{0, 0, 0, 255})) << broken.path;
            }
        }
        const std::vector<std::string>& errors = opened.backend.events().errors;
        ASSERT_EQ(errors.size(), std::size(pictures) + std::size(undecodable) + std::size(sounds) + 2);
        const auto named = [&](const std::string& file, const char* reason) {
            return std::count_if(errors.begin(), errors.end(), [&](const std::string& line) {
                return line.find("\"" + opened.folder.File("assets/" + file) + "\"") != std::string::npos &&
                       line.find(reason) != std::string::npos;
            });
        };
        for (const auto& table : {std::span<const Broken>(pictures), std::span<const Broken>(undecodable)}) {
            for (const Broken& broken : table) {
                EXPECT_EQ(named(std::string(broken.path) + ".png", broken.reason), 1) << broken.path;
            }
        }
        for (const Broken& broken : sounds) {
            EXPECT_EQ(named(std::string(broken.path) + ".wav", broken.reason), 1) << broken.path;
        }
        EXPECT_EQ(named("HinhAnh/Missing.png", "No such file"), 1);
        EXPECT_EQ(named("AmThanh/Missing.wav", "No such file"), 1);
        EXPECT_TRUE(opened.backend.events().logs.empty());
    }
}

TEST(SdlBackendTest, AnAssetsFolderLackingMostResourcesIsNamedInOneLineAtStart) {
    OpenedBackend opened(64, 48, Mode::Headless, true);
    std::filesystem::create_directories(opened.folder.File("assets/HinhAnh"));
    // A is intact and B is broken but present, so of the six resources listed below just C, D, E
    // and F count as lacking.
    opened.folder.Write("assets/HinhAnh/A.png", PngBytes(2, 2));
    opened.folder.Write("assets/HinhAnh/B.png", "broken");
    // A size of 0 x 0 demands none: the 2 x 2 picture A loads with it.
    for (const char* path : {"HinhAnh/A", "HinhAnh/B", "HinhAnh/C", "HinhAnh/D", "HinhAnh/E"}) {
        opened.options.knownResources.push_back({path, false, 0, 0});
    }
    // The flag is true for a sound and false for a picture.
    opened.options.knownResources.push_back({"AmThanh/F", true, 0, 0});
    ASSERT_TRUE(opened.Reopen());
    // The opening inside the helper had no known resources and logged nothing, so the one line
    // comes from Reopen.
    ASSERT_EQ(opened.backend.events().logs.size(), 1u);
    EXPECT_EQ(opened.backend.events().logs[0], "The assets folder \"" + opened.folder.File("assets") +
                                                   "\" lacks 4 of the 6 pictures and sounds the game loads; "
                                                   "they are left out.");
    // Missing files were named with the folder; a present broken one still is.
    EXPECT_NE(LoadTexture("HinhAnh/A"), nullptr);
    EXPECT_EQ(LoadTexture("HinhAnh/C"), nullptr);
    EXPECT_EQ(LoadSound("AmThanh/F"), nullptr);
    // C and F failed to load without an error line, since the line at the start already covers
    // missing files. B, which exists, adds one when it is loaded.
    EXPECT_TRUE(opened.backend.events().errors.empty());
    EXPECT_EQ(LoadTexture("HinhAnh/B"), nullptr);
    EXPECT_EQ(opened.backend.events().errors.size(), 1u);

    // An empty folder lacks them all.
    std::filesystem::remove_all(opened.folder.File("assets"));
    std::filesystem::create_directory(opened.folder.File("assets"));
    ASSERT_TRUE(opened.Reopen());
    // The line from the previous opening is kept, so the new one is second, and A and B now count
    // as lacking as well.
    ASSERT_EQ(opened.backend.events().logs.size(), 2u);
    EXPECT_NE(opened.backend.events().logs[1].find("lacks 6 of the 6"), std::string::npos);
}

// Only a few files spread over the list are looked for at start; when they
// are all there, the rest are counted off the game thread, and a folder
// lacking most of them is named in the first frame after the count.
TEST(SdlBackendTest, AFolderWhoseSentinelsArePresentIsCountedWhole) {
    OpenedBackend opened(64, 48, Mode::Headless, true);
    std::filesystem::create_directories(opened.folder.File("assets/HinhAnh"));
    constexpr int kKnown = 400;
    constexpr int kStride = kKnown / 8;
    for (int i = 0; i < kKnown; ++i) {
        const std::string path = "HinhAnh/P" + std::to_string(i);
        opened.options.knownResources.push_back({path, false, 0, 0});
        if (i % kStride == 0) {
            opened.folder.Write("assets/" + path + ".png", PngBytes(1, 1));
        }
    }
    ASSERT_TRUE(opened.Reopen());
    opened.backend.WaitForAssetsCount();
    EXPECT_TRUE(opened.backend.events().logs.empty());
    opened.backend.BeginFrame();
    opened.backend.BeginFrame();
    ASSERT_EQ(opened.backend.events().logs.size(), 1u);
    EXPECT_NE(opened.backend.events().logs[0].find("lacks 392 of the 400"), std::string::npos);
}
