#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

// A few pixel rectangles of a frame, kept by the SDL backend while it draws
// with the software renderer: the ones painted over unblended before the
// frame is cleared (the clear then paints only the rest, after them, which
// gives the same pixels), or the places of the scenery's strips a frame
// copies late. Fixed room, nothing allocated.
class FrameCover {
public:
    // A rectangle of whole pixels, rows from the top.
    struct Area {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    static constexpr int kRoom = 16;

    void Reset() { count_ = 0; }
    int count() const { return count_; }

    // Adds `rect` (an empty one is nothing to add); false when there is no room.
    bool Add(const Area& rect) {
        if (rect.w <= 0 || rect.h <= 0) {
            return true;
        }
        if (count_ == kRoom) {
            return false;
        }
        rects_[static_cast<std::size_t>(count_++)] = rect;
        return true;
    }

    // Whether `a` and `b` share a pixel.
    static bool Overlap(const Area& a, const Area& b) {
        return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
               a.y < b.y + b.h && b.y < a.y + a.h;
    }

    // Whether `rect` shares a pixel with one of the rectangles.
    bool Touches(const Area& rect) const {
        return std::any_of(rects_.begin(), rects_.begin() + count_,
                           [&](const Area& held) { return Overlap(held, rect); });
    }

    // Calls `visit(rect)` for each rectangle, in the order added.
    template <typename Visit>
    void ForEach(Visit visit) const {
        std::for_each(rects_.begin(), rects_.begin() + count_, visit);
    }

    // Calls `fill(rect)` for rectangles that together make the pixels of a
    // `width` x `height` frame outside every rectangle, each pixel once: the
    // gaps of each band of rows between the rectangles' top and bottom edges.
    template <typename Fill>
    void ForEachUncovered(int width, int height, Fill fill) const {
        std::array<int, 2 * kRoom + 2> edges{};
        int edgeCount = 0;
        edges[static_cast<std::size_t>(edgeCount++)] = 0;
        edges[static_cast<std::size_t>(edgeCount++)] = height;
        for (int i = 0; i < count_; ++i) {
            const Area& rect = rects_[static_cast<std::size_t>(i)];
            edges[static_cast<std::size_t>(edgeCount++)] = std::clamp(rect.y, 0, height);
            edges[static_cast<std::size_t>(edgeCount++)] = std::clamp(rect.y + rect.h, 0, height);
        }
        std::sort(edges.begin(), edges.begin() + edgeCount);
        edgeCount = static_cast<int>(std::unique(edges.begin(), edges.begin() + edgeCount) - edges.begin());
        for (int band = 0; band + 1 < edgeCount; ++band) {
            const int top = edges[static_cast<std::size_t>(band)];
            const int bottom = edges[static_cast<std::size_t>(band + 1)];
            // The spans the rectangles cover in this band, left to right.
            std::array<std::pair<int, int>, kRoom> spans{};
            int spanCount = 0;
            for (int i = 0; i < count_; ++i) {
                const Area& rect = rects_[static_cast<std::size_t>(i)];
                if (rect.y <= top && rect.y + rect.h >= bottom) {
                    spans[static_cast<std::size_t>(spanCount++)] = {rect.x, rect.x + rect.w};
                }
            }
            std::sort(spans.begin(), spans.begin() + spanCount);
            int x = 0;
            for (int i = 0; i <= spanCount && x < width; ++i) {
                const int end =
                    i < spanCount ? std::clamp(spans[static_cast<std::size_t>(i)].first, 0, width) : width;
                if (end > x) {
                    fill(Area{x, top, end - x, bottom - top});
                }
                if (i < spanCount) {
                    x = std::max(x, std::min(spans[static_cast<std::size_t>(i)].second, width));
                }
            }
        }
    }

private:
    std::array<Area, kRoom> rects_{};
    int count_ = 0;
};
