#include "shell/NumberText.h"

#include <charconv>

char* WriteNumberText(double value, char* first, char* last) {
    if (value == 0) {
        value = 0;  // drops the sign of negative zero
    }
    const std::to_chars_result result = std::to_chars(first, last, value, std::chars_format::fixed);
    return result.ec == std::errc() ? result.ptr : first;
}

std::string NumberText(double value) {
    char text[kNumberTextCapacity];
    return std::string(text, WriteNumberText(value, text, text + kNumberTextCapacity));
}
