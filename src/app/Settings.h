// The game's settings: what the screens are configured with (the game
// controller's public switches, the outside addresses, the ad controller's
// unit identifiers and switches, the consent gate's next screen, orientation
// and test device) and how the simulated ad and consent services answer.
//
// They are read from a JSON file of sections ({"ads": {"useBanner": true},
// ...}) and then from command-line overrides "section.key=value". A key no
// section knows, or a value of the wrong type, is named in one line and the
// rest is read; a file that cannot be parsed is named in one line and the
// defaults stand. Only a regular file of at most kLargestFile bytes is read,
// nesting is bounded, text must be UTF-8, and what is printed of a name or a
// value is escaped and cut short. Identifiers and addresses have no defaults: the shipped
// settings file gives them.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "platform/simulated/SimulatedAdService.h"
#include "platform/simulated/SimulatedConsentService.h"

struct Settings {
    // The largest settings file read (the shipped one is about 1 kB).
    static constexpr std::size_t kLargestFile = 1 << 20;

    // The game screen. The controller's switches are applied only when set;
    // otherwise the controller's own defaults stand.
    std::optional<bool> mang;
    std::optional<int> chisolop;
    std::optional<std::string> phienbangame;
    std::string storeAddressPrefix;
    std::string privacyPolicyAddress;

    // The ad controller.
    std::string bannerAndroid;
    std::string interAnroid;
    std::string rewardAndroid;
    std::string adKeyword;
    bool isOnTop = false;
    bool useBanner = true;
    bool blockAds = false;

    // The consent gate.
    std::string nextScene;  // empty: the gate's own default
    ScreenOrientation orientationNow = ScreenOrientation::LandscapeLeft;
    std::string testDeviceHashedId;

    SimulatedAdSettings simulatedAds;
    SimulatedConsentSettings simulatedConsent;

    // Every value taken from the file and the overrides, as sections of keys
    // (the last one given for a key): read again over the defaults, it
    // gives the same settings. A recording keeps it.
    nlohmann::json applied = nlohmann::json::object();

    // Reads the file `path` over the current values. A missing file changes
    // nothing and, when `mustExist`, is named in one line. Problems go to `log`.
    void ReadFile(const std::string& path, bool mustExist, std::ostream& log);
    // Reads the text of a settings file (a JSON object of sections) over the
    // current values; `where` names its source in the lines of `log`.
    void ReadText(std::string_view text, const std::string& where, std::ostream& log);
    // Reads a JSON object of sections over the current values; `where`
    // names its source in the lines of `log`.
    void ReadSections(const nlohmann::json& sections, const std::string& where, std::ostream& log);
    // Applies one override "section.key=value"; the value is read as JSON when
    // it reads as one, else as a string. Answers false (after one line in
    // `log`) when it was not applied.
    bool ApplyOverride(std::string_view assignment, std::ostream& log);
};
