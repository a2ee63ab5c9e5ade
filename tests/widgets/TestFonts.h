// Glyph images for tests and benchmarks: the game's fonts built in memory at
// the widths of their tables, or read from the baked assets when present.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "catalogue/FontTables.h"
#include "platform/Platform.h"
#include "platform/Texture.h"

namespace testfonts {

// Glyph k is a box of opaque white `widths[k]` wide and `height` high.
inline std::vector<std::shared_ptr<Texture>> WhiteBoxes(std::span<const int> widths, int height) {
    std::vector<std::shared_ptr<Texture>> images;
    for (const int width : widths) {
        auto image = std::make_shared<Texture>(width, height);
        image->Fill({255, 255, 255, 255});
        images.push_back(std::move(image));
    }
    return images;
}

// The resource folder of font `name`.
inline std::string FontFolder(std::string_view name) {
    return "HinhAnh/" + std::string(name) + "/";
}

// Whether the baked glyphs of every font lie under `assetsDir`.
inline bool BakedFontsPresent(const std::string& assetsDir) {
    for (const FontWidthEntry& font : kFontWidths) {
        const std::string last =
            assetsDir + "/" + FontFolder(font.name) + std::to_string(kGlyphCount) + ".png";
        if (!std::filesystem::exists(last)) {
            return false;
        }
    }
    return true;
}

// The 225 glyph images of font `name` through LoadTexture (the installed
// backend must read the baked assets).
inline std::vector<std::shared_ptr<Texture>> LoadFont(std::string_view name) {
    std::vector<std::shared_ptr<Texture>> images;
    for (int n = 1; n <= kGlyphCount; ++n) {
        images.push_back(LoadTexture(FontFolder(name) + std::to_string(n)));
    }
    return images;
}

}  // namespace testfonts
