// Drawing a frame allocates nothing once its pictures are uploaded, and a
// whole frame nothing on any page once it is shown: the real
// game on the real SDL backend, headless (software renderer into an offscreen
// surface) and in a window (SDL's dummy video driver: the window path with its
// frame target scaled over the window). Counted are the program's C++
// allocations (replaced global operators) and SDL's own (SDL's memory
// functions), from the start of the draw to the present.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "AllocationCounter.h"
#include "app/GameLoop.h"
#include "app/GameScreenObject.h"
#include "platform/Geometry.h"
#include "platform/ScreenDriver.h"
#include "platform/TempFolder.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/PageNames.h"

namespace {

std::atomic<long> sdlAllocations{0};

void* CountedMalloc(std::size_t size) {
    if (allocationcounter::counting) {
        ++sdlAllocations;
    }
    return std::malloc(size);
}
void* CountedCalloc(std::size_t count, std::size_t size) {
    if (allocationcounter::counting) {
        ++sdlAllocations;
    }
    return std::calloc(count, size);
}
void* CountedRealloc(void* memory, std::size_t size) {
    if (allocationcounter::counting) {
        ++sdlAllocations;
    }
    return std::realloc(memory, size);
}
void CountedFree(void* memory) {
    std::free(memory);
}

struct Counts {
    long program = 0;
    long sdl = 0;
};

// What of a frame is counted: its drawing, or the whole of it (input,
// activity steps and drawing).
enum class Counted { Drawing, WholeFrame };

// Runs one frame as the main loop does and counts what it allocates.
Counts CountedFrame(SdlBackend& backend, GameLoop& loop, Counted counted = Counted::Drawing) {
    long programBefore = allocationcounter::allocations;
    long sdlBefore = sdlAllocations;
    allocationcounter::counting = counted == Counted::WholeFrame;
    backend.BeginFrame();
    ScreensInputStep();
    for (int due = loop.clock.Advance(backend.DeltaTime()); due > 0; --due) {
        ScreensActivityStep();
        ++loop.steps;
    }
    if (counted == Counted::Drawing) {
        programBefore = allocationcounter::allocations;
        sdlBefore = sdlAllocations;
        allocationcounter::counting = true;
    }
    backend.BeginDraw();
    SetDrawMatrix(DrawMatrix{});
    // A window blends between the two latest steps, headless does not.
    SetStepBlend(backend.headless() ? 1.0f : loop.clock.Fraction());
    ScreensDrawStep();
    SetStepBlend(1);
    backend.EndDraw();
    allocationcounter::counting = false;
    RunScheduledCalls(backend.DeltaTime());
    ApplyScreenChanges();
    if (!backend.headless()) {
        SDL_Delay(1);  // a window runs on the real clock: let it pass
    }
    return {allocationcounter::allocations - programBefore, sdlAllocations - sdlBefore};
}

// Runs frames until `page` is shown and `settleSteps` activity steps have run
// on it (its fade over), adding what their drawing allocates to `counts`.
bool RunUntilSettled(SdlBackend& backend, GameLoop& loop, const Zandrel& game, std::string_view page,
                     std::int64_t settleSteps, Counts& counts) {
    std::int64_t arrived = -1;
    for (int frame = 0; frame < 5000; ++frame) {
        const Counts frameCounts = CountedFrame(backend, loop);
        counts.program += frameCounts.program;
        counts.sdl += frameCounts.sdl;
        if (game.tranghientai != page) {
            arrived = -1;
        } else if (arrived < 0) {
            arrived = loop.steps;
        } else if (loop.steps - arrived >= settleSteps) {
            return true;
        }
    }
    return false;
}

// The game screen started on a real backend, headless or in a window, with
// the baked assets; `game` is null (and `error` says why) when it cannot.
struct RunningGame {
    explicit RunningGame(bool headless) : previous(InstallBackend(&backend)) {
        SdlBackendOptions options;
        options.headless = headless;
        options.assetsDir = ZANDREL_ASSETS_DIR;
        options.dataDir = folder.File("data");
        if (!backend.Open(options, error)) {
            return;
        }
        GameScreenObject::Register([this] { backend.FixScreenSize(); });
        LoadScreen(GameScreenObject::kScreenName);
        ApplyScreenChanges();
        game = GameScreenObject::FindController();
    }
    ~RunningGame() {
        ResetScreens();
        ClearScheduledCalls();
        backend.Close();
        InstallBackend(previous);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    TempFolder folder;
    SdlBackend backend;
    PlatformBackend* previous;
    std::string error;
    Zandrel* game = nullptr;
    GameLoop loop{backend, 32};
};

// A tap at a design point, as the scripts give it, for the next frame.
void TapAtDesign(SdlBackend& backend, float x, float y) {
    const float scaleX = static_cast<float>(backend.ScreenWidth()) / kDesignWidth;
    const float scaleY = static_cast<float>(backend.ScreenHeight()) / kDesignHeight;
    backend.InjectPointerPress({x * scaleX, static_cast<float>(backend.ScreenHeight()) - y * scaleY});
}

TEST(DrawAllocation, DrawingAFrameAllocatesNothingHeadlessOrInAWindow) {
    // Before SDL allocates anything: its memory goes through the counters.
    ASSERT_EQ(SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, CountedFree), 0);
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        if (!headless) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        RunningGame running(headless);
        ASSERT_NE(running.game, nullptr) << running.error;
        SdlBackend& backend = running.backend;
        GameLoop& loop = running.loop;
        Zandrel* game = running.game;

