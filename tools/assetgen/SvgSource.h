// Finding and rasterising the drawn SVG source of a picture under assets/art.
//
// The source of the picture at resource path P is "P.svg". A path ending in a
// number n ("HinhAnh/NhanVatChinh/3", "HinhAnh/ShareGames/WatchAdBT02") may
// instead come from the file named by the path without the number
// ("HinhAnh/NhanVatChinh.svg", "HinhAnh/ShareGames/WatchAdBT.svg"): its group
// with id "frame<n>" is the picture. The file's own width and height are the
// picture's pixel size.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Picture.h"

struct SvgSource {
    std::string file;   // path of the SVG file
    std::string layer;  // "#frame<n>", or empty for the whole document
};

// The source of `path` under `artDir`, own file first, or none (a series file
// counts only when it holds the frame).
std::optional<SvgSource> FindSvgSource(const std::string& artDir, const std::string& path);

// Rasterises the source. With width and height above 0 the picture has that
// size in pixels (the document is stretched to it); otherwise the document's
// own size times `density`. On a failure the picture is empty and `error`
// says why. `ownWidth` and `ownHeight` receive the document's own size.
Picture RenderSvg(const SvgSource& source, int width, int height, int& ownWidth, int& ownHeight,
                  std::string& error, int density = 1);
