/*
 * Gathers the running game's state into one JSON object, and finds and compares single values in
 * it. The dump starts with the game controller's own fields at the top level, then gains separate
 * entries for ads, services, screen and recorded events. A check walks a dotted path to a value,
 * then compares that value with text that may or may not be JSON.
 */
#include "app/StateDump.h"

#include <charconv>

#include "ads/AdController.h"
#include "app/GameLoop.h"
#include "app/GameScreenObject.h"
#include "platform/ScreenDriver.h"
#include "platform/simulated/SimulatedAdService.h"
#include "platform/simulated/SimulatedConsentService.h"

nlohmann::json BuildStateDump(const RecordedEvents& events) {
    nlohmann::json state = nlohmann::json::object();
    if (const Zandrel* controller = GameScreenObject::FindController()) {
        controller->DumpState(state);
    }
    // The cast gives null for no instance or another type, and the key is then absent, so a path
    // into it finds nothing.
    if (const auto* ads = dynamic_cast<const AdController*>(AdRequests::instance)) {
        state["adController"] = {{"blockAds", ads->blockAds},
                                 {"bannerView", ads->bannerView != nullptr},
                                 {"interstitial", ads->CheckHaveInterAds()},
                                 {"rewardBasedVideo", ads->HaveRewardVideo()}};
    }
    nlohmann::json services = {{"coversGame", GameLoop::GameCovered()}};
    if (const auto* ads = dynamic_cast<const SimulatedAdService*>(&CurrentAdService())) {
        services["bannerVisible"] = ads->BannerVisible();
    }
    if (const auto* consent = dynamic_cast<const SimulatedConsentService*>(&CurrentConsentService())) {
        services["consentStatus"] = static_cast<int>(consent->GetConsentStatus());
        services["consentAnswer"] = consent->lastAnswer;
        // Where the keys' focus rests on the form: "accept", "decline", or "null" while hidden.
        services["consentFocus"] = !consent->CoversGame() || !consent->focusShown ? "null"
                                   : consent->focusOnDecline                     ? "decline"
                                                                                 : "accept";
    }
    state["services"] = std::move(services);
    state["screen"] = CurrentScreenName();
    nlohmann::json sounds = nlohmann::json::array();
    for (const RecordedEvents::Sound& sound : events.sounds) {
        sounds.push_back({{"clip", sound.clip}, {"volume", sound.volume}});
    }
    state["events"] = {{"sounds", std::move(sounds)},
                       {"logs", events.logs},
                       {"errors", events.errors},
                       {"openedUrls", events.openedUrls},
                       {"quitRequests", events.quitRequests}};
    return state;
}

nlohmann::json ExpectedValue(std::string_view written) {
    // With exceptions off, malformed text comes back as a discarded value: 12 becomes a number,
    // while accept does not parse and stays a string.
    nlohmann::json wanted = nlohmann::json::parse(written, nullptr, false);
    if (wanted.is_discarded()) {
        wanted = std::string(written);
    }
    return wanted;
}

bool StateValueMatches(const nlohmann::json& found, std::string_view written) {
    // The text null parses to JSON null, which differs from the string "null"; the second
    // comparison lets that string match too.
    return found == ExpectedValue(written) || (found.is_string() && found == written);
}

// The result points into `state`, so it must not outlive it. An empty path gives `state` itself.
const nlohmann::json* FindStateValue(const nlohmann::json& state, std::string_view path) {
    const nlohmann::json* at = &state;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        // Without the npos case, dot + 1 would wrap to 0, nothing would be removed and the loop
        // would never end.
        path.remove_prefix(dot == std::string_view::npos ? path.size() : dot + 1);
        if (at->is_object()) {
            const auto found = at->find(part);
            if (found == at->end()) {
                return nullptr;
            }
            at = &*found;
        } else if (at->is_array()) {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
            // The whole part must be a number: "2x" stops at x, and an empty part or "-1" fails to
            // parse. The bound matters because indexing a const array past its end is undefined.
            if (error != std::errc{} || end != part.data() + part.size() || index >= at->size()) {
                return nullptr;
            }
            at = &(*at)[index];
        } else {
            // A plain value has nothing beneath it, so leftover path parts lead nowhere.
            return nullptr;
        }
    }
    return at;
}
