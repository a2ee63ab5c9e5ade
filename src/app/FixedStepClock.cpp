#include "app/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace {

// Frame times are sums of binary fractions (1/60 s) measured against other
// binary fractions (1/32 s); a step that is due up to this much early still
// counts, so that rounding never shifts a step to the next frame.
constexpr double kTolerance = 1e-9;

}  // namespace

FixedStepClock::FixedStepClock(int stepsPerSecond) : stepSeconds(1.0 / std::max(stepsPerSecond, 1)) {}

int FixedStepClock::Advance(double frameSeconds) {
    accumulated += std::max(frameSeconds, 0.0);
    const double due = std::floor(accumulated / stepSeconds + kTolerance);
    if (due > kMaxStepsPerFrame) {
        // A stall: run the most a frame allows and drop the whole steps left.
        accumulated = std::max(accumulated - due * stepSeconds, 0.0);
        return kMaxStepsPerFrame;
    }
    const int steps = static_cast<int>(due);
    accumulated = std::max(accumulated - steps * stepSeconds, 0.0);
    return steps;
}

float FixedStepClock::Fraction() const {
    return static_cast<float>(std::clamp(accumulated / stepSeconds, 0.0, 1.0));
}
