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
