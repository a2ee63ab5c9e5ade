// The game in a web page: opens the browser backend, starts on the game
// screen and runs the main loop on the browser's animation frames, under an
// automation script when the page was given one. The page's own script
// (index.html) reads the page parameters, shows the loading bar and the
// messages, and is told here how the run goes: the first frame, the pages
// reached, the script's result, and the end of the game.
//
// Page parameters: `script` (the text of an automation script, in the
// language of the desktop program's --script), `seed` (the seed of the
// random generator), `set` (a setting override "section.key=value", as the
// desktop program's --set; repeatable). The settings file is the package's
// /zandrel.json. A page script plays on a store of its own, in memory (its
// `store` set-up line's values, else empty), never on the saved game in the
// page's local storage, and its `settings` set-up line replaces the settings
// file and the `set` parameters.
#pragma once

#include <optional>
#include <string>

#include "app/GameLoop.h"
#include "app/GameStart.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/web/WebBackend.h"

class WebPage {
public:
    WebPage();

    // Reads the page parameters and opens the backend; answers false after
    // telling the page why (no WebGL, a script that does not parse).
    bool Open();
    // Reads the settings and starts the game screen (and the page script),
    // in a browser task after Open's: each stays short.
    void Begin();
    // One animation frame.
    void Frame();

private:
    void ReportPage();
    void End();

    WebBackend backend_;
    std::optional<GameStart> start_;
    GameLoop loop_;
    std::optional<Script> script_;
    ScriptRunner runner_;
    bool scriptRunning_ = false;
    bool firstFrameTold_ = false;
    std::string lastPage_;
};
