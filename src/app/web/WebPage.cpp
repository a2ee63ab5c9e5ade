#include "app/web/WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/GameScreenObject.h"
#include "app/StateDump.h"
#include "platform/ScreenDriver.h"
#include "platform/StoreText.h"

namespace {

// clang-format off
// The page parameter `name` as a malloc'd string, or null when not given.
EM_JS(char*, PageParameter, (const char* name), {
    const value = (Module.zandrelParameters || {})[UTF8ToString(name)];
    if (value === undefined || value === null) {
        return 0;
    }
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(void, TellPage, (const char* what, const char* detail, int status), {
    if (Module.zandrelTell) {
        // A page that sets no zandrelTell handler is simply not told.
        Module.zandrelTell(UTF8ToString(what), UTF8ToString(detail), status);
    }
});
// clang-format on

std::optional<std::string> Parameter(const char* name) {
    char* value = PageParameter(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string text(value);
    // PageParameter hands over memory from malloc, so it is freed here once copied. A parameter
    // given as empty text still answers a string, not nullopt.
    std::free(value);
    return text;
}

std::uint64_t ClockSeed() {
    // Microseconds of page time mixed with a random 32-bit number, so that pages loaded equally
    // fast still differ.
    return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0) ^
           static_cast<std::uint64_t>(emscripten_random() * 4294967296.0);
}

}  // namespace

// The game state as the script's dump writes it, for the page's
// Module.zandrelState(); valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ZandrelStateDump() {
    static std::string text;
    // The cast gives null for a backend that is no LoopBackend; the dump is then built with an
    // empty event list.
    const auto* backend = dynamic_cast<const LoopBackend*>(&CurrentBackend());
    const RecordedEvents none;
    text = BuildStateDump(backend != nullptr ? backend->events() : none)
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

WebPage::WebPage() : loop_(backend_, FixedStepClock::kDefaultStepRate), runner_(loop_) {
    // The browser draws at the screen's own rate, between the steps.
    loop_.blend = true;
}

bool WebPage::Open() {
    if (const std::optional<std::string> text = Parameter("script")) {
        std::string error;
        script_ = Script::Parse(*text, "page script", error);
        if (!script_) {
            TellPage("script", error.c_str(), 2);
            return false;
        }
    }
    std::uint64_t seed = ClockSeed();
    if (const std::optional<std::string> text = Parameter("seed")) {
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
        if (error != std::errc{} || end != text->data() + text->size()) {
            TellPage("script",
                     ("the page parameter seed expects a whole number, got \"" + *text + "\"").c_str(), 2);
            return false;
        }
    }

    InstallBackend(&backend_);
    WebBackendOptions options;
    options.recordEvents = script_.has_value();
    // A page script comes in a link anyone can craft: it always plays on a
    // store of its own (its store line's, else an empty one), never on the
    // visitor's saved game.
    if (script_) {
        options.ownStore.emplace();
        std::string problem;
        if (script_->setup.store) {
            options.ownStore = ParseStoreText(*script_->setup.store, problem);
        }
    }
    std::string error;
    if (!backend_.Open(options, error)) {
        TellPage("nowebgl", error.c_str(), 2);
        return false;
    }
    backend_.SeedRandom(seed);
    return true;
}

void WebPage::Begin() {
    ClearScheduledCalls();
    std::vector<std::string> overrides;
    if (const std::optional<std::string> text = Parameter("set")) {
        // The page joins repeated parameters with line breaks.
        std::string_view rest = *text;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            overrides.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
    if (script_ && script_->setup.settings) {
        if (!overrides.empty()) {
            std::cerr << "zandrel: the page script sets up its settings, which replace the set parameters\n";
        }
        Settings settings;
        settings.ReadText(*script_->setup.settings, "the settings of the page script", std::cerr);
        start_.emplace(std::move(settings), std::cerr);
    } else {
        start_.emplace("/" + std::string(GameStart::kSettingsFileName), true, overrides, std::cerr);
    }
    start_->Begin({});
    if (script_) {
        runner_.Start(*script_);
        scriptRunning_ = true;
    }
    TellPage("started", "", 0);
}

void WebPage::Frame() {
    if (scriptRunning_) {
        scriptRunning_ = runner_.Step();
        if (!scriptRunning_) {
            TellPage("script", runner_.failure.c_str(), runner_.status());
        }
    } else if (!loop_.Ended()) {
        loop_.RunFrame();
    }
    // The first frame drawn (a paused frame draws nothing), for the page's
    // timings.
    if (!firstFrameTold_ && !backend_.paused()) {
        firstFrameTold_ = true;
        TellPage("frame", "", 0);
    }
    ReportPage();
    if (loop_.Ended() || (!scriptRunning_ && runner_.QuitCommanded())) {
        End();
    }
}

void WebPage::ReportPage() {
    const Zandrel* controller = GameScreenObject::FindController();
    // lastPage_ holds the page last told, so each change is reported once, and nothing while there
    // is no game screen.
    if (controller != nullptr && controller->tranghientai != lastPage_) {
        lastPage_ = controller->tranghientai;
        TellPage("page", lastPage_.c_str(), 0);
    }
}

void WebPage::End() {
    // Cancelled first, so that the browser does not call Frame on a game being taken down.
    emscripten_cancel_main_loop();
    // The game quit inside the script: the script ends with it.
    if (scriptRunning_) {
        // Stepping on until the runner stops settles its failure text and status before they are
        // told.
        while (runner_.Step()) {
        }
        scriptRunning_ = false;
        TellPage("script", runner_.failure.c_str(), runner_.status());
    }
    ResetScreens();
    ClearScheduledCalls();
    if (start_) {
        start_->End();
    }
    backend_.Close();
    TellPage("ended", "", 0);
}
