// The text of the key-value store: one JSON object whose values are all
// strings. The desktop store keeps it in a file, the browser store in one
// local-storage item; both read and write it here, so that a store written by
// one reads the same in the other and a malformed one is refused alike.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

using StoreValues = std::map<std::string, std::string, std::less<>>;

// The values held by `text`, or nothing when it is not a JSON object of
// strings; then `problem` says what is wrong ("not a JSON object", "the value
// of \"key\" is not a string").
std::optional<StoreValues> ParseStoreText(std::string_view text, std::string& problem);

// `values` as store text, indented, ending with a newline. Bytes that are not
// UTF-8 are replaced rather than dropped.
std::string FormatStoreText(const StoreValues& values);
