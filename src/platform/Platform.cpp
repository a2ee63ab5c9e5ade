#include "platform/Platform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Answers every call harmlessly until a real backend is installed.
class NullBackend : public PlatformBackend {
public:
    void DrawTexture(const Rect&, const Texture&, const DrawMatrix&) override {}
    std::shared_ptr<Texture> LoadTexture(std::string_view) override { return nullptr; }
    std::shared_ptr<SoundClip> LoadSound(std::string_view) override { return nullptr; }
    void PlaySound(const SoundClip&, float) override {}
    bool PointerPressed() override { return false; }
    Point PointerPosition() override { return {}; }
    bool BackKeyPressed() override { return false; }
    int ScreenWidth() override { return kDesignWidth; }
    int ScreenHeight() override { return kDesignHeight; }
    float DeltaTime() override { return 0; }
    std::optional<std::string> PrefGet(std::string_view) override { return std::nullopt; }
    void PrefSet(std::string_view, std::string_view) override {}
    void PrefFlush() override {}
    void QuitApp() override {}
    void OpenUrl(std::string_view) override {}
    void Log(std::string_view) override {}
    void LogError(std::string_view) override {}
};

// `owner` is only compared as an address, never followed. `dueTime` is on the scheduler's clock,
// and `order` settles which of two calls due at the same time runs first.
struct ScheduledCall {
    const void* owner;
    std::string name;
    double dueTime;
    std::uint64_t order;
    std::function<void()> call;
};

// The platform's shared state: the installed backend, the draw matrix, the
// step blend and the scheduler. Kept in one place so that tests can reset it
// as a whole.
struct PlatformState {
    NullBackend nullBackend;
    // Points into this same object and is never null, so callers need no check; a copy of the
    // state would point at the wrong `nullBackend`.
    PlatformBackend* backend = &nullBackend;
    DrawMatrix drawMatrix;
    float stepBlend = 1;
    std::optional<Point> standInPress;
    std::vector<ScheduledCall> calls;
    double clock = 0;
    std::uint64_t nextOrder = 0;
};

PlatformState& State() {
    // Built on first use, so it is ready even for code that runs during static initialisation.
    static PlatformState state;
    return state;
}

}  // namespace

// --- Randomness: one 64-bit generator (splitmix64), the same on every
// compiler, so that a seed repeats a run exactly.

void PlatformBackend::SeedRandom(std::uint64_t seed) {
    randomState_ = seed;
}

