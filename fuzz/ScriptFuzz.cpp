// An automation script: any text is parsed, and either gives commands whose
// numbers are in range or one error naming the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Script> script = Script::Parse(text, "fuzz.txt", error);
    if (script.has_value() == !error.empty()) {
        std::abort();  // exactly one of commands and error
    }
    if (script) {
        for (const ScriptCommand& command : script->commands) {
            if (command.line < 1 || command.count < 0) {
                std::abort();
            }
        }
    } else if (!error.starts_with("fuzz.txt:")) {
        std::abort();
    }
    return 0;
}
