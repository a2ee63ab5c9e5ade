#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>

#include "Loudness.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPeak = 0.84f;  // -1.5 dBFS
// Every sound is set to this loudness on a small speaker (Loudness.h), or as
// near as its peak allows, so that no sound drowns the others.
constexpr double kLoudnessDb = -17.0;

// A small deterministic noise source (xorshift32), so every bake is identical.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// A one-pole low-pass filter.
class LowPass {
public:
    explicit LowPass(float cutoffHz) { SetCutoff(cutoffHz); }
    void SetCutoff(float cutoffHz) { k_ = 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate); }
    float Run(float x) {
        y_ += k_ * (x - y_);
        return y_;
    }

private:
    float k_ = 0;
    float y_ = 0;
};

std::vector<float> Samples(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
}

float TimeOf(std::size_t i) {
    return static_cast<float>(i) / kSampleRate;
}

// Adds a decaying sine partial starting at `start` seconds.
void AddTone(std::vector<float>& out, float start, float freq, float amplitude, float decay,
             float attack = 0.004f) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    for (std::size_t i = first; i < out.size(); ++i) {
        const float t = TimeOf(i - first);
        const float envelope = std::min(1.0f, t / attack) * std::exp(-t * decay);
        out[i] += amplitude * envelope * std::sin(kTwoPi * freq * t);
    }
}

// Button click: a very short bright tick with a soft body.
std::vector<float> Click() {
    std::vector<float> out = Samples(0.09f);
    Noise noise(11);
    LowPass body(3000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        out[i] = 0.6f * std::exp(-t * 90) * std::sin(kTwoPi * 1750 * t) +
                 0.5f * std::exp(-t * 250) * body.Run(noise.Next());
    }
    return out;
}

// Coin: two bright square-ish notes, B5 then E6.
std::vector<float> Coin() {
    std::vector<float> out = Samples(0.5f);
    for (const auto& [start, freq] : {std::pair{0.0f, 987.8f}, std::pair{0.075f, 1318.5f}}) {
        for (int harmonic = 1; harmonic <= 7; harmonic += 2) {
            AddTone(out, start, freq * harmonic, 0.5f / harmonic, start == 0 ? 30.0f : 7.0f);
        }
    }
    return out;
}

// Warning: two short low "uh-uh" tones, the second a step lower: a soft
// refusal, round rather than rasping (a few mellow harmonics), each with
// short ramps so the gate does not click.
std::vector<float> WarningBuzz() {
    std::vector<float> out = Samples(0.5f);
    LowPass tone(1400);
    auto gate = [](float t, float from, float to) {
        constexpr float kRamp = 0.012f;
        return std::clamp(std::min(t - from, to - t) / kRamp, 0.0f, 1.0f);
    };
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float pitch = t < 0.23f ? 330.0f : 262.0f;
        phase += kTwoPi * pitch / kSampleRate;
        const float voice = std::sin(phase) + 0.45f * std::sin(2 * phase) + 0.2f * std::sin(3 * phase);
        out[i] = tone.Run(voice * std::max(gate(t, 0.0f, 0.19f), gate(t, 0.25f, 0.45f)));
    }
    return out;
}

// Clink of the hook on a catch: inharmonic metal partials, quickly fading.
std::vector<float> Clink() {
    std::vector<float> out = Samples(0.4f);
    AddTone(out, 0, 2350, 0.5f, 14, 0.001f);
    AddTone(out, 0, 3720, 0.35f, 18, 0.001f);
    AddTone(out, 0, 5410, 0.25f, 24, 0.001f);
    AddTone(out, 0, 1180, 0.2f, 10, 0.001f);
    return out;
}

// Whoosh of the rope going out: noise through a sweeping filter.
std::vector<float> Whoosh() {
    std::vector<float> out = Samples(0.42f);
    Noise noise(23);
    LowPass low(400);
    LowPass lower(200);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i) / 0.42f;
        const float sweep = std::sin(std::numbers::pi_v<float> * t);
        low.SetCutoff(300 + 2500 * sweep);
        lower.SetCutoff(150 + 900 * sweep);
        const float n = noise.Next();
        out[i] = (low.Run(n) - lower.Run(n) * 0.6f) * sweep * sweep * 2.5f;
    }
    return out;
}

// Reel: a ratchet of six ticks.
std::vector<float> ReelTick() {
    std::vector<float> out = Samples(0.33f);
    Noise noise(37);
    for (int tick = 0; tick < 6; ++tick) {
        const auto first = static_cast<std::size_t>((0.01f + tick * 0.05f) * kSampleRate);
        LowPass shape(5000);
        for (std::size_t i = first; i < out.size() && i < first + 1500; ++i) {
            const float t = TimeOf(i - first);
            out[i] +=
                std::exp(-t * 160) * (0.6f * std::sin(kTwoPi * 2600 * t) + 0.4f * shape.Run(noise.Next()));
        }
    }
    return out;
}

// Dynamite thrown: a short fizz, then a pop.
std::vector<float> FizzPop() {
    std::vector<float> out = Samples(0.7f);
    Noise noise(41);
    LowPass hiss(7000);
    LowPass thump(500);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        float value = 0;
        if (t < 0.3f) {
            const float n = noise.Next();
            value += 0.35f * (n - hiss.Run(n)) * std::min(1.0f, t / 0.05f);
        }
        if (t >= 0.28f) {
            const float u = t - 0.28f;
            value += std::exp(-u * 14) *
                     (0.8f * thump.Run(noise.Next()) * 3.0f + 0.5f * std::sin(kTwoPi * (120 - 60 * u) * u));
        }
        out[i] = value;
    }
    return out;
}

