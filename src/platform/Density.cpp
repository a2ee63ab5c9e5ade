/*
 * Turns a screen size into a density, then searches down from a density until a picture loads.
 * LoadAtDensity does its reads inside FirstDensityFound, which sets the clamp and the order.
 */
#include "platform/Density.h"

#include <algorithm>
#include <cmath>

int DensityForScreen(int width, int height) {
    // 1366 x 768 gives 2.13 across and 1.6 down; the larger, rounded up, asks for density 3.
    const float scale =
        std::max(static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight);
    // A scale a hair above a whole number (float noise) keeps that number.
    const int density = static_cast<int>(std::ceil(scale - 1e-4f));
    return std::clamp(density, 1, kMaxDensity);
}

int FirstDensityFound(int density, const std::function<bool(int density)>& tryDensity) {
    for (int d = std::clamp(density, 1, kMaxDensity); d >= 1; --d) {
        if (tryDensity(d)) {
            return d;
        }
    }
    return 0;
}

std::shared_ptr<Texture> LoadAtDensity(
    const std::function<std::shared_ptr<Texture>(const std::string&)>& readPng, const std::string& assetsDir,
    std::string_view path, int density) {
    std::shared_ptr<Texture> texture;
    const int found = FirstDensityFound(density, [&](int d) {
        texture = readPng(assetsDir + "/" + DensityFileName(path, d, ".png"));
        return texture != nullptr && texture->width() % d == 0 && texture->height() % d == 0;
    });
    // A picture that was read but refused for its size is still in `texture` here, so `found`
    // decides.
    if (found == 0) {
        return nullptr;
    }
    texture->density = found;
    return texture;
}
