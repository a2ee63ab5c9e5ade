// The platform services the game reaches: drawing, textures, sound, input,
// the key-value store, timers, screens, randomness and the application.
//
// Game code calls only the free functions declared here. Each dispatches to
// the one installed PlatformBackend (the SDL backend in the game, the fake
// backend in tests). The draw matrix, the step blend, the scheduler and the
// screen registry are kept here, shared by every backend.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/SoundClip.h"
#include "platform/Texture.h"

class AdService;
class ConsentService;

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

// The keyboard keys the game reads (Escape and Backspace are the back key).
enum class KeyboardKey : std::uint8_t { Left, Right, Up, Down, Enter, Space, P, M, Count };
// The gamepad buttons the game reads, by their place on a standard pad; the
// left stick pushed past its dead zone counts as the pad's arrows.
enum class PadButton : std::uint8_t { A, B, Y, Start, Left, Right, Up, Down, Count };

// What a backend provides. Every operation has a harmless default so that a
// backend overrides only what it serves; the game never sees this class.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    // Drawing: stretch `texture` into the screen-pixel rectangle `pixelRect`
    // (origin top-left, y down) after transforming its corners by `matrix`.
    virtual void DrawTexture(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) = 0;

    // Resources by path without extension; null when absent.
    virtual std::shared_ptr<Texture> LoadTexture(std::string_view path) = 0;
    virtual std::shared_ptr<SoundClip> LoadSound(std::string_view path) = 0;
    // A loaded picture the game will draw soon: its decode may start now.
    virtual void DecodeAhead(const Texture&) {}
    virtual void PlaySound(const SoundClip& clip, float volume) = 0;

    // Input of the current frame.
    virtual bool PointerPressed() = 0;
    virtual Point PointerPosition() = 0;  // screen pixels, origin bottom-left
    virtual bool BackKeyPressed() = 0;
    // Whether the key, or the button on any connected gamepad, went down this frame.
    virtual bool KeyPressed(KeyboardKey) { return false; }
    virtual bool PadButtonPressed(PadButton) { return false; }
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual float DeltaTime() = 0;  // seconds of the last rendered frame

    // Key-value store.
    virtual std::optional<std::string> PrefGet(std::string_view key) = 0;
    virtual void PrefSet(std::string_view key, std::string_view value) = 0;
    virtual void PrefFlush() = 0;

    // Randomness; the base class holds the one seeded generator.
    virtual int RandomInt(int min, int max);
    virtual float RandomFloat(float min, float max);
    void SeedRandom(std::uint64_t seed);

    // Application.
    virtual void QuitApp() = 0;
    virtual void OpenUrl(std::string_view url) = 0;
    virtual std::string AppIdentifier() { return "com.zandrel.mine"; }
    virtual void Log(std::string_view message) = 0;
    virtual void LogError(std::string_view message) = 0;
    virtual void SetTargetFrameRate(int) {}
    virtual void SetVSyncCount(int) {}
    virtual void SetScreenOrientation(ScreenOrientation) {}

protected:
    std::uint64_t randomState_ = 0x9E3779B97F4A7C15ull;
    std::uint32_t NextRandom32();
};

// Installs `backend` for all platform calls and answers the one it replaces.
PlatformBackend* InstallBackend(PlatformBackend* backend);
PlatformBackend& CurrentBackend();

// --- Drawing -------------------------------------------------------------
void DrawTexture(const Rect& pixelRect, const Texture* texture);
inline void DrawTexture(const Rect& pixelRect, const std::shared_ptr<Texture>& texture) {
    DrawTexture(pixelRect, texture.get());
}
DrawMatrix GetDrawMatrix();
void SetDrawMatrix(const DrawMatrix& matrix);
// Turns everything drawn afterwards by `angleDegrees` around the screen-pixel
// point `pivot`; a positive angle turns +x towards +y (clockwise on screen).
// The turn is applied on top of the current matrix.
void RotateAroundPivot(float angleDegrees, Point pivot);
// Moves everything drawn afterwards by `pixels`, on top of the current matrix.
void TranslateDrawing(Point pixels);