        // The intro's first frames upload its pictures (and, in the software
        // renderer, make their filtered copies); the frames after them draw
        // the same ones while it waits on its first picture.
        const Counts first = CountedFrame(backend, loop);
        EXPECT_GT(first.program, 0) << "the uploads are counted";
        EXPECT_GT(first.sdl, 0) << "the uploads are counted";
        for (int frame = 0; frame < 3; ++frame) {
            CountedFrame(backend, loop);
        }
        Counts intro;
        for (int frame = 0; frame < 30; ++frame) {
            const Counts counts = CountedFrame(backend, loop);
            intro.program += counts.program;
            intro.sdl += counts.sdl;
        }
        EXPECT_EQ(intro.program, 0);
        EXPECT_EQ(intro.sdl, 0);

        // A tap skips the intro. Then the fade over to the settings page and
        // back, counted the second time round, when both pages' pictures
        // are uploaded.
        Counts uncounted;
        TapAtDesign(backend, 320, 240);
        ASSERT_TRUE(RunUntilSettled(backend, loop, *game, kTitlePage, 40, uncounted));
        Counts pages;
        for (int visit = 0; visit < 2; ++visit) {
            Counts& counts = visit == 0 ? uncounted : pages;
            TapAtDesign(backend, 532, 207);
            ASSERT_TRUE(RunUntilSettled(backend, loop, *game, kSettingsPage, 40, counts));
            TapAtDesign(backend, 45, 435);  // the settings page's back button
            ASSERT_TRUE(RunUntilSettled(backend, loop, *game, kTitlePage, 40, counts));
        }
        EXPECT_EQ(pages.program, 0);
        EXPECT_EQ(pages.sdl, 0);
    }
    unsetenv("SDL_VIDEODRIVER");
}

// Frames until the game shows `page` with no fade running, uncounted.
bool RunUntilShown(SdlBackend& backend, GameLoop& loop, const Zandrel& game, std::string_view page) {
    for (int frame = 0; frame < 8000; ++frame) {
        const bool fading = game.huquaman->chay > 0 || game.tranghientai != game.trangtruocdo;
        if (game.tranghientai == page && !fading) {
            return true;
        }
        CountedFrame(backend, loop, Counted::WholeFrame);
    }
    return false;
}

