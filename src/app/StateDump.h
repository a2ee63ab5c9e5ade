// The automation state dump: the game controller's fields named as in the
// code, plus `events` (the sounds played, log and error lines, opened
// addresses and quit requests since the previous dump).
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/sdl/SdlBackend.h"

nlohmann::json BuildStateDump(const SdlBackend::Events& events);

// The value at a dotted path ("nvonglao.diemso", "mangvatthe.0.loai"; list
// entries by number), or null when the path leads nowhere.
const nlohmann::json* FindStateValue(const nlohmann::json& state, std::string_view path);

// The value `expect` wants for VALUE as written: VALUE as JSON when it reads
// as JSON, else VALUE as a string.
nlohmann::json ExpectedValue(std::string_view written);

// Whether the state value `found` satisfies `expect` with VALUE `written`: it
// equals the expected value, or it is a string equal to VALUE as written (so
// that the idle value "null" and other words that read as JSON match).
bool StateValueMatches(const nlohmann::json& found, std::string_view written);
