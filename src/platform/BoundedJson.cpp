/*
 * Parses JSON text under a nesting limit and words values for messages. The depth is measured on
 * the raw text before the parser runs, and both kinds of failure come back as a discarded value
 * with the reason in `problem`, which is left untouched on success.
 */
#include "platform/BoundedJson.h"

#include <algorithm>

#include "platform/PrintableText.h"

namespace {

constexpr std::size_t kExcerptCharacters = 40;

// How deep the arrays and objects of `text` nest, counted outside strings,
// stopping as soon as it passes `deepest`.
int Nesting(std::string_view text, int deepest) {
    int depth = 0;
    int most = 0;
    bool inString = false;
    // Brackets inside strings don't count, so [{"a":"]"}] gives 2. The scan doesn't validate:
    // unmatched closers are ignored and left to the parser.
    for (std::size_t i = 0; i < text.size() && most <= deepest; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character, whatever it is
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            most = std::max(most, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return most;
}

}  // namespace

bool NestsTooDeep(std::string_view text) {
    // Exactly kDeepestJson levels are still accepted.
    return Nesting(text, kDeepestJson) > kDeepestJson;
}

nlohmann::json ParseBoundedJson(std::string_view text, std::string& problem) {
    if (NestsTooDeep(text)) {
        problem = "nested deeper than " + std::to_string(kDeepestJson) + " levels";
        return nlohmann::json::value_t::discarded;
    }
    // With no callback and exceptions off, malformed text yields a discarded value; the valid text
    // null yields an ordinary null.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        problem = "not JSON";
    }
    return value;
}

std::string DescribeJson(const nlohmann::json& value) {
    using Kind = nlohmann::json::value_t;
    if (value.is_string()) {
        return "the text \"" + PrintableText(value.get_ref<const std::string&>(), kExcerptCharacters) + "\"";
    }
    const char* kind = "the value ";
    switch (value.type()) {
        case Kind::object:
            kind = "an object ";
            break;
        case Kind::array:
            kind = "an array ";
            break;
        case Kind::boolean:
            kind = "the boolean ";
            break;
        case Kind::null:
            // The dump already reads "null", so it needs no prefix.
            kind = "";
            break;
        case Kind::discarded:
            return "no value";
        default:
            kind = "the number ";
            break;
    }
    // Values read here nest at most kDeepestJson levels, so dumping one stays
    // shallow; only its beginning is shown.
    const std::string written = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return kind + PrintableText(written, kExcerptCharacters);
}
