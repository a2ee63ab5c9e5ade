// Decimal numbers read from and written to text, alike on every build. The
// browser build's C++ library has no floating-point std::from_chars or
// std::to_chars; code that reads or writes a float or a double as text goes
// through here, so that both builds compile and agree.
#pragma once

#include <string_view>

// Reads the whole of `text` as a decimal number in the form std::from_chars
// reads (an optional minus, digits with an optional point, an optional
// exponent; no plus sign, no white space); false when anything else is
// there, nothing is, or it does not fit.
bool ReadDecimal(std::string_view text, double& value);
bool ReadDecimal(std::string_view text, float& value);

// Writes `value` into [first, last) in plain fixed notation with the fewest
// digits that read back as the same value, as std::to_chars does with
// std::chars_format::fixed; answers the end of the text, or `first` when it
// does not fit.
char* WriteFixedDecimal(double value, char* first, char* last);

// The same without floating-point charconv, by strtod and snprintf: what the
// browser build uses. Declared on every build so that the tests hold them to
// the results of the charconv ones.
bool ReadDecimalByStrtod(std::string_view text, double& value);
bool ReadDecimalByStrtod(std::string_view text, float& value);
char* WriteFixedDecimalByPrintf(double value, char* first, char* last);
