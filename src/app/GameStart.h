// What both programs start the game with, between opening their backend and
// running the main loop: the settings (the settings file, then the
// overrides), the simulated ad and consent services installed for the run,
// and the two screens registered, the consent screen loaded first. The
// desktop program and the web page make one for a run; End (or its end)
// takes the services out again.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/Settings.h"
#include "platform/simulated/SimulatedAdService.h"
#include "platform/simulated/SimulatedConsentService.h"

class GameStart {
public:
    // The settings file's name, beside the desktop program and in the web
    // page's package.
    static constexpr std::string_view kSettingsFileName = "zandrel.json";

    // Reads the settings file `file` (named in a line when missing and
    // `mustExist`), then the overrides "section.key=value"; problems go to
    // `log` as one line each. Installs the services.
    GameStart(const std::string& file, bool mustExist, const std::vector<std::string>& overrides,
              std::ostream& log);
    // Starts with settings read elsewhere (a replay's recorded settings).
    GameStart(Settings settings, std::ostream& log);
    // The settings file `file`, then the overrides, without installing anything.
    static Settings ReadSettings(const std::string& file, bool mustExist,
                                 const std::vector<std::string>& overrides, std::ostream& log);
    ~GameStart();
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // Registers the screens and loads the consent screen; `beforeGameStart`
    // runs each time the game screen is built, before its objects exist.
    void Begin(std::function<void()> beforeGameStart);
    // Takes the services out; the screens must be gone by then.
    void End();

    const Settings settings;
    SimulatedAdService ads;
    SimulatedConsentService consent;

private:
    bool installed_ = false;
};
