/*
 * Walks the text one UTF-8 character at a time through NextUtf8Character, copying printable
 * characters unchanged and turning the rest into visible escapes.
 */
#include "platform/PrintableText.h"

#include <cstdio>

#include "platform/Utf8.h"

namespace {

void AppendEscape(std::string& out, char32_t code) {
    char escape[16];
    if (code <= 0xFF) {
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(code));
    } else {
        std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(code));
    }
    out += escape;
}

// C0 controls, DEL, C1 controls and the line and paragraph separators.
bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

}  // namespace

bool IsUtf8Text(std::string_view text) {
    std::size_t pos = 0;
    char32_t character = 0;
    while (pos < text.size()) {
        if (!NextUtf8Character(text, pos, character)) {
            return false;
        }
    }
    return true;
}

std::string PrintableText(std::string_view text, std::size_t longest) {
    std::string out;
    std::size_t pos = 0;
    std::size_t characters = 0;
    while (pos < text.size()) {
        // Tested before decoding, so the dots appear only when text remains: with a limit of 3,
        // "abc" stays whole and "abcd" gives "abc...".
        if (characters == longest) {
            out += "...";
            break;
        }
        ++characters;
        const std::size_t start = pos;
        char32_t character = 0;
        // The loop relies on `pos` moving forward on failure too; a broken sequence counts as one
        // character, however many escapes it yields.
        if (!NextUtf8Character(text, pos, character)) {
            // Each byte of a broken sequence on its own.
            for (std::size_t byte = start; byte < pos; ++byte) {
                // Without the cast, a signed char 0xFF would widen to 0xFFFFFFFF and miss the \xFF
                // form.
                AppendEscape(out, static_cast<unsigned char>(text[byte]));
            }
        } else if (character == '\n') {
            out += "\\n";
        } else if (character == '\t') {
            out += "\\t";
        } else if (character == '\r') {
            out += "\\r";
        } else if (IsControl(character)) {
            AppendEscape(out, character);
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}
