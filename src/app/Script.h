// An automation script: one command per line, "#" starts a comment. The
// whole script is read and checked before any of it runs; a line with an
// unknown command or a bad number is reported with the file name and line.
//
//   frames N            run N rendered frames
//   steps N             run frames until N more activity steps have run
//   tap X Y             the pointer goes down at design point (X, Y) in the next frame
//   back                the back key goes down in the next frame
//   key NAME            the key NAME goes down in the next frame (left, right, up, down, enter, space, p, m)
//   button NAME         the gamepad button NAME goes down in the next frame (a, b, y, start, left, right,
//                       up, down; the arrows are the directional pad)
//   until PAGE [MAX]    run frames until tranghientai is PAGE and no fade runs (MAX frames, default 2000)
//   screenshot FILE     write the last drawn frame as PNG
//   dump FILE           write the game state as JSON
//   expect PATH VALUE   fail unless the state value at PATH equals VALUE
//   quit                end the run
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

enum class ScriptCommandKind { Frames, Steps, Tap, Back, Key, Button, Until, Screenshot, Dump, Expect, Quit };

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Quit;
    int line = 0;    // line number in the script, from 1
    long count = 0;  // frames, steps, or the frame limit of until
    float x = 0;     // tap: design point
    float y = 0;
    Key key = Key::Enter;             // key: which
    PadButton button = PadButton::A;  // button: which
    std::string text;                 // until: page name; screenshot, dump: file; expect: path
    std::string value;                // expect: the wanted value as written
};

class Script {
public:
    static constexpr long kDefaultUntilFrames = 2000;

    std::string file;  // the name errors are reported under
    std::vector<ScriptCommand> commands;

    // Parses `text`; on a bad line answers nothing and sets `error` to
    // "<file>:<line>: <what is wrong>".
    static std::optional<Script> Parse(std::string_view text, const std::string& fileName,
                                       std::string& error);
    // Reads and parses the file `path`.
    static std::optional<Script> Read(const std::string& path, std::string& error);
};
