// Text from outside the game (a settings key, a file name, a value) made safe
// to print in a log line: control characters (a line break, a terminal
// escape) and bytes that are not UTF-8 are written as escapes, so that what
// is printed can neither start a second line nor steer the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether `text` is valid UTF-8 throughout.
bool IsUtf8Text(std::string_view text);

// `text` with every control character written as \n, \t, \r or \xNN (\u{NNNN}
// beyond one byte) and every byte that is not part of a UTF-8 character as
// \xNN. With `longest` given, only the first `longest` characters are kept
// and "..." marks the cut.
std::string PrintableText(std::string_view text, std::size_t longest = std::string_view::npos);
