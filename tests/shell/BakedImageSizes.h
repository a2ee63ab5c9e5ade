// An image loader for the test backend that gives each baked picture its
// real pixel size without decoding it: a blank texture of the width and
// height in the PNG header. Enough for layouts, draw orders and picture
// names, and keeps the shell tests off the real backend.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Texture.h"

inline std::shared_ptr<Texture> BlankOfBakedSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return nullptr;
    }
    const auto word = [&header](std::size_t at) {
        return static_cast<int>(std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
                                std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]});
    };
    return std::make_shared<Texture>(word(16), word(20));
}
