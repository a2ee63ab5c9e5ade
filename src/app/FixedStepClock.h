// The fixed-step clock of the main loop: frame time goes into an
// accumulator, and each whole step it holds becomes one activity step. At
// most kMaxStepsPerFrame steps run in one frame; the rest of a long stall is
// dropped, never caught up.
#pragma once

class FixedStepClock {
public:
    static constexpr int kDefaultStepRate = 32;  // one second of level time is 32 steps
    static constexpr int kMaxStepsPerFrame = 8;

    explicit FixedStepClock(int stepsPerSecond = kDefaultStepRate);

    // Adds one frame's time and answers how many activity steps to run now.
    int Advance(double frameSeconds);
    // How far the clock has run into the next step, 0 up to (not including) 1:
    // what drawing blends the two latest steps by.
    float Fraction() const;

    double stepSeconds;      // length of one activity step
    double accumulated = 0;  // time not yet turned into steps, below one step after Advance
};
