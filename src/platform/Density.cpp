/*
 * Chooses a picture density from the screen size and loads a picture at that density or the next
 * lower one that is usable. A 1280 x 720 screen has scales 2 and 1.5; the larger one gives density
 * 2.
 */
#include "platform/Density.h"

#include <algorithm>
#include <cmath>

int DensityForScreen(int width, int height) {
    const float scale =
        std::max(static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight);
    // A scale a hair above a whole number (float noise) keeps that number.
    const int density = static_cast<int>(std::ceil(scale - 1e-4f));
    return std::clamp(density, 1, kMaxDensity);
}

std::shared_ptr<Texture> LoadAtDensity(
    const std::function<std::shared_ptr<Texture>(const std::string&)>& readPng, const std::string& assetsDir,
    std::string_view path, int density) {
    for (int d = std::clamp(density, 1, kMaxDensity); d >= 1; --d) {
        std::shared_ptr<Texture> texture = readPng(assetsDir + "/" + DensityFileName(path, d, ".png"));
        // A width of 100 pixels at density 3 would be no whole number of design units, so the
        // search goes on.
        if (texture != nullptr && texture->width() % d == 0 && texture->height() % d == 0) {
            texture->density = d;
            return texture;
        }
    }
    return nullptr;
}
