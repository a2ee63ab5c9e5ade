/*
 * Converts between text and floating-point numbers, with charconv where the library offers it and
 * with strtod and snprintf elsewhere; the choice falls at compile time. Since strtod accepts more
 * than from_chars does, such as leading spaces, a plus sign or trailing text, the fallback reader
 * checks the shape of the text before converting it.
 */
#include "platform/DecimalText.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `text` has the shape std::from_chars reads: -?(d+(.d*)?|.d+)([eE][+-]?d+)?
// or an infinity or not-a-number word.
bool IsDecimalShape(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const std::string_view rest = text.substr(at);
    if (rest == "inf" || rest == "infinity" || rest == "nan") {
        return true;
    }
    // Digits on both sides of the point share one count, so "5." and ".5" pass while "." alone
    // does not.
    std::size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
        ++digits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            ++at;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t exponentStart = at;
        while (at < text.size() && IsDigit(text[at])) {
            ++at;
        }
        // An exponent mark needs digits: from_chars would stop before the "e" of "1e" and leave
        // text unread, which ReadDecimal refuses too.
        if (at == exponentStart) {
            return false;
        }
    }
    return at == text.size();
}

double ReadNumber(const char* text, double) {
    return std::strtod(text, nullptr);
}

// The unnamed second parameter only selects the overload; strtof rounds once, straight to float.
float ReadNumber(const char* text, float) {
    return std::strtof(text, nullptr);
}

template <typename Number>
bool ReadWithStrtod(std::string_view text, Number& value) {
    if (!IsDecimalShape(text)) {
        return false;
    }
    const std::string copy(text);
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const Number read = ReadNumber(copy.c_str(), Number{});
    if (errno == ERANGE) {
        return false;  // too large or too small for Number
    }
    value = read;
    return true;
}

}  // namespace

bool ReadDecimalByStrtod(std::string_view text, double& value) {
    return ReadWithStrtod(text, value);
}

bool ReadDecimalByStrtod(std::string_view text, float& value) {
    return ReadWithStrtod(text, value);
}

char* WriteFixedDecimalByPrintf(double value, char* first, char* last) {
    // The fewest decimals that read back as the same value: the same text as
    // to_chars for every value below 2^53 and every value with decimals.
    const int room = static_cast<int>(last - first);
    for (int decimals = 0; decimals < room; ++decimals) {
        const int length = std::snprintf(first, static_cast<std::size_t>(room), "%.*f", decimals, value);
        // The length leaves out the terminating null, which needs room too, so a text of exactly
        // `room` characters does not fit.
        if (length < 0 || length >= room) {
            return first;
        }
        // For 0.25, zero and one decimals read back as other values and two match. Not-a-number
        // equals nothing, itself included, so it ends with `first`.
        if (std::strtod(first, nullptr) == value) {
            return first + length;
        }
    }
    return first;
}

namespace {

template <typename Number>
bool ReadWithCharconvWhereThere(std::string_view text, Number& value) {
#if defined(__cpp_lib_to_chars)
    // from_chars also succeeds on a mere prefix, as with "1.5x", so the end must be checked as
    // well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
#else
    return ReadDecimalByStrtod(text, value);
#endif
}

}  // namespace

bool ReadDecimal(std::string_view text, double& value) {
    return ReadWithCharconvWhereThere(text, value);
}

bool ReadDecimal(std::string_view text, float& value) {
    return ReadWithCharconvWhereThere(text, value);
}

char* WriteFixedDecimal(double value, char* first, char* last) {
#if defined(__cpp_lib_to_chars)
    const std::to_chars_result result = std::to_chars(first, last, value, std::chars_format::fixed);
    return result.ec == std::errc() ? result.ptr : first;
#else
    return WriteFixedDecimalByPrintf(value, first, last);
#endif
}
