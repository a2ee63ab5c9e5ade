// The command line: the input split at NUL bytes into at most 16 arguments.
// Parsing answers an exit status or options within their ranges (a size of
// 0 x 0 and a density of 0 stand for the defaults).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMostArguments = 16;
    std::vector<std::string> arguments = {"zandrel"};
    std::string current;
    for (std::size_t i = 0; i < size && arguments.size() <= kMostArguments; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (arguments.size() <= kMostArguments) {
        arguments.push_back(current);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // The usage text goes nowhere.
    std::ostringstream discarded;
    std::streambuf* out = std::cout.rdbuf(discarded.rdbuf());
    std::streambuf* err = std::cerr.rdbuf(discarded.rdbuf());
    Application::Options options;
    const std::optional<int> status =
        Application::ParseCommandLine(static_cast<int>(arguments.size()), argv.data(), options);
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);

    if (status) {
        if (*status != 0 && *status != 2) {
            std::abort();
        }
    } else if (options.width < 0 || options.height < 0 || (options.width == 0) != (options.height == 0) ||
               options.stepRate < 1 || options.stepRate > 1000 || options.density < 0 ||
               options.density > 3) {
        std::abort();
    }
    return 0;
}
