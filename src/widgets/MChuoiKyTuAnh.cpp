#include "widgets/MChuoiKyTuAnh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Platform.h"
#include "platform/Rounding.h"
#include "platform/Utf8.h"

namespace {

// The working frame of an automatic width or height: the design size.
constexpr int kAutoFrameWidth = kDesignWidth;
constexpr int kAutoFrameHeight = kDesignHeight;
// Dots of the overflow mark.
constexpr int kOverflowDots = 3;

constexpr Color32 kOpaqueWhite32{255, 255, 255, 255};

// The widest margin a rendering takes, in pixels: far beyond any layout, and
// small enough that the texture size stays an exact int.
constexpr float kMarginLimit = 4096;

// A margin as the renderer uses it: not-a-number and infinities count as 0,
// anything else is held within kMarginLimit of 0.
float UsableMargin(float margin) {
    return std::isfinite(margin) ? std::clamp(margin, -kMarginLimit, kMarginLimit) : 0.0f;
}

// A colour counts as opaque white when the squared distance of its four
// channels from 1 is below 1e-10.
bool IsOpaqueWhite(const Color& color) {
    const float r = color.r - 1.0f;
    const float g = color.g - 1.0f;
    const float b = color.b - 1.0f;
    const float a = color.a - 1.0f;
    return r * r + g * g + b * b + a * a < 1e-10f;
}

}  // namespace

MChuoiKyTuAnh::MChuoiKyTuAnh(std::vector<std::shared_ptr<Texture>> anhcackytu,
                             std::span<const int> mangdorongkytu,
                             std::span<const std::string_view> manggiatrikytu,
                             std::shared_ptr<Texture> anhkytudaucham, int dorongdaucham, int cotmax,
                             int dongmax)
    : giatrikytu(manggiatrikytu),
      anhkytu(std::move(anhcackytu)),
      anhkytucham(std::move(anhkytudaucham)),
      dorongkytucham(dorongdaucham),
      dorongkytu(mangdorongkytu),
      cmax(cotmax),
      dmax(dongmax) {
    dodaikytu = !anhkytu.empty() && anhkytu[0] != nullptr ? anhkytu[0]->designHeight() : 0;
    density_ = !anhkytu.empty() && anhkytu[0] != nullptr ? anhkytu[0]->density : 1;

    // The first entry of the value list equal to a character is its glyph.
    const std::size_t usable = std::min({giatrikytu.size(), dorongkytu.size(),
                                         static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())});
    glyphCount_ = static_cast<int>(usable);
    std::fill(std::begin(asciiGlyphs_), std::end(asciiGlyphs_), kNoGlyph);
    for (int k = 0; k < glyphCount_; ++k) {
        char32_t character = 0;
        if (!SingleUtf8Character(giatrikytu[static_cast<std::size_t>(k)], character) ||
            FindGlyph(character) >= 0) {
            continue;
        }
        const auto glyph = static_cast<std::int16_t>(k);
        if (character < 128) {
            asciiGlyphs_[character] = glyph;
        } else {
            const auto at = std::lower_bound(otherGlyphs_.begin(), otherGlyphs_.end(), character,
                                             [](const auto& entry, char32_t c) { return entry.first < c; });
            otherGlyphs_.insert(at, {character, glyph});
        }
    }
    spaceGlyph_ = FindGlyph(U' ');
    barGlyph_ = FindGlyph(U'|');

    // A line holds up to cmax entries (at least the breaking one) and the dots.
    lineStride_ = std::max(cmax, 1) + kOverflowDots;
    lineLimit_ = std::max(dmax, 1);
    grid_.assign(static_cast<std::size_t>(lineStride_) * lineLimit_, 0);
    lineCounts_.assign(static_cast<std::size_t>(lineLimit_), 0);
    lineWidths_.assign(static_cast<std::size_t>(lineLimit_), 0);
}

