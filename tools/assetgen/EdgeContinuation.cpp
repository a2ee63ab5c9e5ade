#include "EdgeContinuation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A line's colour next to the edge is the median of its kNearUnits next to
// the edge. It holds when the line keeps it for kFarUnits (their median
// agrees: a band, an outline running along the edge), or when the lines
// within kAcrossUnits on either side share it (a post or frame down the
// edge); otherwise it is a streak (a pebble, a stroke touching the edge) and
// gives way to the median of those lines' colours. The continuation mirrors
// the edge region, fading into that colour over kMirrorUnits.
constexpr int kNearUnits = 16;
constexpr int kFarUnits = 64;
constexpr int kAcrossUnits = 8;
constexpr int kMirrorUnits = 12;
// How far two colours may differ, per channel, and still agree.
constexpr int kAgreement = 12;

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

bool Agree(Rgba a, Rgba b) {
    const auto near = [](int x, int y) { return std::abs(x - y) <= kAgreement; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

// The per-channel median of the pixels.
Rgba Median(const std::vector<Rgba>& pixels) {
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

// The median of the first `count` (at most `span`) pixels `pixel(i)`.
template <typename Pixel>
Rgba MedianOfFirst(int count, int span, Pixel pixel) {
    std::vector<Rgba> pixels;
    const int n = std::min(count, span);
    pixels.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        pixels.push_back(pixel(i));
    }
    return Median(pixels);
}

// The continuation of `lines` lines along one edge: `inner(line, i)` is the
// line's i-th pixel inwards from the edge (i < span); `out(line, k, colour)`
// receives the continuation at distance k = 1 .. length past the edge.
template <typename Inner, typename Out>
void ContinueEdge(int lines, int length, int span, int density, Inner inner, Out out) {
    std::vector<Rgba> nearColour(static_cast<std::size_t>(lines));
    std::vector<bool> runsFar(static_cast<std::size_t>(lines));
    for (int line = 0; line < lines; ++line) {
        const auto pixel = [&](int i) { return inner(line, i); };
        nearColour[static_cast<std::size_t>(line)] = MedianOfFirst(kNearUnits * density, span, pixel);
        runsFar[static_cast<std::size_t>(line)] = Agree(nearColour[static_cast<std::size_t>(line)],
                                                        MedianOfFirst(kFarUnits * density, span, pixel));
    }
    const int across = kAcrossUnits * density;
    const int mirror = kMirrorUnits * density;
    std::vector<Rgba> around;
    for (int line = 0; line < lines; ++line) {
        Rgba usual = nearColour[static_cast<std::size_t>(line)];
        if (!runsFar[static_cast<std::size_t>(line)]) {
            around.clear();
            for (int other = std::max(0, line - across); other <= std::min(lines - 1, line + across);
                 ++other) {
                around.push_back(nearColour[static_cast<std::size_t>(other)]);
            }
            usual = Median(around);
        }
        // A line shading off towards the edge goes on in its edge colour, not
        // in the middle one of the units next to it.
        if (Agree(inner(line, 0), usual)) {
            usual = inner(line, 0);
        }
        for (int k = 1; k <= length; ++k) {
            const float fade = Smoothstep(static_cast<float>(k - 1) / static_cast<float>(mirror));
            out(line, k, fade >= 1 ? usual : Mix(inner(line, std::min(k - 1, span - 1)), usual, fade));
        }
    }
}

}  // namespace

Picture ContinuePastEdges(const Picture& background, int density, int side, int band) {
    const int w = background.width;
    const int h = background.height;
    Picture grown(w + 2 * side, h + 2 * band);
    CopyBlock(background, 0, 0, w, h, grown, side, band);
    ContinueEdge(
        h, side, w, density, [&](int y, int i) { return background.at(i, y); },
        [&](int y, int k, Rgba c) { grown.at(side - k, band + y) = c; });
    ContinueEdge(
        h, side, w, density, [&](int y, int i) { return background.at(w - 1 - i, y); },
        [&](int y, int k, Rgba c) { grown.at(side + w - 1 + k, band + y) = c; });
    ContinueEdge(
        w, band, h, density, [&](int x, int i) { return background.at(x, i); },
        [&](int x, int k, Rgba c) { grown.at(side + x, band - k) = c; });
    ContinueEdge(
        w, band, h, density, [&](int x, int i) { return background.at(x, h - 1 - i); },
        [&](int x, int k, Rgba c) { grown.at(side + x, band + h - 1 + k) = c; });
    return grown;
}