// Boom: a crack, then a low rumble with a falling thump. The crack (noise
// between 400 Hz and 3 kHz, and a snap at the start) carries the blast on
// small speakers, which play little of the rumble below 300 Hz.
std::vector<float> Boom() {
    std::vector<float> out = Samples(1.3f);
    Noise noise(53);
    LowPass rumble(300);
    LowPass crackTop(3000);
    LowPass crackFloor(400);
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        phase += kTwoPi * (95.0f * std::exp(-t * 3) + 35.0f) / kSampleRate;
        const float n = noise.Next();
        const float crack = crackTop.Run(n) - crackFloor.Run(n);
        out[i] = std::exp(-t * 3.2f) * (0.9f * std::sin(phase) + 2.2f * rumble.Run(n)) +
                 (std::exp(-t * 7) * 1.4f + std::exp(-t * 60) * 1.6f) * crack;
    }
    return out;
}

// Fanfare: a rising brassy arpeggio ending on a held chord.
std::vector<float> Fanfare() {
    std::vector<float> out = Samples(1.2f);
    const std::pair<float, float> notes[] = {
        {0.0f, 523.3f}, {0.12f, 659.3f}, {0.24f, 784.0f}, {0.36f, 1046.5f}};
    for (const auto& [start, freq] : notes) {
        const float decay = start < 0.3f ? 6.0f : 2.6f;
        for (int harmonic = 1; harmonic <= 6; ++harmonic) {
            AddTone(out, start, freq * harmonic, 0.28f / harmonic, decay + harmonic * 0.8f, 0.015f);
        }
    }
    return out;
}

// Chime of a completed gem set: bell partials on a bright arpeggio.
std::vector<float> Chime() {
    std::vector<float> out = Samples(1.25f);
    const float notes[] = {1318.5f, 1568.0f, 2093.0f};
    for (int k = 0; k < 3; ++k) {
        const float start = 0.09f * k;
        AddTone(out, start, notes[k], 0.4f, 3.5f, 0.002f);
        AddTone(out, start, notes[k] * 2.76f, 0.15f, 7.0f, 0.002f);
        AddTone(out, start, notes[k] * 5.4f, 0.06f, 12.0f, 0.002f);
    }
    return out;
}

// Burning fuse: hiss with random crackles.
std::vector<float> Fuse() {
    std::vector<float> out = Samples(2.2f);
    Noise noise(67);
    Noise crackles(71);
    LowPass hiss(9000);
    LowPass body(1200);
    float crackle = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float n = noise.Next();
        if (crackles.Next() > 0.9993f) {
            crackle = 1.0f;
        }
        crackle *= 0.992f;
        const float sputter = 0.75f + 0.25f * std::sin(kTwoPi * 7.0f * TimeOf(i));
        out[i] = 0.3f * (n - hiss.Run(n)) * sputter + crackle * body.Run(n) * 3.0f;
    }
    return out;
}

// Fades the ends with raised-cosine ramps and scales the sound to
// kLoudnessDb, or less where its peak would pass kPeak.
void Finish(std::vector<float>& samples) {
    const std::size_t fadeIn = std::min<std::size_t>(samples.size() / 4, kSampleRate / 400);
    const std::size_t fadeOut = std::min<std::size_t>(samples.size() / 3, kSampleRate / 40);
    for (std::size_t i = 0; i < fadeIn; ++i) {
        samples[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        samples[samples.size() - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / fadeOut);
    }
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    if (peak > 0) {
        const double loudness = SpeakerLoudnessDb(samples, kSampleRate);
        const auto gain = static_cast<float>(std::pow(10.0, (kLoudnessDb - loudness) / 20));
        const float scale = std::min(gain, kPeak / peak);
        for (float& s : samples) {
            s *= scale;
        }
    }
}

}  // namespace

std::vector<float> SynthesiseSound(SoundId id) {
    using Maker = std::vector<float> (*)();
    struct Recipe {
        SoundId id;
        Maker make;
    };
    static constexpr Recipe kRecipes[] = {
        {SoundId::AmChon, Click},     {SoundId::AmAnTien, Coin},     {SoundId::AmCanhBao, WarningBuzz},
        {SoundId::AmGapTrung, Clink}, {SoundId::AmPhongDay, Whoosh}, {SoundId::AmKeoDay, ReelTick},
        {SoundId::AmPhaoNo, FizzPop}, {SoundId::AmBomNo, Boom},      {SoundId::AmMucTieu, Fanfare},
        {SoundId::AmBoSuuTap, Chime}, {SoundId::AmLuaChay, Fuse},
    };
    for (const Recipe& recipe : kRecipes) {
        if (recipe.id == id) {
            std::vector<float> samples = recipe.make();
            Finish(samples);

            return samples;
        }
    }
    return {};
}

bool WriteWav(const std::vector<float>& samples, const std::string& file) {
    std::vector<unsigned char> out;
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    };
    auto tag = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kSampleRate, 4);
    put(kSampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (float s : samples) {
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put(static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xffff, 2);
    }
    FILE* f = std::fopen(file.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && written;
}
