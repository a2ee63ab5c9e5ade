// Runs an automation script against the main loop: frames and steps, taps
// and the back key, waiting for a page, screenshots, state dumps and
// expectations. Made by the application for one run.
//
// The runner goes one frame at a time, so that the desktop program can run a
// script in one go (Run) and the browser page one frame per animation frame
// (Start, then Step until it answers false).
#pragma once

#include <cstdint>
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

    // Begins `script`, which must outlive the run.
    void Start(const Script& script);
    // Runs the commands that need no frame, then at most one frame of the
    // command that needs frames. Answers whether the script goes on; once it
    // has ended, status() holds its result.
    bool Step();
    int status() const { return status_; }

    // Whether the script ended with `quit`.
    bool QuitCommanded() const { return quit_; }

    std::string failure;

private:
    // What the current command needs next.
    enum class Progress { Done, NeedsFrame, Failed };

    bool Fail(const ScriptCommand& command, const std::string& message);
    // The game has ended with `command` still to run: whether that is still
    // a pass (a frames or steps under way, an until finding its page); the
    // failure otherwise.
    bool EndedWith(const ScriptCommand& command);
    Progress RunCommand(const ScriptCommand& command);
    Progress Until(const ScriptCommand& command);
    bool Expect(const ScriptCommand& command);
    bool WriteDump(const ScriptCommand& command);
    void Finish(int status);

    GameLoop& loop_;
    const Script* script_ = nullptr;
    std::size_t next_ = 0;          // index of the current command
    bool started_ = false;          // whether the current command has begun
    long framesRun_ = 0;            // frames run for the current command
    std::int64_t stepsWanted_ = 0;  // steps: the step count to reach
    bool running_ = false;
    int status_ = 0;
    bool quit_ = false;
};
