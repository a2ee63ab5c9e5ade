/*
 * Converts the key-value store between a map and JSON text, with parse failures reported through
 * an empty result and a message.
 */
#include "platform/StoreText.h"

#include <nlohmann/json.hpp>

#include "platform/PrintableText.h"

std::optional<StoreValues> ParseStoreText(std::string_view text, std::string& problem) {
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (stored.is_discarded() || !stored.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    StoreValues values;
    for (const auto& [key, value] : stored.items()) {
        if (!value.is_string()) {
            problem = "the value of \"" + PrintableText(key, 40) + "\" is not a string";
            return std::nullopt;
        }
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

std::string FormatStoreText(const StoreValues& values) {
    // Starting from an object makes an empty map print as {} rather than null.
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        stored[key] = value;
    }
    return stored.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
