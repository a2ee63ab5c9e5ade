// The main loop: one rendered frame at a time. Each frame reads the input,
// runs InputStep once, as many ActivityStep calls as the fixed-step clock
// holds, then DrawStep and the present; between frames it runs the scheduled
// calls and carries out screen changes. The drawing may blend what moves
// between the two latest steps. While the window is minimised or
// unfocused (the page hidden), no frame runs. The ad and consent services
// draw over the game; while their full-screen content shows, the game is
// suspended. Used by the desktop program and by the browser page alike.
#pragma once

#include <cstdint>
#include <vector>

#include "app/FixedStepClock.h"
#include "platform/LoopBackend.h"

class RunRecorder;

class GameLoop {
public:
    GameLoop(LoopBackend& backend, int stepsPerSecond);

    // Runs one frame; answers false when the loop is paused and no frame ran.
    bool RunFrame();
    // Whether the game or the window asked to quit.
    bool Ended() const { return backend_.quitRequested(); }

    LoopBackend& backend() { return backend_; }

    // Whether a service's full-screen content covers the game (which then
    // takes no input, runs no activity step and is not drawn).
    static bool GameCovered();

    FixedStepClock clock;
    std::int64_t frames = 0;          // rendered frames so far
    std::int64_t steps = 0;           // activity steps so far
    RunRecorder* recorder = nullptr;  // given every frame that runs, when recording
    // Whether the game is drawn blended between its two latest activity
    // steps (on in a window and the browser); off, every frame draws the
    // latest step as it stands. Drawing only: the steps run the same.
    bool blend = false;

    // For the benchmark: the wall-clock seconds of every frame, kept when
    // asked for, and the line "first frame" on the standard output as soon
    // as the first frame is presented.
    // With each frame, what it drew: 0 another screen than the game's, 1
    // the game's intro, 2 another page of the game.
    bool recordFrameTimes = false;
    std::vector<float> frameSeconds;
    std::vector<float> frameDrawSeconds;  // of each frame, its drawing: from BeginDraw to the end of EndDraw
    std::vector<std::uint8_t> frameDrew;

private:
    LoopBackend& backend_;
};
