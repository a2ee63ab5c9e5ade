#include "app/GameLoop.h"

#include "platform/ScreenDriver.h"

GameLoop::GameLoop(LoopBackend& backend, int stepsPerSecond) : clock(stepsPerSecond), backend_(backend) {}

bool GameLoop::RunFrame() {
    backend_.BeginFrame();
    if (backend_.paused()) {
        backend_.WaitForEvents();
        return false;
    }
    ScreensInputStep();
    const int due = clock.Advance(backend_.DeltaTime());
    for (int i = 0; i < due; ++i) {
        ScreensActivityStep();
        ++steps;
    }
    backend_.BeginDraw();
    SetDrawMatrix(DrawMatrix{});
    ScreensDrawStep();
    backend_.EndDraw();
    ++frames;
    RunScheduledCalls(backend_.DeltaTime());
    ApplyScreenChanges();
    return true;
}
