#include "WideParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "SvgSource.h"
#include "platform/WideScenery.h"

namespace {

// How many design units next to the edge give a row its colour (their median
// drops what is narrower than half of them: a star, a stroke down the edge),
// and over how many the continuation fades from the edge pixel into it.
constexpr int kTypicalUnits = 16;
constexpr int kFadeUnits = 6;

float Smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Rgba Mix(Rgba a, Rgba b, float t) {
    const auto channel = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// The per-channel median of the pixels.
Rgba Median(std::vector<Rgba>& pixels) {
    std::array<std::vector<std::uint8_t>, 4> channels;
    for (auto& channel : channels) {
        channel.reserve(pixels.size());
    }
    for (const Rgba& p : pixels) {
        channels[0].push_back(p.r);
        channels[1].push_back(p.g);
        channels[2].push_back(p.b);
        channels[3].push_back(p.a);
    }
    std::array<std::uint8_t, 4> middle{};
    for (std::size_t c = 0; c < channels.size(); ++c) {
        auto& channel = channels[c];
        std::nth_element(channel.begin(), channel.begin() + static_cast<long>(channel.size() / 2),
                         channel.end());
        middle[c] = channel[channel.size() / 2];
    }
    return {middle[0], middle[1], middle[2], middle[3]};
}

// One line of the continuation: `edge` is the background's pixel at its
// edge, `inner(i)` its i-th pixel inwards; `out(k, colour)` receives the
// continuation at distance k = 1 .. length past the edge.
template <typename Inner, typename Out>
void ContinueLine(int length, int typical, int fade, Inner inner, Out out) {
    std::vector<Rgba> near;
    for (int i = 0; i < typical; ++i) {
        near.push_back(inner(i));
    }
    const Rgba edge = inner(0);
    const Rgba usual = Median(near);
    for (int k = 1; k <= length; ++k) {
        out(k, Mix(edge, usual, Smoothstep(static_cast<float>(k) / static_cast<float>(fade))));
    }
}

// `art` over `canvas`, straight alpha, outside `keep` (the background itself).
void DrawOver(Picture& canvas, const Picture& art, int keepX, int keepY, int keepWidth, int keepHeight) {
    for (int y = 0; y < canvas.height && y < art.height; ++y) {
        for (int x = 0; x < canvas.width && x < art.width; ++x) {
            if (x >= keepX && x < keepX + keepWidth && y >= keepY && y < keepY + keepHeight) {
                continue;
            }
            const Rgba& src = art.at(x, y);
            if (src.a == 0) {
                continue;
            }
            Rgba& dst = canvas.at(x, y);
            const float sa = src.a / 255.0f;
            const float da = dst.a / 255.0f;
            const float outA = sa + da * (1 - sa);
            const auto channel = [&](std::uint8_t s, std::uint8_t d) {
                return static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / outA));
            };
            dst = {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b),
                   static_cast<std::uint8_t>(std::lround(outA * 255))};
        }
    }
}

// Copies the `width` x `height` block at (fromX, fromY) of `from` to (toX, toY) of `to`.
void CopyBlock(const Picture& from, int fromX, int fromY, int width, int height, Picture& to, int toX,
               int toY) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            to.at(toX + x, toY + y) = from.at(fromX + x, fromY + y);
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
    const int typicalAcross = std::min(kTypicalUnits * density, w);
    const int typicalDown = std::min(kTypicalUnits * density, h);
    const int fade = kFadeUnits * density;

    // The background grown on every side; the corners stay empty (no screen
    // is both wider and taller than 4:3).
    Picture grown(w + 2 * side, h + 2 * band);
    CopyBlock(background, 0, 0, w, h, grown, side, band);
    for (int y = 0; y < h; ++y) {
        ContinueLine(
            side, typicalAcross, fade, [&](int i) { return background.at(i, y); },
            [&](int k, Rgba c) { grown.at(side - k, band + y) = c; });
        ContinueLine(
            side, typicalAcross, fade, [&](int i) { return background.at(w - 1 - i, y); },
            [&](int k, Rgba c) { grown.at(side + w - 1 + k, band + y) = c; });
    }
    for (int x = 0; x < w; ++x) {
        ContinueLine(
            band, typicalDown, fade, [&](int i) { return background.at(x, i); },
            [&](int k, Rgba c) { grown.at(side + x, band - k) = c; });
        ContinueLine(
            band, typicalDown, fade, [&](int i) { return background.at(x, h - 1 - i); },
            [&](int k, Rgba c) { grown.at(side + x, band + h - 1 + k) = c; });
    }
    if (!sideArtFile.empty()) {
        int ownWidth = 0;
        int ownHeight = 0;
        std::string error;
        const Picture art =
            RenderSvg({sideArtFile, ""}, grown.width, grown.height, ownWidth, ownHeight, error);
        if (art.empty()) {
            warning = "assetgen: warning: " + sideArtFile + ": " + error + "; the side art is left out";
        } else {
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
    const auto px = [density](float units) { return static_cast<int>(units) * density; };
    Picture parts(layout.width * density, layout.height * density);
    CopyBlock(grown, side + w, band, side, h, parts, px(layout.right.x), px(layout.right.y));
    CopyBlock(grown, 0, band, side, h, parts, px(layout.left.x), px(layout.left.y));
    CopyBlock(grown, side, band + h, w, band, parts, px(layout.below.x), px(layout.below.y));
    CopyBlock(grown, side, 0, w, band, parts, px(layout.above.x), px(layout.above.y));
    const int gap = kWidePartsGap * density;
    for (int y = 0; y < h; ++y) {
        for (int x = px(layout.left.x) + side; x < parts.width; ++x) {
            parts.at(x, y) = grown.at(side - 1, band + y);
        }
    }
    for (int g = 0; g < gap; ++g) {
        for (int x = 0; x < w; ++x) {
            parts.at(x, h + g) = grown.at(side + x, band + h);
        }
    }
    return parts;
}
