/*
 * Builds the scenery around a background on one grown canvas, then cuts it into four strips packed
 * in a single picture. The canvas holds the background at (side, band), and side art is blended
 * over everything outside that rectangle. Work is done in pixels, while the layout is asked for in
 * design units and scaled by `density`.
 */
#include "WideParts.h"

#include <cmath>

#include "EdgeContinuation.h"
#include "SvgSource.h"
#include "platform/WideScenery.h"

namespace {

// `art` over `canvas`, straight alpha, outside `keep` (the background itself).
void DrawOver(Picture& canvas, const Picture& art, int keepX, int keepY, int keepWidth, int keepHeight) {
    for (int y = 0; y < canvas.height && y < art.height; ++y) {
        for (int x = 0; x < canvas.width && x < art.width; ++x) {
            if (x >= keepX && x < keepX + keepWidth && y >= keepY && y < keepY + keepHeight) {
                continue;
            }
            const Rgba& src = art.at(x, y);
            // Skipping clear pixels also keeps outA above 0, so the division below is defined.
            if (src.a == 0) {
                continue;
            }
            Rgba& dst = canvas.at(x, y);
            const float sa = src.a / 255.0f;
            const float da = dst.a / 255.0f;
            // For example, 200 at alpha 128 over an opaque 100 gives sa 0.502, outA 1 and 200 *
            // 0.502 + 100 * 0.498, rounded to 150.
            const float outA = sa + da * (1 - sa);
            const auto channel = [&](std::uint8_t s, std::uint8_t d) {
                return static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / outA));
            };
            dst = {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b),
                   static_cast<std::uint8_t>(std::lround(outA * 255))};
        }
    }
}

}  // namespace

Picture MakeWideParts(const Picture& background, int density, const std::string& sideArtFile,
                      std::string& warning) {
    const int w = background.width;
    const int h = background.height;
    const int side = kWideSide * density;
    const int band = kTallBand * density;
    Picture grown = ContinuePastEdges(background, density, side, band);
    if (!sideArtFile.empty()) {
        int ownWidth = 0;
        int ownHeight = 0;
        std::string error;
        const Picture art =
            RenderSvg({sideArtFile, ""}, grown.width, grown.height, ownWidth, ownHeight, error);
        if (art.empty()) {
            warning = "assetgen: warning: " + sideArtFile + ": " + error + "; the side art is left out";
        } else {
            // The art has already been stretched to the canvas by RenderSvg, so a wrong size costs
            // a warning and the art is still used.
            if (ownWidth * density != grown.width || ownHeight * density != grown.height) {
                warning = "assetgen: warning: " + sideArtFile + " is " + std::to_string(ownWidth) + "x" +
                          std::to_string(ownHeight) + " but must be " +
                          std::to_string(grown.width / density) + "x" +
                          std::to_string(grown.height / density) + "; stretched to fit";
            }
            DrawOver(grown, art, side, band, w, h);
        }
    }

    // Cut into the parts, each edge that meets the background repeated into
    // the gap beside it.
    const WidePartsLayout layout = LayOutWideParts(w / density, h / density);
    // The fraction is dropped before scaling, so parts start on whole design units: 10.5 at
    // density 2 gives 20, not 21.
    const auto px = [density](float units) { return static_cast<int>(units) * density; };
    Picture parts(layout.width * density, layout.height * density);
    CopyBlock(grown, side + w, band, side, h, parts, px(layout.right.x), px(layout.right.y));
    CopyBlock(grown, 0, band, side, h, parts, px(layout.left.x), px(layout.left.y));
    CopyBlock(grown, side, band + h, w, band, parts, px(layout.below.x), px(layout.below.y));
    CopyBlock(grown, side, 0, w, band, parts, px(layout.above.x), px(layout.above.y));
    const int gap = kWidePartsGap * density;
    // Canvas column side - 1 touches the background's left edge. It fills everything from the left
    // part's end to the picture's right edge, so nothing else may be laid out there in these rows.
    for (int y = 0; y < h; ++y) {
        for (int x = px(layout.left.x) + side; x < parts.width; ++x) {
            parts.at(x, y) = grown.at(side - 1, band + y);
        }
    }
    // Canvas row band + h is the first one under the background; it is repeated through rows h to
    // h + gap - 1.
    for (int g = 0; g < gap; ++g) {
        for (int x = 0; x < w; ++x) {
            parts.at(x, h + g) = grown.at(side + x, band + h);
        }
    }
    return parts;
}