// The state moves on by a fixed step, and only a copy of it is mixed; the answer is the upper half
// of the mixed value.
std::uint32_t PlatformBackend::NextRandom32() {
    randomState_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = randomState_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

// `max` itself is never answered. An empty range answers `min` without drawing a number, so the
// sequence does not move on.
int PlatformBackend::RandomInt(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened first, because the distance between two ints can exceed an int. The draw is then
    // scaled by multiplying and keeping the upper 32 bits: for 5 to 15 the span is 10, a draw of
    // 2^31 gives offset 5 and so 10, and the largest draw gives offset 9 and so 14.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextRandom32()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(offset));
}

float PlatformBackend::RandomFloat(float min, float max) {
    // 2^24 + 1 evenly spaced values from 0 to 1, both ends included.
    const std::uint32_t steps = 1u << 24;
    // Multiplying by `steps` + 1 lets `k` reach `steps` itself: the largest draw gives exactly
    // 2^24, hence a `unit` of 1. A float holds every whole number up to 2^24 exactly, so the
    // conversion below loses nothing.
    const std::uint32_t k =
        static_cast<std::uint32_t>((static_cast<std::uint64_t>(NextRandom32()) * (steps + 1ull)) >> 32);
    const float unit = static_cast<float>(k) / static_cast<float>(steps);
    return min + (max - min) * unit;
}

PlatformBackend* InstallBackend(PlatformBackend* backend) {
    PlatformState& state = State();
    // The built-in backend is answered as null, and null installs it again, so a caller can
    // restore the earlier state by passing the answer back. The backend is not owned and must live
    // until it is replaced.
    PlatformBackend* previous = state.backend == &state.nullBackend ? nullptr : state.backend;
    state.backend = backend != nullptr ? backend : &state.nullBackend;
    state.drawMatrix = DrawMatrix{};
    state.stepBlend = 1;
    state.standInPress.reset();
    return previous;
}

PlatformBackend& CurrentBackend() {
    return *State().backend;
}

// --- Drawing

void DrawTexture(const Rect& pixelRect, const Texture* texture) {
    if (texture == nullptr) {
        return;
    }
    CurrentBackend().DrawTexture(pixelRect, *texture, State().drawMatrix);
}

DrawMatrix GetDrawMatrix() {
    return State().drawMatrix;
}

void SetDrawMatrix(const DrawMatrix& matrix) {
    State().drawMatrix = matrix;
}

void RotateAroundPivot(float angleDegrees, Point pivot) {
    const float radians = angleDegrees * (std::numbers::pi_v<float> / 180.0f);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Rotation about the pivot in y-down screen space: (1, 0) goes to (cos, sin).
    DrawMatrix turn;
    turn.a = cosine;
    turn.b = sine;
    turn.c = -sine;
    turn.d = cosine;
    // The shift is the pivot less its turned image, which keeps the pivot in place. For 90 degrees
    // about (10, 0) the image is (0, 10) and the shift (10, -10), so the point (12, 0) lands on
    // (10, 2).
    turn.tx = pivot.x - (cosine * pivot.x - sine * pivot.y);
    turn.ty = pivot.y - (sine * pivot.x + cosine * pivot.y);
    // Turns and shifts add up until the matrix is set anew; to undo one, take `GetDrawMatrix`
    // beforehand and hand it back to `SetDrawMatrix`.
    State().drawMatrix = DrawMatrix::Compose(turn, State().drawMatrix);
}

void TranslateDrawing(Point pixels) {
    DrawMatrix shift;
    shift.tx = pixels.x;
    shift.ty = pixels.y;
    State().drawMatrix = DrawMatrix::Compose(shift, State().drawMatrix);
}

float StepBlend() {
    return State().stepBlend;
}

void SetStepBlend(float fraction) {
    // Clamping would let a NaN through, since every comparison with it is false, so it is taken as
    // a full step.
    State().stepBlend = std::isnan(fraction) ? 1.0f : std::clamp(fraction, 0.0f, 1.0f);
}

// --- Resources

std::shared_ptr<Texture> LoadTexture(std::string_view path) {
    return CurrentBackend().LoadTexture(path);
}

void DecodeAhead(const Texture* texture) {
    if (texture != nullptr) {
        CurrentBackend().DecodeAhead(*texture);
    }
}

std::shared_ptr<Texture> NewTexture(int width, int height) {
    return std::make_shared<Texture>(width, height);
}

std::shared_ptr<SoundClip> LoadSound(std::string_view path) {
    return CurrentBackend().LoadSound(path);
}

void PlaySound(const SoundClip* clip, float volume) {
    if (clip == nullptr) {
        return;
    }
    CurrentBackend().PlaySound(*clip, std::clamp(volume, 0.0f, 1.0f));
}

// --- Input and screen

bool PointerPressed() {
    return State().standInPress.has_value() || CurrentBackend().PointerPressed();
}
Point PointerPosition() {
    const std::optional<Point>& standIn = State().standInPress;
    return standIn ? *standIn : CurrentBackend().PointerPosition();
}
bool BackKeyPressed() {
    return CurrentBackend().BackKeyPressed();
}
bool KeyPressed(KeyboardKey key) {
    return CurrentBackend().KeyPressed(key);
}
bool PadButtonPressed(PadButton button) {
    return CurrentBackend().PadButtonPressed(button);
}
void BeginStandInPress(Point pixel) {
    State().standInPress = pixel;
}
void EndStandInPress() {
    State().standInPress.reset();
}
int ScreenWidth() {
    return CurrentBackend().ScreenWidth();
}
int ScreenHeight() {
    return CurrentBackend().ScreenHeight();
}
float DeltaTime() {
    return CurrentBackend().DeltaTime();
}

// --- Randomness

int RandomInt(int min, int max) {
    // The generator's state is in the backend, so a seed holds only for the backend it was given
    // to.
    return CurrentBackend().RandomInt(min, max);
}
float RandomFloat(float min, float max) {
    return CurrentBackend().RandomFloat(min, max);
}

// --- PrefStore

std::string PrefGetString(std::string_view key, std::string_view fallback) {
    std::optional<std::string> value = CurrentBackend().PrefGet(key);
    // The fallback stands in for a missing key only; a stored empty string is answered as it is.
    return value ? *value : std::string(fallback);
}

void PrefSetString(std::string_view key, std::string_view value) {
    CurrentBackend().PrefSet(key, value);
}

bool PrefHasKey(std::string_view key) {
    return CurrentBackend().PrefGet(key).has_value();
}

int PrefGetInt(std::string_view key, int fallback) {
    const std::optional<std::string> value = CurrentBackend().PrefGet(key);
    if (!value) {
        return fallback;
    }
    int number = 0;
    const char* end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, number);
    // The whole text must be a number that fits an int: "12" gives 12, while "12px", "+5", an
    // empty text and "99999999999" give the fallback.
    return error == std::errc{} && stop == end ? number : fallback;
}

