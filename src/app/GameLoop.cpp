/*
 * Runs one frame from start to finish: input, then the game's steps, then drawing and presenting,
 * and last the calls and screen changes due between frames. Whether the game is covered is decided
 * once, after the input is read, and that answer governs both its steps and its drawing for the
 * whole frame.
 */
#include "app/GameLoop.h"

#include <chrono>
#include <cstdio>

#include "app/GameScreenObject.h"
#include "app/RunRecorder.h"
#include "platform/AdService.h"
#include "platform/ConsentService.h"
#include "platform/ScreenDriver.h"
#include "shell/PageNames.h"

GameLoop::GameLoop(LoopBackend& backend, int stepsPerSecond) : clock(stepsPerSecond), backend_(backend) {}

bool GameLoop::RunFrame() {
    const auto start = std::chrono::steady_clock::now();
    backend_.BeginFrame();
    // A paused pass returns before the clock advances, so no time piles up to be caught up later;
    // held recorder lines can still be written.
    if (backend_.paused()) {
        if (recorder != nullptr) {
            recorder->FlushIfDue();
        }
        backend_.WaitForEvents();
        return false;
    }
    // Here a script's presses and the window's events have both become the
    // frame's input: what a recording keeps.
    if (recorder != nullptr) {
        recorder->RecordFrame(backend_);
    }
    // The consent form lies above the ads. While either covers the game, it
    // takes the input and the game is suspended, as a phone suspends it.
    ServiceOverlay& consent = CurrentConsentService();
    ServiceOverlay& ads = CurrentAdService();
    // Taken before the overlays get their input: a form closed in this frame still hides the game
    // until the next, so the closing press does not also reach the game in this frame.
    const bool covered = GameCovered();
    if (consent.CoversGame()) {
        consent.OverlayInput();
    } else {
        ads.OverlayInput();
    }
    if (!covered) {
        ScreensInputStep();
        const int due = clock.Advance(backend_.DeltaTime());
        // At 32 steps a second a frame of 1/60 s holds 0.53 of a step, so the first frame runs
        // none and the second runs one.
        for (int i = 0; i < due; ++i) {
            ScreensActivityStep();
            ++steps;
        }
    }
    const auto drawStart = std::chrono::steady_clock::now();
    backend_.BeginDraw();
    SetDrawMatrix(DrawMatrix{});
    if (!covered) {
        SetStepBlend(blend ? clock.Fraction() : 1.0f);
        ScreensDrawStep();
        SetStepBlend(1);
    }
    ads.DrawOverlay();
    consent.DrawOverlay();
    backend_.EndDraw();
    if (recordFrameTimes) {
        frameDrawSeconds.push_back(
            std::chrono::duration<float>(std::chrono::steady_clock::now() - drawStart).count());
        const Zandrel* game = GameScreenObject::FindController();
        frameDrew.push_back(game == nullptr ? 0 : game->tranghientai == kIntroPage ? 1 : 2);
    }
    if (recordFrameTimes && frames == 0) {
        std::printf("first frame\n");
        std::fflush(stdout);
    }
    ++frames;
    RunScheduledCalls(backend_.DeltaTime());
    ApplyScreenChanges();
    if (recordFrameTimes) {
        frameSeconds.push_back(
            std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count());
    }
    return true;
}

bool GameLoop::GameCovered() {
    return CurrentConsentService().CoversGame() || CurrentAdService().CoversGame();
}
