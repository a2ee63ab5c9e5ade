// The browser backend, for the WebAssembly build: WebGL draws into the
// page's canvas, the browser decodes the pictures of the page's asset packs
// (index.html), Web Audio plays their sounds, local storage keeps the store,
// mouse and touch are the pointer, and Escape, Backspace and the browser's
// back navigation are the back key.
//
// The screen is the largest 4:3 area of the window, in landscape order, at
// the window's pixel density, taken when the backend opens; from then on it
// stays, and the page stretches the canvas over the window keeping its
// aspect (letterboxing), the pointer mapped back into the screen. While the
// page is hidden, the phone is held upright (the page then asks to turn
// it), or a picture drawn belongs to a group of the page's packs that has
// not arrived (the page then shows its loading indicator), the loop pauses;
// the time paused is not game time.
//
// The web page's main loop owns one, opens it, drives each frame through
// BeginFrame, BeginDraw and EndDraw, and reads the recorded events for the
// state dump.
#pragma once

#include <bitset>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/LoopBackend.h"
#include "platform/PictureStore.h"
#include "platform/web/LocalStorage.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebGlRenderer.h"
#include "platform/web/WebStore.h"

struct WebBackendOptions {
    std::string canvas = "#canvas";     // CSS selector of the game's canvas
    bool recordEvents = false;          // keep sounds, logs, addresses and quit requests for the dump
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
    void InjectPointerPress(Point pixel) override;
    void InjectBackPress() override;
    void InjectKeyPress(KeyboardKey key) override;
    void InjectPadButtonPress(PadButton button) override;
    // Writes the canvas as a PNG file into the page's file system, where the
    // test reads it.
    bool SaveScreenshot(const std::string& file) override;
    const RecordedEvents& events() const override { return events_; }
    RecordedEvents TakeEvents() override;

    // --- PlatformBackend ------------------------------------------------------
    void DrawTexture(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) override;
    std::shared_ptr<Texture> LoadTexture(std::string_view path) override;
    std::shared_ptr<SoundClip> LoadSound(std::string_view path) override;
    void PlaySound(const SoundClip& clip, float volume) override;
    bool PointerPressed() override { return pointerPressed_; }
    Point PointerPosition() override { return pointer_; }
    bool BackKeyPressed() override { return backPressed_; }
    bool KeyPressed(KeyboardKey key) override { return keysPressed_.test(static_cast<std::size_t>(key)); }
    bool PadButtonPressed(PadButton button) override {
        return padPressed_.test(static_cast<std::size_t>(button));
    }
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
    void PressBack() { backDown_ = true; }
    void PressKey(KeyboardKey key) { keysDown_.set(static_cast<std::size_t>(key)); }
    void SetHidden(bool hidden);

private:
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
    WebStore store_;

    int screenWidth_ = 0;
    int screenHeight_ = 0;
    float deltaTime_ = 1.0f / 60;
    double lastFrameMs_ = 0;  // 0: no frame measured since the start or a pause
    bool hidden_ = false;
    bool upright_ = false;  // the window is taller than wide: the page asks to turn the phone
    bool quitRequested_ = false;

    // Input gathered between frames, and this frame's input.
    bool pointerDown_ = false;
    bool backDown_ = false;
    Point downPoint_;
    bool pointerPressed_ = false;
    bool backPressed_ = false;
    Point pointer_;
    bool injectedPointer_ = false;
    bool injectedBack_ = false;
    Point injectedPoint_;

    using KeySet = std::bitset<static_cast<std::size_t>(KeyboardKey::Count)>;
    using PadSet = std::bitset<static_cast<std::size_t>(PadButton::Count)>;
    KeySet keysDown_;  // gathered between frames
    KeySet keysPressed_;
    KeySet injectedKeys_;
    PadSet padPressed_;
    PadSet injectedPad_;
    PadSet padHeld_;  // what the gamepads held at the last frame

    // The pictures, by path, filled from the page's packs as the game loads
    // them, and the group of each (the page's groups arrive in order).
    PictureStore pictures_;
    std::map<std::string, int, std::less<>> pictureGroups_;
    int groupsArrived_ = 0;
    int waitingForGroup_ = -1;  // the last group a picture drawn waits for; -1: none
    bool waitingShown_ = false;
    RecordedEvents events_;
};
