// Runs an automation script against the main loop: frames and steps, taps
// and the back key, waiting for a page, screenshots, state dumps and
// expectations. Made by the application for one run.
#pragma once

#include <string>

#include "app/GameLoop.h"
#include "app/Script.h"

class ScriptRunner {
public:
    explicit ScriptRunner(GameLoop& loop) : loop_(loop) {}

    // Runs the commands in order until the end or `quit` (status 0), or a
    // failed command (status 1, with `failure` set to "<file>:<line>: what
    // was found against what was wanted"). The game ending (the window
    // closed, the game quit) while commands are left fails at the first of
    // them; it may end inside `frames` or `steps`, which then stop early, but
    // not inside `until`, whose page was never reached. A screenshot before
    // the first frame fails: there is nothing to show.
    int Run(const Script& script);

    // Whether the script ended with `quit`.
    bool QuitCommanded() const { return quit_; }

    std::string failure;

private:
    // Runs one rendered frame, waiting out a pause.
    void Frame();
    bool Fail(const Script& script, const ScriptCommand& command, const std::string& message);
    bool RunCommand(const Script& script, const ScriptCommand& command);
    bool Until(const Script& script, const ScriptCommand& command);
    bool Expect(const Script& script, const ScriptCommand& command);
    bool WriteDump(const Script& script, const ScriptCommand& command);

    GameLoop& loop_;
    bool quit_ = false;
};
