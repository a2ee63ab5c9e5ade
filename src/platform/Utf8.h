// The one UTF-8 decoder of the game and its tools. Standard library only, so
// that the asset baker and the constant font tables can use it too.
#pragma once

#include <cstddef>
#include <string_view>

// Reads the UTF-8 character at `pos` of `text` into `character` and moves
// `pos` past it. An invalid sequence (a stray continuation byte, an
// impossible lead byte, a sequence cut short, an overlong form, a surrogate
// or a value beyond U+10FFFF) answers false, with `pos` moved past the bytes
// that were read, so that a caller dropping it goes on with the next one.
constexpr bool NextUtf8Character(std::string_view text, std::size_t& pos, char32_t& character) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++pos;
        character = lead;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++pos;
        return false;
    }
    int read = 1;
    for (; read < length && pos + read < text.size(); ++read) {
        const auto next = static_cast<unsigned char>(text[pos + read]);
        if ((next & 0xC0) != 0x80) {
            break;
        }
        value = (value << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(read);
    if (read < length) {
        return false;
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF) {
        return false;
    }
    character = value;
    return true;
}

// The single character of `text`, or false when `text` is not exactly one
// valid character.
constexpr bool SingleUtf8Character(std::string_view text, char32_t& character) {
    std::size_t pos = 0;
    return !text.empty() && NextUtf8Character(text, pos, character) && pos == text.size();
}