// --- Drawing between two activity steps -----------------------------------
// What moves continuously is drawn blended between the previous activity
// step and the latest one, by the fraction of a step that the clock has run
// past the latest. The main loop sets the fraction before the drawing pass;
// 1, the default and the value whenever blending is off, draws the latest
// step as it stands.
float StepBlend();
// Held to 0..1; a value that is not a number counts as 1.
void SetStepBlend(float fraction);
// `current` at a fraction of 1 (exactly, so that unblended drawing is the
// latest step's), else the value that far from `previous` towards `current`.
inline float Blend(float previous, float current, float fraction) {
    return fraction >= 1 ? current : previous + (current - previous) * fraction;
}
// How far the blended value lies from `current`: 0 at a fraction of 1.
inline float BlendOffset(float previous, float current, float fraction) {
    return Blend(previous, current, fraction) - current;
}
// Runs `draw` with everything it draws moved by `pixels`, then restores the
// draw matrix; a shift of (0, 0) draws exactly as `draw` alone.
template <typename Draw>
void DrawShifted(Point pixels, const Draw& draw) {
    if (pixels.x == 0 && pixels.y == 0) {
        draw();
        return;
    }
    const DrawMatrix kept = GetDrawMatrix();
    TranslateDrawing(pixels);
    draw();
    SetDrawMatrix(kept);
}

// --- Resources -----------------------------------------------------------
std::shared_ptr<Texture> LoadTexture(std::string_view path);
std::shared_ptr<Texture> NewTexture(int width, int height);
// Asks for a loaded picture to be decoded ahead of its first draw (one of
// several backgrounds, chosen now and shown a little later); a null or
// composed texture, or one decoded already, is left as it is.
void DecodeAhead(const Texture* texture);
std::shared_ptr<SoundClip> LoadSound(std::string_view path);
// One-shot, overlapping; a null clip plays nothing.
void PlaySound(const SoundClip* clip, float volume);
inline void PlaySound(const std::shared_ptr<SoundClip>& clip, float volume) {
    PlaySound(clip.get(), volume);
}

// --- Input and screen ----------------------------------------------------
bool PointerPressed();
Point PointerPosition();
bool BackKeyPressed();
// Went down this frame: a key, or a button of any connected gamepad.
bool KeyPressed(KeyboardKey key);
bool PadButtonPressed(PadButton button);
// A press the game makes itself where a key stands for a tap: from Begin to
// End, PointerPressed answers true and PointerPosition `pixel` (screen
// pixels, origin bottom-left), whatever the backend says.
void BeginStandInPress(Point pixel);
void EndStandInPress();
int ScreenWidth();
int ScreenHeight();
float DeltaTime();

// --- Randomness ----------------------------------------------------------
int RandomInt(int min, int max);          // max excluded; max <= min answers min
float RandomFloat(float min, float max);  // both ends included

// --- PrefStore -----------------------------------------------------------
std::string PrefGetString(std::string_view key, std::string_view fallback = "");
void PrefSetString(std::string_view key, std::string_view value);
bool PrefHasKey(std::string_view key);
int PrefGetInt(std::string_view key, int fallback);
void PrefFlush();

// --- Scheduler -----------------------------------------------------------
// Runs `call` on the main loop, between frames, `delaySeconds` from now.
void ScheduleCall(const void* owner, std::string_view name, float delaySeconds, std::function<void()> call);
// Cancels the owner's pending calls; with a name, only those of that name.
void CancelScheduledCalls(const void* owner, std::string_view name = {});
// Advances the scheduler's clock and runs every call that has come due, in
// the order of their due times (ties in the order they were scheduled).
void RunScheduledCalls(double elapsedSeconds);
void ClearScheduledCalls();
int PendingScheduledCalls();

// --- Application ---------------------------------------------------------
void QuitApp();
void OpenUrl(std::string_view url);
std::string AppIdentifier();
void Log(std::string_view message);
void LogError(std::string_view message);
void SetTargetFrameRate(int framesPerSecond);
void SetVSyncCount(int count);
void SetScreenOrientation(ScreenOrientation orientation);

// --- Advertising and consent ------------------------------------------------
// The services the ad controller and the consent gate reach. The program
// installs them (the caller keeps ownership); until it does, and after a null
// is installed, the platform answers with services that never answer.
void InstallAdService(AdService* service);
AdService& CurrentAdService();
void InstallConsentService(ConsentService* service);
ConsentService& CurrentConsentService();
