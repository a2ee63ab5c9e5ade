// Picture densities: how many pixels a picture holds per design unit, which
// density a screen asks for, and the file each density is stored in.
//
// The baker writes every picture at densities 1, 2 and 3 from the same
// sources: "<path>.png" at density 1, "<path>@2x.png" and "<path>@3x.png"
// beside it. The resource store picks one density when the screen is known
// and reads each picture at it, or at the nearest lower density it finds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/Texture.h"

inline constexpr int kMaxDensity = 3;  // the densest pictures the baker writes

// The density for a screen of `width` x `height` pixels: the nearest whole
// density at or above its pixels per design unit (the larger of the two
// axes), from 1 to kMaxDensity.
int DensityForScreen(int width, int height);

// The file name of resource `path` at `density`, below the assets folder:
// "HinhAnh/CucVang1.png", "HinhAnh/CucVang1@2x.png", ... (inline: the baker
// writes the same names).
inline std::string DensityFileName(std::string_view path, int density, std::string_view extension) {
    std::string file(path);
    if (density > 1) {
        file += '@';
        file += std::to_string(density);
        file += 'x';
    }
    file += extension;
    return file;
}

// The densities a picture asked for at `density` is looked for at, densest
// first: `tryDensity(d)` is called for `density`, then each lower one down to
// 1, until it answers true. Answers the density it did, or 0 for none.
int FirstDensityFound(int density, const std::function<bool(int density)>& tryDensity);

// Reads the picture of `path` under `assetsDir` at `density` through
// `readPng`, falling back density by density down to 1 when a file is
// missing or unreadable, or its size is no whole multiple of its density.
// The texture carries the density it was read at; null when none is found.
std::shared_ptr<Texture> LoadAtDensity(
    const std::function<std::shared_ptr<Texture>(const std::string&)>& readPng, const std::string& assetsDir,
    std::string_view path, int density);