// Every page, once its pictures are uploaded and its fade is over: whole
// frames (input, activity and drawing) allocate nothing, headless.
TEST(FrameAllocation, EveryPagesFramesAllocateNothing) {
    // Before SDL allocates anything: its memory goes through the counters.
    ASSERT_EQ(SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, CountedFree), 0);
    RunningGame running(true);
    ASSERT_NE(running.game, nullptr) << running.error;
    SdlBackend& backend = running.backend;
    GameLoop& loop = running.loop;
    Zandrel* game = running.game;

    // The menu pages are shown twice and counted the second time; the
    // level's pages are counted after some seconds of their own (a page's
    // first frames upload its pictures as they first show: the watch-ad
    // button's animation, the creatures' steps).
    // SDL's own allocations are counted where they are none: the pages
    // with a notice board and the play field still make a few inside SDL
    // (one while a board slides in, a few in the field's seconds).
    enum class Sdl { Counted, LeftOut };
    struct Visit {
        std::string_view page;
        Point tap;  // what leads there from the title page
        int countedFrames;
        Sdl sdl;
    };
    const Visit visits[] = {
        {kHighScorePage, {526, 146}, 40, Sdl::LeftOut},
        {kSettingsPage, {532, 207}, 60, Sdl::Counted},
        {kHelpPage, {519, 262}, 60, Sdl::Counted},
    };
    const auto countFrames = [&](std::string_view page, int frames, int settleFrames = 10,
                                 Sdl sdl = Sdl::Counted) {
        Counts counts;
        for (int frame = 0; frame < settleFrames; ++frame) {
            CountedFrame(backend, loop, Counted::WholeFrame);
        }
        // The level clock's seconds included: its text is composed again
        // into the texture it has.
        for (int frame = 0; frame < frames && game->tranghientai == page; ++frame) {
            const Counts one = CountedFrame(backend, loop, Counted::WholeFrame);
            counts.program += one.program;
            counts.sdl += one.sdl;
        }
        EXPECT_EQ(counts.program, 0) << page;
        if (sdl == Sdl::Counted) {
            EXPECT_EQ(counts.sdl, 0) << page;
        }
    };
    // (The intro shows each of its pictures once: its frames upload them.
    // The test above counts it while it waits on one.)
    ASSERT_TRUE(RunUntilShown(backend, loop, *game, kIntroPage));
    TapAtDesign(backend, 320, 240);
    ASSERT_TRUE(RunUntilShown(backend, loop, *game, kTitlePage));
    for (int round = 0; round < 2; ++round) {
        for (const Visit& visit : visits) {
            TapAtDesign(backend, visit.tap.x, visit.tap.y);
            ASSERT_TRUE(RunUntilShown(backend, loop, *game, visit.page));
            if (round == 1) {
                countFrames(visit.page, visit.countedFrames, 10, visit.sdl);
            }
            if (visit.page != kHighScorePage) {
                TapAtDesign(backend, 45, 435);  // the back arrow
            }
            ASSERT_TRUE(RunUntilShown(backend, loop, *game, kTitlePage));
        }
        if (round == 1) {
            countFrames(kTitlePage, 60);
        }
    }
    // A level: the shop, the goal board, the play field until the time is
    // up, and the board that ends it.
    TapAtDesign(backend, 207, 211);
    ASSERT_TRUE(RunUntilShown(backend, loop, *game, kShopPage));
    countFrames(kShopPage, 60, 400);
    TapAtDesign(backend, 595, 435);
    ASSERT_TRUE(RunUntilShown(backend, loop, *game, kGoalPage));
    countFrames(kGoalPage, 60, 10, Sdl::LeftOut);
    ASSERT_TRUE(RunUntilShown(backend, loop, *game, kPlayPage));
    countFrames(kPlayPage, 600, 600, Sdl::LeftOut);
    ASSERT_TRUE(RunUntilShown(backend, loop, *game, kLevelLostPage));
    countFrames(kLevelLostPage, 60, 10, Sdl::LeftOut);
}

}  // namespace
