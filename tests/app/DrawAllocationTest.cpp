// Drawing a frame allocates nothing once its pictures are uploaded: the real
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

// Runs one frame as the main loop does and counts what its drawing allocates.
Counts CountedFrame(SdlBackend& backend, GameLoop& loop) {
    backend.BeginFrame();
    ScreensInputStep();
    for (int due = loop.clock.Advance(backend.DeltaTime()); due > 0; --due) {
        ScreensActivityStep();
        ++loop.steps;
    }
    const long programBefore = allocationcounter::allocations;
    const long sdlBefore = sdlAllocations;
    allocationcounter::counting = true;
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
        TempFolder folder;
        SdlBackend backend;
        PlatformBackend* previous = InstallBackend(&backend);
        SdlBackendOptions options;
        options.headless = headless;
        options.assetsDir = ZANDREL_ASSETS_DIR;
        options.dataDir = folder.File("data");
        std::string error;
        ASSERT_TRUE(backend.Open(options, error)) << error;
        GameScreenObject::Register([&backend] { backend.FixScreenSize(); });
        LoadScreen(GameScreenObject::kScreenName);
        ApplyScreenChanges();
        Zandrel* game = GameScreenObject::FindController();
        ASSERT_NE(game, nullptr);
        GameLoop loop(backend, 32);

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

        ResetScreens();
        ClearScheduledCalls();
        backend.Close();
        InstallBackend(previous);
    }
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
