// An automation script: one command per line, "#" starts a comment. The
// whole script is read and checked before any of it runs; a line with an
// unknown command or a bad number is reported with the file name and line.
//
//   frames N            run N rendered frames
//   steps N             run frames until N more activity steps have run
//   frame SECONDS [N]   run one rendered frame (or N) of SECONDS each, whatever the clock says
//   tap X Y             the pointer goes down at design point (X, Y) in the next frame
//   release X Y         the pointer comes up at design point (X, Y) in the next frame
//   back                the back key goes down in the next frame
//   key NAME            the key NAME goes down in the next frame (left, right, up, down, enter, space, p, m)
//   button NAME         the gamepad button NAME goes down in the next frame (a, b, y, start, left, right,
//                       up, down; the arrows are the directional pad)
//   until PAGE [MAX]    run frames until tranghientai is PAGE and no fade runs (MAX frames, default 2000)
//   screenshot FILE     write the last drawn frame as PNG
//   capture N           from the next frame on, write the draw calls of every Nth frame to the
//                       run's draw capture (--capture-draws FILE); 0 stops
//   dump FILE           write the game state as JSON
//   expect PATH VALUE   fail unless the state value at PATH equals VALUE
//   quit                end the run
//
// Set-up lines, before every other command, shape the run before it starts
// and take the place of the matching command-line options:
//
//   recording 1         the script is a recording (written by --record)
//   seed N              the seed of the random generator
//   size WxH            the screen size
//   step-rate N         activity steps per second
//   settings JSON       the settings, as the sections of the settings file
//   store JSON          the saved game to start from: the store's keys and values
//
// A recording is written as the run goes, so it may be cut off in the middle
// of its last line; that line is left out and `cutNote` says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

enum class ScriptCommandKind {
    Frames,
    Frame,
    Steps,
    Tap,
    Release,
    Back,
    Key,
    Button,
    Until,
    Screenshot,
    Capture,
    Dump,
    Expect,
    Quit,
};

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Quit;
    int line = 0;       // line number in the script, from 1
    long count = 0;     // frames, steps, frame, capture's interval, or the frame limit of until
    float seconds = 0;  // frame: the length of each frame
    double x = 0;       // tap, release: design point
    double y = 0;
    KeyboardKey key = KeyboardKey::Enter;  // key: which
    PadButton button = PadButton::A;       // button: which
    std::string text;                      // until: page name; screenshot, dump: file; expect: path
    std::string value;                     // expect: the wanted value as written
};

// What the set-up lines of a script ask for; each is absent when not given.
struct ScriptSetup {
    int setupLines = 0;  // how many set-up lines there are
    bool recording = false;
    std::optional<std::uint64_t> seed;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> stepRate;
    std::optional<std::string> settings;  // JSON object of sections, as written
    std::optional<std::string> store;     // JSON object of string values, as written
};

class Script {
public:
    static constexpr long kDefaultUntilFrames = 2000;
    // The bounds of a script: the bytes of its file and its commands. A
    // recording of an hour's play takes a few MB.
    static constexpr std::size_t kLargestFile = 32 << 20;
    static constexpr std::size_t kMostCommands = 1'000'000;
    static constexpr int kRecordingVersion = 1;

    std::string file;  // the name errors are reported under
    ScriptSetup setup;
    std::vector<ScriptCommand> commands;
    // A recording whose last line was cut off: one line saying where it stops.
    std::string cutNote;

    // Parses `text`; on a bad line answers nothing and sets `error` to
    // "<file>:<line>: <what is wrong>".
    static std::optional<Script> Parse(std::string_view text, const std::string& fileName,
                                       std::string& error);
    // "WxH" with both sides from 1 to kLargestSide.
    static bool ParseSize(std::string_view text, int& width, int& height);
    // Decimal digits that fit in 64 bits.
    static bool ParseSeed(std::string_view text, std::uint64_t& seed);
    static constexpr int kLargestSide = 16384;

    // The script's names of a key and of a gamepad button.
    static std::string_view KeyName(KeyboardKey key);
    static std::string_view ButtonName(PadButton button);
    // A design point (640 x 480, origin top-left) as a screen pixel of a
    // `width` x `height` screen (origin bottom-left), and back; the way back
    // gives a point that comes back as exactly the same pixel.
    static Point DesignToPixel(double x, double y, int width, int height);
    static void PixelToDesign(Point pixel, int width, int height, double& x, double& y);

    // Keeps the files the screenshot and dump lines write inside `folder`
    // (empty: the folder the run was started in): a relative path without
    // ".." is taken under it. An absolute path or one with ".." (a shared
    // recording could otherwise overwrite any file) answers false with
    // `error` naming the line, unless `anywhere`, when it stays as written.
    bool PlaceOutputs(const std::string& folder, bool anywhere, std::string& error);

    // Reads and parses the file `path`, a regular file of at most
    // kLargestFile bytes.
    static std::optional<Script> Read(const std::string& path, std::string& error);
};
