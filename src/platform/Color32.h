// One pixel as stored: 8 bits per channel.
#pragma once

#include <cstdint>

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

inline bool operator==(const Color32& p, const Color32& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}