void PrefFlush() {
    CurrentBackend().PrefFlush();
}

// --- Scheduler

void ScheduleCall(const void* owner, std::string_view name, float delaySeconds, std::function<void()> call) {
    PlatformState& state = State();
    // A negative delay counts as none. A call with the same owner and name is added beside the
    // earlier one, not in place of it.
    state.calls.push_back({owner, std::string(name), state.clock + std::max(delaySeconds, 0.0f),
                           state.nextOrder++, std::move(call)});
}

void CancelScheduledCalls(const void* owner, std::string_view name) {
    std::vector<ScheduledCall>& calls = State().calls;
    std::erase_if(calls, [&](const ScheduledCall& entry) {
        // An empty name cancels all the owner's calls. An owner that its calls make use of must
        // cancel them before it goes away.
        return entry.owner == owner && (name.empty() || entry.name == name);
    });
}

void RunScheduledCalls(double elapsedSeconds) {
    PlatformState& state = State();
    // A negative time is ignored, so the clock never runs backwards.
    state.clock += std::max(elapsedSeconds, 0.0);
    // Frame times add up with rounding errors (thirty frames of 1/60 s come
    // to a hair under 0.5 s), so a call due within a microsecond counts as due.
    constexpr double kDueTolerance = 1e-6;
    // A call may schedule or cancel others, so pick the earliest due call
    // afresh each time.
    for (;;) {
        auto due = state.calls.end();
        for (auto it = state.calls.begin(); it != state.calls.end(); ++it) {
            if (it->dueTime > state.clock + kDueTolerance) {
                continue;
            }
            // Earliest due time first, then the order of scheduling. If the clock jumps from 0 to
            // 2, a call due at 0.5 runs before one due at 1; a call scheduled by either without
            // delay is due at 2 and still runs in this pass. A call that keeps scheduling itself
            // therefore needs a delay, or the loop does not end.
            if (due == state.calls.end() || it->dueTime < due->dueTime ||
                (it->dueTime == due->dueTime && it->order < due->order)) {
                due = it;
            }
        }
        if (due == state.calls.end()) {
            return;
        }
        // Taken out of the list before it runs: the call may add entries, which can move the
        // vector's memory, or cancel its own name, which would destroy the function while it runs.
        std::function<void()> call = std::move(due->call);
        state.calls.erase(due);
        call();
    }
}

void ClearScheduledCalls() {
    State().calls.clear();
    // Due times are measured on this clock, so it may start again from zero only once the list is
    // empty.
    State().clock = 0;
}

int PendingScheduledCalls() {
    // A call that is running has already left the list and is not counted.
    return static_cast<int>(State().calls.size());
}

// --- Application

void QuitApp() {
    CurrentBackend().QuitApp();
}
void OpenUrl(std::string_view url) {
    CurrentBackend().OpenUrl(url);
}
std::string AppIdentifier() {
    return CurrentBackend().AppIdentifier();
}
void Log(std::string_view message) {
    CurrentBackend().Log(message);
}
void LogError(std::string_view message) {
    CurrentBackend().LogError(message);
}
void SetTargetFrameRate(int framesPerSecond) {
    CurrentBackend().SetTargetFrameRate(framesPerSecond);
}
void SetVSyncCount(int count) {
    CurrentBackend().SetVSyncCount(count);
}
void SetScreenOrientation(ScreenOrientation orientation) {
    CurrentBackend().SetScreenOrientation(orientation);
}
