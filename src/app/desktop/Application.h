// The zandrel program: reads the command line and the settings, opens the
// SDL backend (a window, or headless an offscreen surface), installs the
// simulated ad and consent services, starts on the consent screen (which
// hands over to the game screen) and runs the main loop, interactively or
// under an automation script.
//
// Exit status: 0 after a normal end, 1 when a script's until or expect
// fails, 2 on bad input (an unknown option, a malformed value, a script that
// cannot be read or parsed, no display to open a window on).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GameLoop;
class SdlBackend;

// Watches a run frame by frame, for the random-input soak: called before
// every frame (to press what it likes) and after it (to check the game); the
// run goes on while AfterFrame answers true and the game has not ended.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void BeforeFrame(SdlBackend& backend) = 0;
    virtual bool AfterFrame(const GameLoop& loop) = 0;
};

class Application {
public:
    struct Options {
        bool headless = false;
        std::string script;
        std::string timedemo;
        std::string frameTimes;  // file the benchmark reads every frame's seconds from
        std::string record;      // the file to record the run in, as a script that replays it
        int width = 0;           // 0 x 0: the default size (headless 1280 x 720, else fitted to the desktop)
        int height = 0;
        bool fullscreen = false;
        bool stretch = false;  // fill the whole window instead of its largest 4:3 area
        bool bars = false;     // the largest 4:3 area between dark bars, no scenery beside it
        // Draw blended between the two latest activity steps; unset, a window
        // blends and a headless run does not.
        std::optional<bool> blend;
        int density = 0;  // density of the pictures, 1 to 3; 0 picks it from the screen
        std::optional<std::uint64_t> seed;
        std::string dataDir;
        std::string assetsDir;
        int stepRate = 32;
        std::string settingsFile;                   // empty: the settings file beside the program
        std::vector<std::string> settingOverrides;  // "section.key=value", applied in order
        std::string outputDir;                      // where a script's screenshots and dumps go; empty: here
        bool anyOutputPath = false;                 // a script may write at absolute paths and with ".."
        // The file the draw calls of the frames a script's capture lines choose go to.
        std::string captureDraws;
    };

    // Parses the command line into `options`. Answers the exit status to end
    // with at once (after the usage text or help), or nothing to go on.
    static std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

    // Runs the program; answers its exit status.
    static int Run(int argc, char** argv);
    static int Run(const Options& options);
    // Runs the program as above, then (headless too) frame by frame under
    // `observer` until it stops or the game ends.
    static int Run(const Options& options, FrameObserver* observer);
};
