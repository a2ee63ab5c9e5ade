#include <gtest/gtest.h>

#include "app/FixedStepClock.h"

namespace {

int StepsOver(FixedStepClock& clock, int frames, double frameSeconds) {
    int steps = 0;
    for (int i = 0; i < frames; ++i) {
        steps += clock.Advance(frameSeconds);
    }
    return steps;
}

TEST(FixedStepClockTest, StepsFollowTheStepRateAtAnyFrameRate) {
    const struct {
        int stepRate;
        int frames;
        double frameSeconds;
        int steps;
    } cases[] = {
        {32, 60, 1.0 / 60, 32},    // one second at 60 frames per second
        {32, 600, 1.0 / 60, 320},  // ten seconds: no drift
        {32, 144, 1.0 / 144, 32},  // a fast display
        {60, 60, 1.0 / 60, 60},    // one step per frame
        {32, 30, 1.0 / 30, 32},    // a slow display, two steps a frame
    };
    for (const auto& c : cases) {
        FixedStepClock clock(c.stepRate);
        EXPECT_EQ(StepsOver(clock, c.frames, c.frameSeconds), c.steps) << c.stepRate << " / " << c.frames;
    }
}

TEST(FixedStepClockTest, AStallRunsAtMostEightStepsAndDropsTheRest) {
    FixedStepClock clock(32);
    EXPECT_EQ(clock.Advance(2.0), FixedStepClock::kMaxStepsPerFrame);
    // Nothing of the stall is caught up later.
    EXPECT_EQ(clock.Advance(1.0 / 64), 0);
    EXPECT_EQ(clock.Advance(1.0 / 64), 1);
    EXPECT_EQ(clock.Advance(8.0 / 32), 8);
}

// What drawing blends the two latest steps by: the share of a step the
// clock holds after the steps it has run, below one after a stall too.
TEST(FixedStepClockTest, TheFractionIsHowFarTheClockHasRunIntoTheNextStep) {
    FixedStepClock clock(32);
    const struct {
        double frameSeconds;
        int steps;
        float fraction;
    } frames[] = {
        {1.0 / 64, 0, 0.5f},         {1.0 / 64, 1, 0}, {3.0 / 128, 0, 0.75f}, {1.0 / 128, 1, 0},
        {2.0 + 1.0 / 128, 8, 0.25f},  // a stall drops its whole steps
    };
    for (const auto& frame : frames) {
        EXPECT_EQ(clock.Advance(frame.frameSeconds), frame.steps) << frame.frameSeconds;
        EXPECT_EQ(clock.Fraction(), frame.fraction) << frame.frameSeconds;
    }
}

}  // namespace
