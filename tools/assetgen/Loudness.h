// How loud a sound is heard on a small speaker: the samples high-passed at
// 200 Hz (two one-pole stages; a phone speaker gives little below that),
// then the strongest root-mean-square over 100 ms windows (10 ms apart), in
// dB below full scale. The baker sets every sound to one loudness with it,
// and the tests of the baked sounds measure them with it.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

inline double SpeakerLoudnessDb(std::span<const float> samples, int sampleRate) {
    constexpr double kCutoffHz = 200;
    const double k = std::exp(-2 * std::numbers::pi * kCutoffHz / sampleRate);
    std::vector<double> filtered(samples.begin(), samples.end());
    for (int stage = 0; stage < 2; ++stage) {
        double previousIn = 0;
        double previousOut = 0;
        for (double& s : filtered) {
            const double out = k * (previousOut + s - previousIn);
            previousIn = s;
            previousOut = out;
            s = out;
        }
    }
    const std::size_t window = static_cast<std::size_t>(sampleRate / 10);
    const std::size_t hop = static_cast<std::size_t>(sampleRate / 100);
    double strongest = 0;
    for (std::size_t start = 0; start == 0 || start + window <= filtered.size(); start += hop) {
        const std::size_t end = std::min(filtered.size(), start + window);
        double energy = 0;
        for (std::size_t i = start; i < end; ++i) {
            energy += filtered[i] * filtered[i];
        }
        strongest = std::max(strongest, energy / static_cast<double>(window));
        if (end == filtered.size()) {
            break;
        }
    }
    return strongest > 0 ? 10 * std::log10(strongest) : -200.0;
}
