#include "shell/NumberText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

char* WriteNumberText(double value, char* first, char* last) {
    if (value == 0) {
        value = 0;  // drops the sign of negative zero
    }
#if defined(__cpp_lib_to_chars)
    const std::to_chars_result result = std::to_chars(first, last, value, std::chars_format::fixed);
    return result.ec == std::errc() ? result.ptr : first;
#else
    // The browser build's library has no floating-point to_chars: the fewest
    // decimals that read back as the same value, which is the same text for
    // every value the game shows (whole numbers below 2^53 among them).
    const int room = static_cast<int>(last - first);
    for (int decimals = 0; decimals < room; ++decimals) {
        const int length = std::snprintf(first, static_cast<std::size_t>(room), "%.*f", decimals, value);
        if (length < 0 || length >= room) {
            return first;
        }
        if (std::strtod(first, nullptr) == value) {
            return first + length;
        }
    }
    return first;
#endif
}

std::string NumberText(double value) {
    char text[kNumberTextCapacity];
    return std::string(text, WriteNumberText(value, text, text + kNumberTextCapacity));
}
