#include "app/ScriptRunner.h"

#include <fstream>

#include "app/GameScreenObject.h"
#include "app/StateDump.h"
#include "platform/sdl/PngFile.h"

namespace {

// Whether the page fade is darkening towards a new page or brightening.
bool FadeRuns(const Zandrel& controller) {
    return controller.huquaman != nullptr &&
           (controller.huquaman->chay > 0 || controller.tranghientai != controller.trangtruocdo);
}

}  // namespace

int ScriptRunner::Run(const Script& script) {
    failure.clear();
    quit_ = false;
    for (const ScriptCommand& command : script.commands) {
        if (quit_) {
            break;
        }
        // The game ended (the window closed, or the game quit) with commands
        // still to run: none of them can do what the script asks.
        if (loop_.Ended()) {
            const std::size_t left = static_cast<std::size_t>(&script.commands.back() - &command);
            Fail(script, command,
                 "the game ended before this command ran" +
                     (left > 0 ? " (and " + std::to_string(left) + " more after it)" : std::string()));
            return 1;
        }
        if (!RunCommand(script, command)) {
            return 1;
        }
    }
    return 0;
}

void ScriptRunner::Frame() {
    while (!loop_.RunFrame() && !loop_.Ended()) {
    }
}

bool ScriptRunner::Fail(const Script& script, const ScriptCommand& command, const std::string& message) {
    failure = script.file + ":" + std::to_string(command.line) + ": " + message;
    return false;
}

bool ScriptRunner::RunCommand(const Script& script, const ScriptCommand& command) {
    SdlBackend& backend = loop_.backend();
    switch (command.kind) {
        case ScriptCommandKind::Frames:
            for (long i = 0; i < command.count && !loop_.Ended(); ++i) {
                Frame();
            }
            return true;
        case ScriptCommandKind::Steps: {
            const std::int64_t wanted = loop_.steps + command.count;
            while (loop_.steps < wanted && !loop_.Ended()) {
                // No step runs while full-screen content covers the game;
                // only a tap on its controls ends it.
                if (GameLoop::GameCovered()) {
                    return Fail(
                        script, command,
                        "steps " + std::to_string(command.count) +
                            ": full-screen content covers the game; wait with frames and tap its controls");
                }
                Frame();
            }
            return true;
        }
        case ScriptCommandKind::Frame:
            for (long i = 0; i < command.count && !loop_.Ended(); ++i) {
                backend.InjectFrameSeconds(command.seconds);
                Frame();
            }
            return true;
        case ScriptCommandKind::Tap:
            backend.InjectPointerPress(
                Script::DesignToPixel(command.x, command.y, backend.ScreenWidth(), backend.ScreenHeight()));
            return true;
        case ScriptCommandKind::Release:
            backend.InjectPointerRelease(
                Script::DesignToPixel(command.x, command.y, backend.ScreenWidth(), backend.ScreenHeight()));
            return true;
        case ScriptCommandKind::Back:
            backend.InjectBackPress();
            return true;
        case ScriptCommandKind::Key:
            backend.InjectKeyPress(command.key);
            return true;
        case ScriptCommandKind::Button:
            backend.InjectPadButtonPress(command.button);
            return true;
        case ScriptCommandKind::Until:
            return Until(script, command);
        case ScriptCommandKind::Screenshot:
            if (loop_.frames == 0) {
                return Fail(
                    script, command,
                    "screenshot " + command.text + ": no frame has been drawn yet (run frames first)");
            }
            if (!SavePngFile(*backend.CaptureFrame(), command.text)) {
                return Fail(script, command, "cannot write the screenshot \"" + command.text + "\"");
            }
            return true;
        case ScriptCommandKind::Dump:
            return WriteDump(script, command);
        case ScriptCommandKind::Expect:
            return Expect(script, command);
        case ScriptCommandKind::Quit:
            quit_ = true;
            return true;
    }
    return true;
}

bool ScriptRunner::Until(const Script& script, const ScriptCommand& command) {
    for (long frame = 0;; ++frame) {
        const Zandrel* controller = GameScreenObject::FindController();
        if (controller != nullptr && controller->tranghientai == command.text && !FadeRuns(*controller)) {
            return true;
        }
        if (loop_.Ended()) {
            return Fail(script, command,
                        "until " + command.text + ": the game ended after " + std::to_string(frame) +
                            " frames, on tranghientai \"" +
                            (controller != nullptr ? controller->tranghientai : std::string()) + "\"");
        }
        if (frame == command.count) {
            const std::string found = controller == nullptr
                                          ? "no game screen"
                                          : "tranghientai \"" + controller->tranghientai + "\"" +
                                                (FadeRuns(*controller) ? " with the fade running" : "");
            return Fail(script, command,
                        "until " + command.text + ": after " + std::to_string(command.count) +
                            " frames found " + found + ", wanted tranghientai \"" + command.text +
                            "\" with no fade running");
        }
        Frame();
    }
}

bool ScriptRunner::Expect(const Script& script, const ScriptCommand& command) {
    const nlohmann::json state = BuildStateDump(loop_.backend().events());
    const nlohmann::json* found = FindStateValue(state, command.text);
    if (found != nullptr && StateValueMatches(*found, command.value)) {
        return true;
    }
    return Fail(script, command,
                "expect " + command.text + ": found " +
                    (found == nullptr ? std::string("nothing") : found->dump()) + ", wanted " +
                    ExpectedValue(command.value).dump());
}

bool ScriptRunner::WriteDump(const Script& script, const ScriptCommand& command) {
    SdlBackend& backend = loop_.backend();
    const nlohmann::json state = BuildStateDump(backend.events());
    std::ofstream out(command.text, std::ios::binary | std::ios::trunc);
    out << state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.close();
    if (!out) {
        return Fail(script, command, "cannot write the dump \"" + command.text + "\"");
    }
    backend.TakeEvents();
    return true;
}
