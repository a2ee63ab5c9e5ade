// The in-process test backend.
//
// A test creates one at the start of its scope; it installs itself for every
// platform call and restores the previous backend when it goes away. It
// records draws, sounds, logs, opened addresses and quit requests, keeps the
// store in memory, lets the test press the pointer, the back key, keys and
// gamepad buttons for the current frame, and answers queued random results before the seeded ones.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/InputBackend.h"

class FakeBackend : public InputBackend {
public:
    explicit FakeBackend(int screenWidth = kDesignWidth, int screenHeight = kDesignHeight);
    ~FakeBackend() override;
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    struct DrawCall {
        const Texture* texture;
        std::string textureName;
        Rect rect;
        DrawMatrix matrix;
    };
    struct SoundCall {
        std::string clip;
        float volume;
    };

    std::vector<DrawCall> draws;
    std::vector<SoundCall> sounds;
    std::vector<std::string> logs;
    std::vector<std::string> errors;
    std::vector<std::string> openedUrls;
    int quitRequests = 0;
    std::map<std::string, std::string, std::less<>> prefs;
    int flushes = 0;
    int screenWidth;
    int screenHeight;
    float deltaTime = 1.0f / 60;
    std::vector<ScreenOrientation> orientations;
    int targetFrameRate = 0;
    int vSyncCount = -1;

    // Loadable resources.
    std::shared_ptr<Texture> AddTexture(std::string path, int width, int height,
                                        Color32 fill = {255, 255, 255, 255});
    void AddSound(std::string path, float lengthSeconds = 0.2f);
    // Reads a picture file into a texture (null when it cannot), for the
    // assets folder below. The test backend decodes no image format itself:
    // a test that wants the baked pictures hands in the PNG reader of the
    // SDL backend.
    using ImageLoader = std::function<std::shared_ptr<Texture>(const std::string& file)>;
    // Resources not added by hand are read from `dir`: pictures through
    // `loadImage`, sounds as WAV files.
    void UseAssetsDir(std::string dir, ImageLoader loadImage);
    // The density pictures are read at from the assets folder, falling back
    // to lower ones as the game's store does.
    int density = 1;

    // Input for the current frame, until NextFrame.
    void PressPointerAtPixel(float x, float yFromBottom);
    void PressPointerAtDesign(float designX, float designY);
    void PressBack();
    void PressKey(KeyboardKey key);
    void PressPadButton(PadButton button);
    // Ends the frame: clears the presses and runs the scheduler by deltaTime.
    void NextFrame();

    std::deque<int> queuedInts;
    std::deque<float> queuedFloats;
    void QueueInts(std::initializer_list<int> values);
    void QueueFloats(std::initializer_list<float> values);

    // How many recorded sounds have the clip name `clip`.
    int SoundCount(std::string_view clip) const;

    void DrawTexture(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) override;
    std::shared_ptr<Texture> LoadTexture(std::string_view path) override;
    std::shared_ptr<SoundClip> LoadSound(std::string_view path) override;
    void PlaySound(const SoundClip& clip, float volume) override;
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    float DeltaTime() override { return deltaTime; }
    std::optional<std::string> PrefGet(std::string_view key) override;
    void PrefSet(std::string_view key, std::string_view value) override;
    void PrefFlush() override { ++flushes; }
    int RandomInt(int min, int max) override;
    float RandomFloat(float min, float max) override;
    void QuitApp() override { ++quitRequests; }
    void OpenUrl(std::string_view url) override { openedUrls.emplace_back(url); }
    void Log(std::string_view message) override { logs.emplace_back(message); }
    void LogError(std::string_view message) override { errors.emplace_back(message); }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate = framesPerSecond; }
    void SetVSyncCount(int count) override { vSyncCount = count; }
    void SetScreenOrientation(ScreenOrientation orientation) override { orientations.push_back(orientation); }

private:
    PlatformBackend* previous_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, float, std::less<>> soundLengths_;
    std::string assetsDir_;
    ImageLoader loadImage_;
};
