// The browser backend, for the WebAssembly build: WebGL draws into the
// page's canvas, the browser decodes the pictures of the page's asset packs
// (index.html), Web Audio plays their sounds, local storage keeps the store,
// mouse and touch are the pointer, and Escape, Backspace and the browser's
// back navigation are the back key.
//
// The canvas is the window, in landscape order, at the window's pixel
// density, taken when the backend opens; the game's screen is its field, the
// largest 4:3 area, with the backgrounds' scenery beside it
// (platform/WideScenery.h). From then on both stay, and the page stretches
// the canvas over the window keeping its aspect, the pointer mapped back
// into the field (beyond its edges where the scenery shows). While the
// page is hidden, the phone is held upright (the page then asks to turn
// it), or a picture drawn belongs to a group of the page's packs that has
// not arrived (the page then shows its loading indicator), the loop pauses;
// the time paused is not game time.
//
// The web page's main loop owns one, opens it, drives each frame through
// BeginFrame, BeginDraw and EndDraw, and reads the recorded events for the
// state dump.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/LoopBackend.h"
#include "platform/PictureStore.h"
#include "platform/WideScenery.h"
#include "platform/web/LocalStorage.h"
#include "platform/web/MemoryStorage.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebGlRenderer.h"
#include "platform/web/WebStore.h"

struct WebBackendOptions {
    std::string canvas = "#canvas";  // CSS selector of the game's canvas
    bool recordEvents = false;       // keep sounds, logs, addresses and quit requests for the dump
    // A store of its own for the run, in memory, starting from these values,
    // instead of the page's local storage (a page script's store).
    std::optional<StoreValues> ownStore;
};

class WebBackend : public LoopBackend {
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Measures the screen, makes the WebGL context, starts the audio and the
    // store and listens to the page's input. Answers false with a message in
    // `error` when the browser has no WebGL.
    bool Open(const WebBackendOptions& options, std::string& error);
    // Writes unsaved store changes.
    void Close();

    // --- LoopBackend ----------------------------------------------------------
    void BeginFrame() override;
    void BeginDraw() override;
    // Shows the frame, unless a picture it drew waits for its group.
    void EndDraw() override { renderer_.EndFrame(waitingForGroup_ < 0); }
    void WaitForEvents() override;
    // Paused while the page is hidden, the phone held upright, or a picture
    // drawn waits for its group.
    bool paused() const override { return hidden_ || upright_ || waitingForGroup_ >= 0; }
    bool quitRequested() const override { return quitRequested_; }
    // Writes the canvas as a PNG file into the page's file system, where the
    // test reads it.
    bool SaveScreenshot(const std::string& file) override;

    // --- PlatformBackend ------------------------------------------------------
    void DrawTexture(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) override;
    std::shared_ptr<Texture> LoadTexture(std::string_view path) override;
    std::shared_ptr<SoundClip> LoadSound(std::string_view path) override;
    void PlaySound(const SoundClip& clip, float volume) override;
    int ScreenWidth() override { return screenWidth_; }
    int ScreenHeight() override { return screenHeight_; }
    float DeltaTime() override { return deltaTime_; }
    std::optional<std::string> PrefGet(std::string_view key) override { return store_.Get(key); }
    void PrefSet(std::string_view key, std::string_view value) override { store_.Set(key, value); }
    void PrefFlush() override { store_.Flush(); }
    void QuitApp() override;
    void OpenUrl(std::string_view url) override;
    void Log(std::string_view message) override;
    void LogError(std::string_view message) override;

    // --- The page's input, from the browser's event callbacks ------------------
    // A press at a point of the canvas, in CSS pixels from its top-left.
    void PressAtCanvasPoint(float cssX, float cssY);
    void MoveToCanvasPoint(float cssX, float cssY);
    void PressBack() { gathered_.back = true; }
    void PressKey(KeyboardKey key) { gathered_.PressKey(key); }
    void SetHidden(bool hidden);

private:
    // Draws the scenery beside the field that goes with a draw of `texture`,
    // and answers whether the draw itself may reach past the field.
    bool DrawBesideField(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix);
    // A canvas point in CSS pixels as a screen pixel (origin bottom-left).
    Point ToScreen(float cssX, float cssY) const;
    // The picture store's look-up in the page's catalogue; null after one
    // log line.
    std::shared_ptr<PictureSource> FindPicture(std::string_view path);
    // Whether the pixels of `texture` can be had: else its group has not
    // arrived yet, and the game waits for it.
    bool Arrived(const Texture& texture);
    void ListenToInput();
    // The gamepad buttons that went down since the last frame.
    void ReadGamepads();

    WebBackendOptions options_;
    WebGlRenderer renderer_;
    WebAudio audio_;
    LocalStorage localStorage_;
    MemoryStorage ownStorage_;
    WebStore store_;

    int screenWidth_ = 0;  // the field's size
    int screenHeight_ = 0;
    ScreenLayout layout_;
    float deltaTime_ = 1.0f / 60;
    double lastFrameMs_ = 0;  // 0: no frame measured since the start or a pause
    bool hidden_ = false;
    bool upright_ = false;  // the window is taller than wide: the page asks to turn the phone
    bool quitRequested_ = false;

    FramePresses gathered_;         // the page's presses between frames
    FramePresses::PadSet padHeld_;  // what the gamepads held at the last frame

    // The pictures, by path, filled from the page's packs as the game loads
    // them, and the group of each (the page's groups arrive in order).
    PictureStore pictures_;
    std::map<std::string, int, std::less<>> pictureGroups_;
    int groupsArrived_ = 0;
    int waitingForGroup_ = -1;  // the last group a picture drawn waits for; -1: none
    bool waitingShown_ = false;
};