int MChuoiKyTuAnh::FindGlyph(char32_t character) const {
    if (character < 128) {
        return asciiGlyphs_[character];
    }
    const auto at = std::lower_bound(otherGlyphs_.begin(), otherGlyphs_.end(), character,
                                     [](const auto& entry, char32_t c) { return entry.first < c; });
    return at != otherGlyphs_.end() && at->first == character ? at->second : kNoGlyph;
}

std::shared_ptr<Texture> MChuoiKyTuAnh::XuatAnhKyTu(std::string_view chuoi, int rongkhung, int daikhung,
                                                    int dancachchu, int dancachdong, int canle, int candong,
                                                    const Rect& bovien, const Color& maunen,
                                                    const Color& mauchu) {
    scchuoi.assign(chuoi);
    scrongkhung = rongkhung;
    scdaikhung = daikhung;
    scdancachchu = dancachchu;
    scdancachdong = dancachdong;
    sccanle = canle;
    sccandong = candong;
    scbovien = {UsableMargin(bovien.x), UsableMargin(bovien.y), UsableMargin(bovien.width),
                UsableMargin(bovien.height)};
    scmaunen = maunen;
    scmauchu = mauchu;
    hasRequest_ = true;
    return Compose();
}

std::shared_ptr<Texture> MChuoiKyTuAnh::KhoiPhuc() {
    if (!hasRequest_) {
        return nullptr;
    }
    return Compose();
}

void MChuoiKyTuAnh::DecodeText(std::string_view text) {
    glyphNumbers_.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t character = 0;
        if (!NextUtf8Character(text, pos, character)) {
            continue;
        }
        const int glyph = FindGlyph(character);
        if (glyph >= 0) {
            glyphNumbers_.push_back(static_cast<std::int16_t>(glyph));
        }
    }
}

int MChuoiKyTuAnh::WordWidth(std::size_t space) const {
    int width = 0;
    for (std::size_t i = space + 1; i < glyphNumbers_.size(); ++i) {
        const int glyph = glyphNumbers_[i];
        if (glyph == spaceGlyph_ || glyph == barGlyph_) {
            break;
        }
        width += scdancachchu + GlyphWidth(glyph);
    }
    return width;
}

int MChuoiKyTuAnh::LayOut(int frameWidth, int frameHeight) {
    const int h = dodaikytu;
    const int letterSpacing = scdancachchu;
    const int lineSpacing = scdancachdong;
    const int dots = kOverflowDots * dorongkytucham;
    std::fill(lineCounts_.begin(), lineCounts_.end(), 0);
    std::fill(lineWidths_.begin(), lineWidths_.end(), 0);

    int line = 0;
    int penX = 0;     // pen width of the current line
    int lineTop = 0;  // top offset of the current line

    // Stores `glyph` at the next position of the current line; false when the
    // line already holds cmax entries.
    const auto store = [&](int glyph) {
        int& count = lineCounts_[static_cast<std::size_t>(line)];
        if (count >= cmax) {
            return false;
        }
        Line(line)[count++] = static_cast<std::int16_t>(glyph);
        return true;
    };
    // A further line fits in the frame and in the grid.
    const auto lineFits = [&] {
        return lineTop + lineSpacing + 2 * h <= frameHeight && line + 1 < lineLimit_;
    };
    // Starts a new line with the breaking glyph as its invisible first entry.
    const auto newLine = [&](int glyph) {
        lineWidths_[static_cast<std::size_t>(line)] = penX;
        ++line;
        lineTop += lineSpacing + h;
        penX = 0;
        Line(line)[0] = static_cast<std::int16_t>(glyph);
        lineCounts_[static_cast<std::size_t>(line)] = 1;
    };
    // Ends the text with three dots after the current line's entries.
    const auto overflow = [&](int breakWidth) {
        lineWidths_[static_cast<std::size_t>(line)] = std::min(penX + breakWidth + dots, frameWidth);
        int& count = lineCounts_[static_cast<std::size_t>(line)];
        for (int dot = 0; dot < kOverflowDots; ++dot) {
            Line(line)[count++] = kDotEntry;
        }
        baotran = true;
    };
    // Stores an ordinary glyph (or a space that fits) and advances the pen.
    const auto advance = [&](int glyph) {
        if (!store(glyph)) {
            overflow(GlyphWidth(glyph));
            return false;
        }
        penX += letterSpacing + GlyphWidth(glyph);
        lineWidths_[static_cast<std::size_t>(line)] = penX;
        return true;
    };

    for (std::size_t i = 0; i < glyphNumbers_.size(); ++i) {
        const int glyph = glyphNumbers_[i];
        bool goesOn = true;
        if (glyph == spaceGlyph_) {
            if (penX + dots + WordWidth(i) <= frameWidth) {
                goesOn = advance(glyph);
            } else if (lineFits()) {
                newLine(glyph);
            } else {
                overflow(GlyphWidth(glyph));
                goesOn = false;
            }
        } else if (glyph == barGlyph_) {
            if (lineFits()) {
                newLine(glyph);
            } else {
                overflow(GlyphWidth(glyph));
                goesOn = false;
            }
        } else {
            goesOn = advance(glyph);
        }
        if (!goesOn) {
            break;
        }
    }
    return line + 1;
}

