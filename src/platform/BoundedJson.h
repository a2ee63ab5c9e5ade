// JSON from outside the game (the settings file, a --set value, a script's
// set-up lines, the store) read with its nesting bounded: nothing the game
// reads nests deeper than a few levels, and a value nested thousands of
// levels deep would exhaust the stack of whatever walks it (printing it,
// comparing it), so it is refused before it is parsed.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The deepest nesting of arrays and objects read: the settings are sections
// of values (2), the store an object of strings (1).
constexpr int kDeepestJson = 16;

// Whether the arrays and objects of `text` (counted outside strings, whether
// or not it is JSON) nest deeper than kDeepestJson.
bool NestsTooDeep(std::string_view text);

// `text` as JSON; a discarded value when it does not parse, or when its
// arrays and objects nest deeper than kDeepestJson, and then `problem` says
// which ("not JSON", "nested deeper than 16 levels").
nlohmann::json ParseBoundedJson(std::string_view text, std::string& problem);

// A value for a log line: its kind and a short printable excerpt, never the
// whole of a long value ("the text \"abc\"", "an array [1,2,[3,4,5,6,7,8,9,...").
std::string DescribeJson(const nlohmann::json& value);
