// A picture file: any bytes go through the platform's PNG reader, which
// answers a texture of the size its header claims, or null with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::shared_ptr<Texture> texture = DecodePng(bytes, error);
    if ((texture == nullptr) == error.empty()) {
        std::abort();
    }
    if (texture != nullptr && (texture->width() < 1 || texture->width() > PngLimits::kLargestSide ||
                               texture->height() < 1 || texture->height() > PngLimits::kLargestSide)) {
        std::abort();
    }
    return 0;
}