std::shared_ptr<Texture> MChuoiKyTuAnh::Compose() {
    baotran = false;
    int frameWidth = scrongkhung < 1 ? kAutoFrameWidth : scrongkhung;
    int frameHeight = scdaikhung < 1 ? kAutoFrameHeight : scdaikhung;

    DecodeText(scchuoi);
    const int lines = LayOut(frameWidth, frameHeight);
    if (!baotran) {
        const int lineAdvance = dodaikytu + scdancachdong;
        if (scrongkhung < 1) {
            // The widest entry of the line-width table, which holds
            // max(1, H div (h + line spacing)) lines: those the text leaves
            // unused count with width 0 (this matters only when a negative
            // letter spacing makes the width of every line negative).
            const int tableLines = lineAdvance > 0 ? std::max(1, frameHeight / lineAdvance) : 1;
            frameWidth = *std::max_element(lineWidths_.begin(), lineWidths_.begin() + lines);
            if (lines < tableLines) {
                frameWidth = std::max(frameWidth, 0);
            }
        }
        if (scdaikhung < 1) {
            frameHeight = lines * lineAdvance + std::abs(scdancachdong);
        }
    }

    const int width = static_cast<int>(scbovien.x + static_cast<float>(frameWidth) + scbovien.width);
    const int height = static_cast<int>(scbovien.y + static_cast<float>(frameHeight) + scbovien.height);
    // Laid out in design units, lettered at the glyphs' density.
    const int pixelWidth = std::max(width, 1) * density_;
    const int pixelHeight = std::max(height, 1) * density_;
    const Color32 background = ToColor32(scmaunen);
    std::shared_ptr<Texture> texture = bonenvunganh;
    if (reuseTexture && texture != nullptr && texture->width() == pixelWidth &&
        texture->height() == pixelHeight && texture->density == density_) {
        texture->Fill(background);
    } else {
        texture = NewTexture(pixelWidth, pixelHeight);
        // A new texture starts transparent: only another background is filled in.
        if (!(background == Color32{})) {
            texture->Fill(background);
        }
    }
    texture->density = density_;
    texture->filterMode = FilterMode::Point;

    target_ = texture.get();
    PlaceLines(lines, frameWidth, frameHeight);
    target_ = nullptr;

    texture->ApplyPixels();
    bonenvunganh = texture;
    return texture;
}

