// Writes a played run as a script that plays it back: a header of set-up
// lines (the seed, the screen size, the step rate, the settings and the store
// the run started from), then for every rendered frame the inputs that
// reached the game in it (pointer down and up, the back key, keys, gamepad
// buttons) and the frame's length. Frames of one length without input are
// written as one line. The file is written as the run goes and flushed at
// least once a second, so a crash leaves a replay of all but its last second.
//
// Made by the application for `--record`; the main loop hands it every frame
// it runs, right after the backend has read the frame's input, which is
// where a script's presses and the window's events meet.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class LoopBackend;

class RunRecorder {
public:
    // The set-up lines of the header.
    struct Header {
        std::uint64_t seed = 0;
        int width = 0;
        int height = 0;
        int stepRate = 0;
        std::string settings;  // JSON object of sections
        std::string store;     // JSON object of the store's values
    };

    RunRecorder() = default;
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Creates (or empties) the file `path`; answers false with a message in
    // `error` when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    void WriteHeader(const Header& header);
    // Records the frame the backend has just begun.
    void RecordFrame(LoopBackend& frame);
    // Writes out what is held when a second has passed since the last write.
    void FlushIfDue();
    // Writes out everything and closes the file.
    void Close();

    bool open() const { return file_ != nullptr; }

private:
    // Whether anything reached the game in the frame.
    static bool HasInput(LoopBackend& frame);
    void AppendNumber(double value);
    void AppendNumber(float value);
    void AppendPoint(const char* command, double x, double y);
    void AppendLine(const char* command, std::string_view name);
    // Ends the run of equal frames held back, as one frame line.
    void EndFrameRun();
    void Flush();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string buffer_;  // lines not yet written, reused
    float runSeconds_ = 0;
    long runFrames_ = 0;  // frames of runSeconds_ without input, held back
    std::chrono::steady_clock::time_point lastFlush_;
};
