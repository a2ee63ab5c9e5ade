// A backend that runs the game for real (the SDL one on the desktop, the
// browser one in a web page), with what the main loop and the automation
// scripts need of it beyond the platform services: the frame's beginning and
// end, the pause, the quit request, injected presses, screenshots and the
// events recorded for the state dump.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FramePresses.h"
#include "platform/InputBackend.h"

// What happened since the events were last taken, kept while a script runs:
// the sounds played, the log and error lines, the opened addresses and the
// quit requests.
struct RecordedEvents {
    struct Sound {
        std::string clip;
        float volume;
    };
    std::vector<Sound> sounds;
    std::vector<std::string> logs;
    std::vector<std::string> errors;
    std::vector<std::string> openedUrls;
    int quitRequests = 0;
};

class LoopBackend : public InputBackend {
public:
    // Ends the previous frame's input, reads the new input, applies the
    // injected presses and measures the frame's time.
    virtual void BeginFrame() = 0;
    virtual void BeginDraw() = 0;
    virtual void EndDraw() = 0;
    // Waits a little for the pause to end (the window or page hidden); the
    // time spent paused is not game time.
    virtual void WaitForEvents() = 0;
    virtual bool paused() const = 0;
    virtual bool quitRequested() const = 0;

    // Presses for the next frame, from a script: a pixel point with the
    // origin at the bottom-left, the back key, a key, a gamepad button. The
    // backend adds them to the next frame's input (TakePresses) unless the
    // loop is paused, when they wait.
    void InjectPointerPress(Point pixel) { injected_.PressPointer(pixel); }
    void InjectBackPress() { injected_.back = true; }
    void InjectKeyPress(KeyboardKey key) { injected_.PressKey(key); }
    void InjectPadButtonPress(PadButton button) { injected_.PressPadButton(button); }
    // The pointer comes up at a pixel point in the next frame (a recording
    // keeps releases; the game acts on presses), and the next frame lasts
    // `seconds` whatever the clock says. A backend without them ignores both.
    virtual void InjectPointerRelease(Point /*pixel*/) {}
    virtual void InjectFrameSeconds(float /*seconds*/) {}
    // Whether the pointer came up this frame, and where (screen pixels,
    // origin bottom-left); a recording keeps releases beside the presses.
    virtual bool pointerReleased() const { return false; }
    virtual Point releasePosition() const { return {}; }
    // Writes the last drawn frame as a PNG file; answers whether it could.
    virtual bool SaveScreenshot(const std::string& file) = 0;
    // From the next frame on, writes the draw calls of every `interval`th
    // frame to the run's draw capture (0: none); false where the run has no
    // draw capture.
    virtual bool CaptureEvery(int /*interval*/) { return false; }

    const RecordedEvents& events() const { return events_; }
    RecordedEvents TakeEvents() { return std::exchange(events_, RecordedEvents{}); }

protected:
    // What happened, kept for the dump while recordEvents_ is set (from the
    // backend's options when it opens).
    void RecordSound(const std::string& clip, float volume) {
        if (recordEvents_) {
            events_.sounds.push_back({clip, volume});
        }
    }
    void RecordLog(std::string_view message) {
        if (recordEvents_) {
            events_.logs.emplace_back(message);
        }
    }
    void RecordError(std::string_view message) {
        if (recordEvents_) {
            events_.errors.emplace_back(message);
        }
    }
    void RecordOpenedUrl(std::string_view url) {
        if (recordEvents_) {
            events_.openedUrls.emplace_back(url);
        }
    }
    void RecordQuitRequest() {
        if (recordEvents_) {
            ++events_.quitRequests;
        }
    }

    FramePresses injected_;  // presses from a script, for the next frame
    bool recordEvents_ = false;

private:
    RecordedEvents events_;
};
