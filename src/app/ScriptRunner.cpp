/*
 * Carries out a parsed script against the main loop, one command at a time. Run calls Start once
 * and then Step until it answers false. Each Step works through commands that need no frame and
 * returns once a command has asked for one and the loop has had its turn. A command that needs
 * more frames stays current and is asked again on the next Step; started_ and framesRun_ tell it
 * how far it has come, so both are reset whenever next_ moves on. A failing command leaves its
 * message through Fail, and Finish ends the run with status 1.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <climits>
#include <fstream>

#include "app/GameScreenObject.h"
#include "app/StateDump.h"

namespace {

// Whether the page fade is darkening towards a new page or brightening.
bool FadeRuns(const Zandrel& controller) {
    // Without a huquaman no fade counts as running, even when the two page names differ. With one,
    // the fade still counts while chay is 0 as long as tranghientai and trangtruocdo differ.
    return controller.huquaman != nullptr &&
           (controller.huquaman->chay > 0 || controller.tranghientai != controller.trangtruocdo);
}

}  // namespace

int ScriptRunner::Run(const Script& script) {
    Start(script);
    while (Step()) {
    }
    return status_;
}

// Keeps the address of the script, not a copy, so the script must outlive the steps. What an
// earlier run left is cleared; stepsWanted_ needs no reset because a steps command sets it on its
// first turn.
void ScriptRunner::Start(const Script& script) {
    script_ = &script;
    next_ = 0;
    started_ = false;
    framesRun_ = 0;
    running_ = true;
    status_ = 0;
    quit_ = false;
    failure.clear();
}

// Once running_ is false, further calls of Step answer false at once until the next Start.
void ScriptRunner::Finish(int status) {
    status_ = status;
    running_ = false;
}

bool ScriptRunner::Step() {
    while (running_) {
        // This test comes before the one for an ended game, so a game that ends during or after
        // the last finished command, or after quit, still gives status 0.
        if (next_ >= script_->commands.size() || quit_) {
            Finish(0);
            break;
        }
        const ScriptCommand& command = script_->commands[next_];
        if (loop_.Ended()) {
            // A command the end of the game may cut short counts as done. The next turn of the
            // loop then looks at the command after it, which fails because it never started.
            if (!EndedWith(command)) {
                Finish(1);
                break;
            }
            ++next_;
            started_ = false;
            framesRun_ = 0;
            continue;
        }
        const Progress progress = RunCommand(command);
        // Set only after RunCommand returns, so a command sees started_ false on its first turn
        // and true on later ones. The steps command relies on this.
        started_ = true;
        if (progress == Progress::Failed) {
            Finish(1);
            break;
        }
        if (progress == Progress::Done) {
            ++next_;
            started_ = false;
            framesRun_ = 0;
            continue;
        }
        // One frame; a paused loop runs none, and the command waits on.
        if (loop_.RunFrame()) {
            ++framesRun_;
        }
        // Returns after one attempt even when the loop was paused and no frame was counted, so the
        // caller gets control back between attempts.
        return true;
    }
    return false;
}

bool ScriptRunner::EndedWith(const ScriptCommand& command) {
    // Frames and steps under way may stop early with the game, and an until
    // may find its page in the last frame; any other command still to run
    // cannot do what the script asks.
    if (started_ && (command.kind == ScriptCommandKind::Frames || command.kind == ScriptCommandKind::Frame ||
                     command.kind == ScriptCommandKind::Steps)) {
        return true;
    }
    // The page is looked at once more here because Step tests for the ended game before Until
    // could see the result of the last frame.
    if (command.kind == ScriptCommandKind::Until && started_) {
        const Zandrel* controller = GameScreenObject::FindController();
        if (controller != nullptr && controller->tranghientai == command.text && !FadeRuns(*controller)) {
            return true;
        }
        return Fail(command, "until " + command.text + ": the game ended after " + std::to_string(framesRun_) +
                                 " frames, on tranghientai \"" +
                                 (controller != nullptr ? controller->tranghientai : std::string()) + "\"");
    }
    // The commands after this one: with 10 commands and next_ at 7, 10 - 7 - 1 gives 2 more.
    const std::size_t left = script_->commands.size() - next_ - 1;
    return Fail(command, "the game ended before this command ran" +
                             (left > 0 ? " (and " + std::to_string(left) + " more after it)" : std::string()));
}

// Answers false every time, so callers can return it directly or put it after "||": the message is
// then built only when the action before it failed.
bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
    failure = script_->file + ":" + std::to_string(command.line) + ": " + message;
    return false;
}

ScriptRunner::Progress ScriptRunner::RunCommand(const ScriptCommand& command) {
    LoopBackend& backend = loop_.backend();
    const auto result = [](bool passed) { return passed ? Progress::Done : Progress::Failed; };
    switch (command.kind) {
        case ScriptCommandKind::Frames:
            // Tested before each frame: "frames 3" asks for a frame at counts 0, 1 and 2 and is
            // done at 3, while "frames 0" is done without one.
            return framesRun_ < command.count ? Progress::NeedsFrame : Progress::Done;
        case ScriptCommandKind::Steps:
            // The target is an absolute step number fixed on the first turn: at step 120, "steps
            // 30" waits for 150. Working it out again on later turns would move it ahead with the
            // loop.
            if (!started_) {
                stepsWanted_ = loop_.steps + command.count;
            }
            // Compared with ">=" because the counter may pass the target within one frame. This
            // also comes before the covered test, so a command whose steps have run succeeds even
            // if content now covers the game.
            if (loop_.steps >= stepsWanted_) {
                return Progress::Done;
            }
            // No step runs while full-screen content covers the game; only a
            // tap on its controls ends it.
            if (GameLoop::GameCovered()) {
                Fail(command,
                     "steps " + std::to_string(command.count) +
                         ": full-screen content covers the game; wait with frames and tap its controls");
                return Progress::Failed;
            }
            return Progress::NeedsFrame;
        case ScriptCommandKind::Frame:
            // Each frame of the command lasts exactly `seconds`.
            if (framesRun_ >= command.count) {
                return Progress::Done;
            }
            backend.InjectFrameSeconds(command.seconds);
            return Progress::NeedsFrame;
        case ScriptCommandKind::Tap:
            // The point is converted with the screen size of this moment. No frame runs here, so a
            // tap and a release on adjoining lines both reach the backend before the same frame.
            backend.InjectPointerPress(
                Script::DesignToPixel(command.x, command.y, backend.ScreenWidth(), backend.ScreenHeight()));
            return Progress::Done;
        case ScriptCommandKind::Release:
            backend.InjectPointerRelease(
                Script::DesignToPixel(command.x, command.y, backend.ScreenWidth(), backend.ScreenHeight()));
            return Progress::Done;
        case ScriptCommandKind::Back:
            backend.InjectBackPress();
            return Progress::Done;
        case ScriptCommandKind::Key:
            backend.InjectKeyPress(command.key);
            return Progress::Done;
        case ScriptCommandKind::Button:
            backend.InjectPadButtonPress(command.button);
            return Progress::Done;
        case ScriptCommandKind::Until:
            return Until(command);
        case ScriptCommandKind::Screenshot:
            if (loop_.frames == 0) {
                Fail(command, "screenshot " + command.text + ": no frame has been drawn yet (run frames first)");
                return Progress::Failed;
            }
            return result(backend.SaveScreenshot(command.text) ||
                          Fail(command, "cannot write the screenshot \"" + command.text + "\""));
        case ScriptCommandKind::Capture:
            // The count is a long and the backend is given an int, so a larger count is held at
            // INT_MAX instead of being cut to some other number by the cast.
            return result(backend.CaptureEvery(static_cast<int>(std::min(command.count, long{INT_MAX}))) ||
                          Fail(command, "capture " + std::to_string(command.count) +
                                            ": the run writes no draw capture (give --capture-draws FILE)"));
        case ScriptCommandKind::Dump:
            return result(WriteDump(command));
        case ScriptCommandKind::Expect:
            return result(Expect(command));
        case ScriptCommandKind::Quit:
            // Only marks the end; Step sees quit_ on its next turn and finishes with status 0,
            // leaving later commands unrun.
            quit_ = true;
            return Progress::Done;
    }
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::Until(const ScriptCommand& command) {
    const Zandrel* controller = GameScreenObject::FindController();
    // The page is tested before the frame limit, so a page reached in the last allowed frame
    // counts. With a limit of 2000 the test is still made at count 2000, and only then does the
    // command fail.
    if (controller != nullptr && controller->tranghientai == command.text && !FadeRuns(*controller)) {
        return Progress::Done;
    }
    if (framesRun_ < command.count) {
        return Progress::NeedsFrame;
    }
    const std::string found = controller == nullptr
                                  ? "no game screen"
                                  : "tranghientai \"" + controller->tranghientai + "\"" +
                                        (FadeRuns(*controller) ? " with the fade running" : "");
    Fail(command, "until " + command.text + ": after " + std::to_string(command.count) + " frames found " +
                      found + ", wanted tranghientai \"" + command.text + "\" with no fade running");
    return Progress::Failed;
}

bool ScriptRunner::Expect(const ScriptCommand& command) {
    // The state is built afresh for each expect, and the backend's events are left in place,
    // unlike after a dump.
    const nlohmann::json state = BuildStateDump(loop_.backend().events());
    const nlohmann::json* found = FindStateValue(state, command.text);
    if (found != nullptr && StateValueMatches(*found, command.value)) {
        return true;
    }
    return Fail(command, "expect " + command.text + ": found " +
                             (found == nullptr ? std::string("nothing") : found->dump()) + ", wanted " +
                             ExpectedValue(command.value).dump());
}

bool ScriptRunner::WriteDump(const ScriptCommand& command) {
    LoopBackend& backend = loop_.backend();
    const nlohmann::json state = BuildStateDump(backend.events());
    std::ofstream out(command.text, std::ios::binary | std::ios::trunc);
    // The replace handler puts a substitute character where a string is not valid UTF-8; the
    // default handler would throw.
    out << state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Closing flushes the buffer, so the test below also catches a write that fails late, as well
    // as a file that could not be opened.
    out.close();
    if (!out) {
        return Fail(command, "cannot write the dump \"" + command.text + "\"");
    }
    // Called only once the file is written; a failed dump returns before this.
    backend.TakeEvents();
    return true;
}