void MChuoiKyTuAnh::PlaceLines(int lines, int frameWidth, int frameHeight) {
    const int lineAdvance = dodaikytu + scdancachdong;
    const int blockHeight = lineAdvance * lines - scdancachdong;
    int blockOffset = 0;
    if (sccandong == kAlignTop) {
        blockOffset = frameHeight - blockHeight;
    } else if (sccandong == kAlignMiddle) {
        blockOffset = TruncDiv(frameHeight - blockHeight, 2);
    }
    const float leftMargin = scbovien.x;
    const int bottomMargin = static_cast<int>(scbovien.y);

    for (int i = 0; i < lines; ++i) {
        const int lineWidth = lineWidths_[static_cast<std::size_t>(i)];
        int penX = static_cast<int>(leftMargin);
        if (sccanle == kAlignRight) {
            penX = static_cast<int>(leftMargin + static_cast<float>(frameWidth - lineWidth));
        } else if (sccanle == kAlignCentre) {
            penX = static_cast<int>(leftMargin + static_cast<float>(TruncDiv(frameWidth - lineWidth, 2)));
        }
        const int lineY = blockOffset + lineAdvance * (lines - 1 - i) + bottomMargin;
        const std::int16_t* entries = Line(i);
        const int count = lineCounts_[static_cast<std::size_t>(i)];
        for (int position = 0; position < count; ++position) {
            const int glyph = entries[position];
            if (glyph == kDotEntry) {
                if (anhkytucham != nullptr) {
                    MergerTexture(*anhkytucham, penX * density_, lineY * density_, scmauchu);
                }
                penX += scdancachchu + dorongkytucham;
                continue;
            }
            if (position == 0 && (glyph == spaceGlyph_ || glyph == barGlyph_)) {
                continue;
            }
            const auto index = static_cast<std::size_t>(glyph);
            if (index < anhkytu.size() && anhkytu[index] != nullptr) {
                MergerTexture(*anhkytu[index], penX * density_, lineY * density_, scmauchu);
            }
            penX += scdancachchu + GlyphWidth(glyph);
        }
    }
}

void MChuoiKyTuAnh::MergerTexture(const Texture& add, int x, int y, const Color& mauChu) {
    if (add.density != density_) {
        MergerOtherDensity(add, x, y, mauChu);
        return;
    }
    const int targetWidth = target_->width();
    const int targetHeight = target_->height();
    const int addWidth = add.width();
    // The part of the image that lands inside the texture.
    const int fromX = std::max(0, -x);
    const int toX = std::min(addWidth, targetWidth - x);
    const int fromY = std::max(0, -y);
    const int toY = std::min(add.height(), targetHeight - y);
    if (fromX >= toX || fromY >= toY) {
        return;
    }
    const bool recolour = !IsOpaqueWhite(mauChu);
    const Color32 textPixel = ToColor32(mauChu);
    const Color32* source = add.pixels();
    Color32* destination = target_->pixels();
    const int count = toX - fromX;
    for (int j = fromY; j < toY; ++j) {
        const Color32* from = source + static_cast<std::size_t>(j) * addWidth + fromX;
        Color32* to = destination + static_cast<std::size_t>(y + j) * targetWidth + (x + fromX);
        if (!recolour) {
            std::copy(from, from + count, to);
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const Color32 pixel = from[i];
            to[i] = pixel == kOpaqueWhite32 ? textPixel : pixel;
        }
    }
}

void MChuoiKyTuAnh::MergerOtherDensity(const Texture& add, int x, int y, const Color& mauChu) {
    // A glyph found only at another density (the store fell back for it) is
    // resampled to the texture's density, nearest pixel, at its design size.
    const bool recolour = !IsOpaqueWhite(mauChu);
    const Color32 textPixel = ToColor32(mauChu);
    const int width = add.designWidth() * density_;
    const int height = add.designHeight() * density_;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const Color32 pixel = add.GetPixel32(i * add.density / density_, j * add.density / density_);
            target_->SetPixel32(x + i, y + j, recolour && pixel == kOpaqueWhite32 ? textPixel : pixel);
        }
    }
}
