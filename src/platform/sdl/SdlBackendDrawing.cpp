// SdlBackend: putting pictures on the frame. The upload of a picture (and
// its row-band split and filtered copies), the draws and the clip, the clear
// left for last, and the scenery beside the field drawn in strips.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "platform/PixelFacts.h"
#include "platform/Rounding.h"
#include "platform/sdl/DrawCapture.h"
#include "platform/sdl/SdlBackend.h"

// A texture drawn 1:1 in three copies (software renderer only): its band of
// fully opaque rows [first, end), top row first, without blending, and the
// rows above and below it blended. Rows are copied out once into textures of
// their own: for a picture, the fewer ones, the band alone (the picture stays
// blended) or the rows around it (the picture is then copied unblended); for
// a filtered copy, all three parts, which replace it. A texture's blending
// is set once: changing it makes that renderer rebuild the texture's blit
// map, an allocation, at its next copy.
struct RowBandSplit {
    int first = 0;
    int end = 0;
    SDL_Texture* band = nullptr;   // rows [first, end), unblended, when they are the fewer
    SDL_Texture* above = nullptr;  // else rows [0, first), blended; null when there are none
    SDL_Texture* below = nullptr;  // and rows [end, height), blended; null when there are none
    bool split = false;            // the copies are made
    // The texture was copied unblended and then drawn otherwise (scaled or
    // turned): it stays whole and blended from then on, so that its blending
    // changes at most twice.
    bool keptWhole = false;

    // Whether the texture itself is copied unblended.
    bool Unblended() const { return split && band == nullptr; }
    void DropCopies() {
        for (SDL_Texture* copy : {band, above, below}) {
            if (copy != nullptr) {
                SDL_DestroyTexture(copy);
            }
        }
        band = nullptr;
        above = nullptr;
        below = nullptr;
        split = false;
    }
};

namespace {

// At most this many pixels of pictures decoded ahead uploaded in a frame
// (about 1 ms of copying).
constexpr std::size_t kUploadPixelsPerFrame = std::size_t{1} << 20;

// The renderer's copy of a texture. It holds the renderer's life token
// weakly: a texture that outlives the renderer must not touch it.
class SdlTexture : public RendererTexture {
public:
    SdlTexture(SDL_Texture* handle, const std::shared_ptr<int>& life)
        : texture(handle), renderer(life), owner(life.get()) {}
    ~SdlTexture() override {
        if (!renderer.expired()) {
            SDL_DestroyTexture(texture);
            if (scaled != nullptr) {
                SDL_DestroyTexture(scaled);
            }
            bands.DropCopies();
            scaledBands.DropCopies();
        }
    }
    bool BelongsTo(const std::shared_ptr<int>& life) const {
        return owner == life.get() && !renderer.expired();
    }
    // The blending `texture` is copied with.
    SDL_BlendMode Blending() const {
        return opaque || bands.Unblended() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }

    SDL_Texture* texture;
    std::weak_ptr<int> renderer;
    const int* owner;
    FilterMode filter = FilterMode::Point;
    bool opaque = false;  // every pixel fully opaque at the last upload: drawn without blending
    // Every pixel this one colour at the last upload (the page fade's
    // overlay): its filtered copy is filled with it rather than filtered anew.
    bool oneColour = false;
    Color32 colour{};
    RowBandSplit bands;  // `texture`'s opaque band, split where it pays when drawn 1:1
    // Software renderer only: the picture filtered to the size it was first
    // drawn at, or last drawn at twice running, or (one as wide as the
    // field) the size the field's scale gives it, of the uploaded version
    // `scaledVersion`, with its own opaque band (only ever drawn 1:1); where
    // that band is split, the three parts replace the copy, which is null.
    SDL_Texture* scaled = nullptr;
    SDL_Rect scaledVisible{};  // the box of `scaled`'s pixels that are not wholly transparent
    RowBandSplit scaledBands;
    int scaledWidth = 0;
    int scaledHeight = 0;
    std::uint64_t scaledVersion = 0;
    int lastWidth = 0;  // the size of the last filtered draw
    int lastHeight = 0;
    // Wide parts only: the part kept of the picture (the rest is never
    // uploaded), for an output of `croppedFor` pixels.
    WidePartsCrop crop;
    std::pair<int, int> croppedFor{0, 0};
};

// Gives the renderer back its clip at the end of the scope.
class KeptClip {
public:
    explicit KeptClip(SDL_Renderer* renderer)
        : renderer_(renderer), clipped_(SDL_RenderIsClipEnabled(renderer)) {
        SDL_RenderGetClipRect(renderer, &clip_);
    }
    ~KeptClip() { SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr); }
    KeptClip(const KeptClip&) = delete;
    KeptClip& operator=(const KeptClip&) = delete;

private:
    SDL_Renderer* renderer_;
    bool clipped_;
    SDL_Rect clip_{};
};

SDL_ScaleMode ToScaleMode(FilterMode filter) {
    return filter == FilterMode::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

}  // namespace

void SdlBackend::BeginDraw() {
    if (renderer_ == nullptr) {
        return;
    }
    // Pictures decoded ahead are uploaded a few a frame, and only then drop
    // their CPU pixels.
    if (gameScreen_ == GameScreen::Started) {
        gameScreen_ = GameScreen::Drawing;
    } else if (gameScreen_ == GameScreen::Waiting && firstFrameShown_) {
        WaitForFirstPictures();
    }
    const auto upload = [this](const Texture& texture) { UploadAhead(texture); };
    if (uploadedFirst_.empty()) {
        pictures_.UploadDecoded(kUploadPixelsPerFrame, upload);
    } else {
        pictures_.UploadDecoded(kUploadPixelsPerFrame, upload, [this](const Texture& texture) {
            return uploadedFirst_.contains(texture.name);
        });
    }
    if (frameTarget_ != nullptr) {
        SDL_SetRenderTarget(renderer_, frameTarget_);
    }
    // Cleared before the first draw, unless that one covers the whole screen
    // (the software renderer: but for what draws before it paint over).
    clearPending_ = true;
    StartFrameCover();
    if (capture_ != nullptr) {
        capture_->BeginFrame(layout_.outputWidth, layout_.outputHeight);
    }
}

void SdlBackend::StartFrameCover() {
    covered_.Reset();
    drawnBounds_ = {};
    chainEnded_ = false;
}

void SdlBackend::ClearIfPending() {
    if (!clearPending_) {
        return;
    }
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    bool cleared = covered_.count() == 0;
    if (cleared) {
        // A frame that drew nothing left the target cleared already.
        if (!targetCleared_) {
            SDL_RenderClear(renderer_);
        }
    } else {
        // Only what the draws so far have not painted over: the same pixels
        // as a clear before them.
        const KeptClip kept(renderer_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        covered_.ForEachUncovered(layout_.outputWidth, layout_.outputHeight, [&](FrameCover::Area area) {
            const SDL_Rect rect{area.x, area.y, area.w, area.h};
            SDL_RenderFillRect(renderer_, &rect);
            cleared = true;
        });
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    covered_.Reset();
    if (cleared && capture_ != nullptr) {
        capture_->Clear(0, 0, 0, 255);
    }
}

namespace {

// A band of fully opaque rows pays for the extra copies of a split draw
// (and for the copies of the rows around it) when it holds at least a
// quarter of the picture's rows and this many pixels.
constexpr int kLeastBandPixels = 64 * 64;

// The facts of the pixels of `texture` as it is uploaded: found by the worker
// that decoded them, or now. Its band of fully opaque rows is copied without
// blending, which gives the same pixels at a fraction of the cost; a picture
// of one colour is filled rather than filtered.
PixelFacts UploadFacts(const Texture& texture) {
    const Color32* pixels = texture.UploadPixels();
    if (const PixelFacts* found = texture.DecodedFacts()) {
        return *found;
    }
    return pixels != nullptr ? FindPixelFacts(pixels, texture.width(), texture.height()) : PixelFacts{};
}

bool BandPays(const RowBandSplit& bands, int width, int height) {
    const int rows = bands.end - bands.first;
    return rows < height && rows * 4 >= height && rows * width >= kLeastBandPixels;
}

// Whether `texture` is drawn blended as a whole picture (its opaque band
// may still go through an unblended copy, which gives the same pixels).
bool BlendedWhole(const Texture& texture) {
    return !static_cast<const SdlTexture*>(texture.rendererTexture.get())->opaque;
}

// Before `texture` is drawn other than 1:1 (scaled or turned): blended
// again, for good, if it was split and copied unblended.
void KeepWhole(const Texture& texture) {
    auto* uploaded = static_cast<SdlTexture*>(texture.rendererTexture.get());
    if (uploaded->bands.Unblended()) {
        uploaded->bands.DropCopies();
        uploaded->bands.keptWhole = true;
        SDL_SetTextureBlendMode(uploaded->texture, uploaded->Blending());
    }
}

// Draws into a texture for its scope, then gives the renderer back its
// target and its clip (which SDL drops when the target changes from one
// texture to another).
class DrawingInto {
public:
    DrawingInto(SDL_Renderer* renderer, SDL_Texture* into)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)), clip_(renderer) {
        SDL_SetRenderTarget(renderer, into);
    }
    ~DrawingInto() { SDL_SetRenderTarget(renderer_, previous_); }
    DrawingInto(const DrawingInto&) = delete;
    DrawingInto& operator=(const DrawingInto&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
    KeptClip clip_;  // given back after the target
};

// Copies the texture's rows into `handle` top row first, so that it is drawn
// upright: textures store the bottom row first, image rows run downwards.
// With `crop`, only its pieces are copied, each to its place in `handle`;
// either way straight from the decoded pixels.
void UploadTopRowFirst(SDL_Texture* handle, const Texture& texture, const WidePartsCrop* crop) {
    const int width = texture.width();
    const int height = texture.height();
    const WidePartsCrop whole = crop == nullptr ? WholeWideParts(width, height) : WidePartsCrop{};
    const WidePartsCrop& kept = crop == nullptr ? whole : *crop;
    const Color32* pixels = texture.UploadPixels();
    for (int i = 0; i < kept.count; ++i) {
        const WidePartsCrop::Piece& piece = kept.pieces[i];
        const int fromX = static_cast<int>(piece.from.x);
        const int fromY = static_cast<int>(piece.from.y);
        const int rows = static_cast<int>(piece.from.height);
        for (int row = 0; row < rows; ++row) {
            const SDL_Rect line{static_cast<int>(piece.x), static_cast<int>(piece.y) + row,
                                static_cast<int>(piece.from.width), 1};
            const std::size_t stored = static_cast<std::size_t>(height - 1 - fromY - row);
            SDL_UpdateTexture(handle, &line, pixels + stored * width + fromX, width * 4);
        }
    }
}

// The corners of `to` (output pixels) for two triangles drawing a texture
// from `first` to `last` (texture coordinates).
void QuadVertices(const Rect& to, SDL_FPoint first, SDL_FPoint last, SDL_Vertex (&vertices)[4]) {
    vertices[0] = {{to.x, to.y}, {255, 255, 255, 255}, first};
    vertices[1] = {{to.x + to.width, to.y}, {255, 255, 255, 255}, {last.x, first.y}};
    vertices[2] = {{to.x + to.width, to.y + to.height}, {255, 255, 255, 255}, last};
    vertices[3] = {{to.x, to.y + to.height}, {255, 255, 255, 255}, {first.x, last.y}};
}

// The software renderer copies a quad of a texture `size` pixels across as
// the whole pixels from (int)(u0 * size), (int)(u1 * size - that) wide. The
// coordinates into a kept picture of `keptSize` of the span [from, to) of
// the whole picture of `wholeSize`, `offset` pixels further on there: the
// exact ones, moved by the fewest float steps needed to truncate to the
// same pixels as the whole picture's do, so that the same pixels are drawn.
std::pair<float, float> KeptSpan(float from, float to, float offset, int wholeSize, int keptSize) {
    const float whole = static_cast<float>(wholeSize);
    const float kept = static_cast<float>(keptSize);
    const int start = static_cast<int>(from / whole * whole);
    const int length = static_cast<int>((to / whole) * whole - static_cast<float>(start));
    const int keptStart = start - static_cast<int>(offset);
    const auto nudged = [](float u, int wanted, auto truncated) {
        for (int step = 0; step < 16 && truncated(u) != wanted; ++step) {
            u = std::nextafter(u, truncated(u) < wanted ? 2.0f : -1.0f);
        }
        return u;
    };
    const float u0 =
        nudged((from - offset) / kept, keptStart, [kept](float u) { return static_cast<int>(u * kept); });
    const float u1 = nudged((to - offset) / kept, length, [kept, keptStart](float u) {
        return static_cast<int>(u * kept - static_cast<float>(keptStart));
    });
    return {u0, u1};
}

}  // namespace

SDL_Texture* SdlBackend::Uploaded(const Texture& texture, FilterMode filter, const WidePartsCrop* crop) {
    auto* uploaded = dynamic_cast<SdlTexture*>(texture.rendererTexture.get());
    if (uploaded == nullptr || !uploaded->BelongsTo(rendererLife_)) {
        SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                crop != nullptr ? crop->width : texture.width(),
                                                crop != nullptr ? crop->height : texture.height());
        if (handle == nullptr) {
            return nullptr;
        }
        SDL_SetTextureScaleMode(handle, ToScaleMode(FilterMode::Point));
        auto created = std::make_unique<SdlTexture>(handle, rendererLife_);
        uploaded = created.get();
        texture.rendererTexture = std::move(created);
        texture.uploadedVersion = 0;
    }
    if (texture.uploadedVersion != texture.version()) {
        UploadTopRowFirst(uploaded->texture, texture, crop);
        // Decided once per upload, not per draw; the band only where it is
        // drawn (the software renderer).
        RowBandSplit& bands = uploaded->bands;
        bands.DropCopies();
        const PixelFacts facts = UploadFacts(texture);
        uploaded->opaque = facts.bandFirst == 0 && facts.bandEnd == texture.height();
        if (softwareRenderer_) {
            bands.first = facts.bandFirst;
            bands.end = facts.bandEnd;
            uploaded->colour = facts.colour;
        }
        uploaded->oneColour = softwareRenderer_ && facts.oneColour;
        SDL_SetTextureBlendMode(uploaded->texture, uploaded->Blending());
        texture.uploadedVersion = texture.version();
        pictures_.FreeLater(texture.TakeUploadedPixels());
    }
    if (uploaded->filter != filter) {
        SDL_SetTextureScaleMode(uploaded->texture, ToScaleMode(filter));
        uploaded->filter = filter;
    }
    return uploaded->texture;
}

bool SdlBackend::FilteredToSize(const Texture& texture, int width, int height) {
    auto* uploaded = static_cast<SdlTexture*>(texture.rendererTexture.get());
    RowBandSplit& bands = uploaded->scaledBands;
    if ((uploaded->scaled != nullptr || bands.split) && uploaded->scaledWidth == width &&
        uploaded->scaledHeight == height && uploaded->scaledVersion == texture.uploadedVersion) {
        return true;
    }
    // A size that changes from draw to draw (a picture growing or shrinking)
    // is drawn directly; a copy is made once the size holds, and at the
    // first filtered draw (most pictures keep their size), so that no frame
    // filters a large picture as it draws it.
    const bool firstDraw = uploaded->lastWidth == 0;
    const bool sizeHeld = firstDraw || (uploaded->lastWidth == width && uploaded->lastHeight == height);
    uploaded->lastWidth = width;
    uploaded->lastHeight = height;
    if (!sizeHeld) {
        return false;
    }
    bands.DropCopies();
    if (uploaded->scaled == nullptr || uploaded->scaledWidth != width || uploaded->scaledHeight != height) {
        if (uploaded->scaled != nullptr) {
            SDL_DestroyTexture(uploaded->scaled);
        }
        uploaded->scaled =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (uploaded->scaled == nullptr) {
            return false;
        }
        uploaded->scaledWidth = width;
        uploaded->scaledHeight = height;
    }
    {
        // The same linear stretch the renderer would make into a temporary
        // picture at every draw, made once. Filtering one colour gives that
        // colour everywhere: such a copy (the page fade's overlay, changed
        // from frame to frame) is filled with it, at a fraction of the cost.
        const DrawingInto into(renderer_, uploaded->scaled);
        if (uploaded->oneColour) {
            const Color32 colour = uploaded->colour;
            SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderClear(renderer_);
        } else {
            SDL_SetTextureBlendMode(uploaded->texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, uploaded->texture, nullptr, nullptr);
            SDL_SetTextureBlendMode(uploaded->texture, uploaded->Blending());
        }
    }
    uploaded->scaledVersion = texture.uploadedVersion;
    // The copy is only ever drawn 1:1. A loaded picture's copy is split
    // where its opaque band pays, into three parts that replace it (no
    // memory beyond the copy's own).
    uploaded->scaledVisible = {0, 0, width, height};
    if (!uploaded->opaque && texture.source() != nullptr) {
        std::tie(bands.first, bands.end) =
            RenderedOpaqueRowBand(uploaded->scaled, width, height, uploaded->scaledVisible);
        if (BandPays(bands, width, height)) {
            SplitInBands(uploaded->scaled, width, height, bands, true);
        }
    }
    if (bands.split) {
        SDL_DestroyTexture(uploaded->scaled);
        uploaded->scaled = nullptr;
        return true;
    }
    SDL_SetTextureBlendMode(uploaded->scaled, uploaded->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return true;
}

void SdlBackend::UploadAhead(const Texture& texture) {
    // A background's wide parts only in part, as they are drawn.
    if (IsWidePartsPath(texture.name)) {
        UploadedWideParts(texture, nullptr, 0);
        return;
    }
    if (!softwareRenderer_ || texture.designWidth() != kDesignWidth) {
        Uploaded(texture, FilterMode::Point);
        return;
    }
    // A background or an underground is laid out at its design size, in
    // whole pixels: its copy is made in this frame, one before its page
    // shows, not in the page's first.
    const int width = RoundHalfEven(static_cast<float>(texture.designWidth()) *
                                    (static_cast<float>(screenWidth_) / kDesignWidth));
    const int height = RoundHalfEven(static_cast<float>(texture.designHeight()) *
                                     (static_cast<float>(screenHeight_) / kDesignHeight));
    if (Uploaded(texture, FilterMode::Linear) != nullptr &&
        (width != texture.width() || height != texture.height())) {
        FilteredToSize(texture, width, height);
    }
}

std::pair<int, int> SdlBackend::RenderedOpaqueRowBand(SDL_Texture* handle, int width, int height,
                                                      SDL_Rect& visible) {
    const DrawingInto into(renderer_, handle);
    std::vector<Color32> line(static_cast<std::size_t>(width));
    int left = width;
    int right = 0;
    int top = height;
    int bottom = 0;
    const std::pair<int, int> band = LongestOpaqueRun(height, [&](int row) {
        const SDL_Rect rect{0, row, width, 1};
        if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, line.data(), width * 4) != 0) {
            std::fill(line.begin(), line.end(), Color32{0, 0, 0, 1});  // unread: taken as seen, not opaque
        }
        const auto seen = [](Color32 pixel) { return pixel.a != 0; };
        const auto first = std::find_if(line.begin(), line.end(), seen);
        if (first != line.end()) {
            left = std::min(left, static_cast<int>(first - line.begin()));
            right = std::max(right, static_cast<int>(std::find_if(line.rbegin(), line.rend(), seen).base() -
                                                     line.begin()));
            top = std::min(top, row);
            bottom = row + 1;
        }
        return OpaqueLine(line.data(), width);
    });
    visible = right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
    return band;
}

SDL_Texture* SdlBackend::RowsCopy(SDL_Texture* from, int width, int first, int end, bool blended) {
    if (end <= first) {
        return nullptr;
    }
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, end - first);
    if (copy == nullptr) {
        return nullptr;
    }
    {
        const DrawingInto into(renderer_, copy);
        const SDL_Rect rows{0, first, width, end - first};
        SDL_RenderCopy(renderer_, from, &rows, nullptr);
    }
    SDL_SetTextureBlendMode(copy, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return copy;
}

void SdlBackend::SplitInBands(SDL_Texture* handle, int width, int height, RowBandSplit& bands, bool allRows) {
    // The rows are copied out as they are, unblended.
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    const bool fewerInBand = bands.end - bands.first <= height / 2;
    if (allRows || fewerInBand) {
        bands.band = RowsCopy(handle, width, bands.first, bands.end, false);
    }
    if (allRows || !fewerInBand) {
        bands.above = RowsCopy(handle, width, 0, bands.first, true);
        bands.below = RowsCopy(handle, width, bands.end, height, true);
    }
    const auto made = [](bool wanted, int rows, SDL_Texture* copy) {
        return !wanted || rows == 0 || copy != nullptr;
    };
    bands.split = made(allRows || fewerInBand, bands.end - bands.first, bands.band) &&
                  made(allRows || !fewerInBand, bands.first, bands.above) &&
                  made(allRows || !fewerInBand, height - bands.end, bands.below);
    if (!bands.split) {
        bands.DropCopies();
    }
}

bool SdlBackend::DrawnInBands(const Texture& texture) {
    const auto* uploaded = dynamic_cast<const SdlTexture*>(texture.rendererTexture.get());
    return uploaded != nullptr && (uploaded->bands.split || uploaded->scaledBands.split);
}

bool SdlBackend::FilteredTo(const Texture& texture, int width, int height) {
    const auto* uploaded = dynamic_cast<const SdlTexture*>(texture.rendererTexture.get());
    return uploaded != nullptr && (uploaded->scaled != nullptr || uploaded->scaledBands.split) &&
           uploaded->scaledWidth == width && uploaded->scaledHeight == height;
}

void SdlBackend::CopyInBands(SDL_Texture* handle, const RowBandSplit& bands, int x, int y, int width,
                             int height) {
    // Rows without a copy of their own come from `handle`.
    const auto copyPart = [&](SDL_Texture* copy, int first, int end) {
        if (end > first) {
            const SDL_Rect rows{0, copy != nullptr ? 0 : first, width, end - first};
            const SDL_Rect to{x, y + first, width, end - first};
            SDL_RenderCopy(renderer_, copy != nullptr ? copy : handle, &rows, &to);
        }
    };
    copyPart(bands.above, 0, bands.first);
    copyPart(bands.band, bands.first, bands.end);
    copyPart(bands.below, bands.end, height);
}

void SdlBackend::DrawOnFrame(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) {
    const FilterMode filter = DrawFilter(pixelRect, texture, matrix);
    SDL_Texture* handle = Uploaded(texture, filter);
    if (handle == nullptr) {
        return;
    }
    if (texture.source() != nullptr) {
        texture.source()->Used();
    }
    const Point topLeft = matrix.Apply({pixelRect.x, pixelRect.y});
    const Point bottomRight = matrix.Apply({pixelRect.x + pixelRect.width, pixelRect.y + pixelRect.height});
    // Unturned and unmirrored: a plain copy, which every renderer does
    // directly (the software one without a temporary picture).
    if (matrix.b == 0 && matrix.c == 0 && bottomRight.x > topLeft.x && bottomRight.y > topLeft.y) {
        const SDL_FRect target{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        auto* uploaded = static_cast<SdlTexture*>(texture.rendererTexture.get());
        if (softwareRenderer_) {
            // That renderer copies to the whole pixels the target truncates
            // to; an opaque picture replaces every one of them.
            BeforeDrawing(OnFrame({static_cast<int>(target.x), static_cast<int>(target.y),
                                   static_cast<int>(target.w), static_cast<int>(target.h)}),
                          uploaded->opaque);
        } else {
            // An opaque picture over the whole screen, drawn first, replaces
            // every pixel: the clear would be painted over at once.
            const bool coversScreen = uploaded->opaque && topLeft.x <= 0 && topLeft.y <= 0 &&
                                      bottomRight.x >= static_cast<float>(layout_.outputWidth) &&
                                      bottomRight.y >= static_cast<float>(layout_.outputHeight);
            if (!coversScreen) {
                ClearIfPending();
            }
            clearPending_ = false;
        }
        if (capture_ != nullptr) {
            capture_->Copy(texture, handle, BlendedWhole(texture), target);
        }
        // The software renderer filters a picture drawn at another size anew
        // at every draw (a blended one through a new temporary picture); a
        // copy filtered to the drawn size (whole pixels, as that renderer
        // takes it) is drawn 1:1 instead. Loaded pictures never change; a
        // composed one whose opacity changes (the fade) would switch its
        // copy's blending, which costs that renderer an allocation, so it
        // keeps to blended ones.
        const int width = static_cast<int>(target.w);
        const int height = static_cast<int>(target.h);
        const bool oneToOne = width == texture.width() && height == texture.height();
        const bool filterOnce = !uploaded->opaque || texture.source() != nullptr;
        // Blending costs that renderer most: a loaded picture drawn 1:1 (or
        // its filtered copy) copies its opaque band unblended.
        RowBandSplit* bands = nullptr;
        if (softwareRenderer_ && filter == FilterMode::Linear && filterOnce && width > 0 && height > 0 &&
            !oneToOne) {
            if (FilteredToSize(texture, width, height)) {
                handle = uploaded->scaled;  // null where its split parts replace it
                bands = &uploaded->scaledBands;
            }
        } else if (softwareRenderer_ && oneToOne && texture.source() != nullptr) {
            bands = &uploaded->bands;
            if (!bands->split && !bands->keptWhole && !uploaded->opaque && BandPays(*bands, width, height)) {
                SplitInBands(handle, width, height, *bands, false);
                SDL_SetTextureBlendMode(handle, uploaded->Blending());
            }
        }
        if (bands != nullptr && bands->split) {
            // Whole pixels, where that renderer puts the whole picture.
            CopyInBands(handle, *bands, static_cast<int>(target.x), static_cast<int>(target.y), width,
                        height);
            return;
        }
        if (handle == uploaded->texture) {
            KeepWhole(texture);
        }
        if (handle != nullptr && handle == uploaded->scaled) {
            // 1:1, where its wholly transparent rows and columns would leave
            // the frame as it is: only the box of the others.
            const SDL_Rect& visible = uploaded->scaledVisible;
            const SDL_Rect to{static_cast<int>(target.x) + visible.x, static_cast<int>(target.y) + visible.y,
                              visible.w, visible.h};
            if (visible.w > 0 && visible.h > 0) {
                SDL_RenderCopy(renderer_, handle, &visible, &to);
            }
            return;
        }
        SDL_RenderCopyF(renderer_, handle, nullptr, &target);
        return;
    }
    KeepWhole(texture);
    // Turned or mirrored: two triangles, corners clockwise from the top-left.
    const Point corners[4] = {{pixelRect.x, pixelRect.y},
                              {pixelRect.x + pixelRect.width, pixelRect.y},
                              {pixelRect.x + pixelRect.width, pixelRect.y + pixelRect.height},
                              {pixelRect.x, pixelRect.y + pixelRect.height}};
    static constexpr SDL_FPoint kUpright[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex vertices[4];
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = -left;
    float bottom = -left;
    for (int i = 0; i < 4; ++i) {
        const Point at = matrix.Apply(corners[i]);
        vertices[i] = {{at.x, at.y}, {255, 255, 255, 255}, kUpright[i]};
        left = std::min(left, at.x);
        top = std::min(top, at.y);
        right = std::max(right, at.x);
        bottom = std::max(bottom, at.y);
    }
    if (softwareRenderer_) {
        // A pixel more on every side than the corners reach.
        const int x = static_cast<int>(std::floor(left)) - 1;
        const int y = static_cast<int>(std::floor(top)) - 1;
        BeforeDrawing(OnFrame({x, y, static_cast<int>(std::ceil(right)) + 1 - x,
                               static_cast<int>(std::ceil(bottom)) + 1 - y}),
                      false);
    } else {
        ClearIfPending();
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (capture_ != nullptr) {
        capture_->Quad(texture, handle, BlendedWhole(texture), vertices);
    }
    SDL_RenderGeometry(renderer_, handle, vertices, 4, kIndices, 6);
}

// The game draws in field pixels; the frame holds the field at its place in
// the output, and the scenery beside it.
void SdlBackend::DrawTexture(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) {
    if (renderer_ == nullptr) {
        return;
    }
    if (layout_.FieldFillsOutput()) {
        ClipFrame(nullptr);
        DrawOnFrame(pixelRect, texture, matrix);
        return;
    }
    const bool pastField = DrawBesideField(pixelRect, texture, matrix);
    const SDL_Rect field{static_cast<int>(layout_.field.x), static_cast<int>(layout_.field.y),
                         static_cast<int>(layout_.field.width), static_cast<int>(layout_.field.height)};
    ClipFrame(pastField ? nullptr : &field);
    DrawMatrix placed;
    placed.tx = layout_.field.x;
    placed.ty = layout_.field.y;
    if (CoversWholeField(layout_, pixelRect, texture, matrix)) {
        DrawOnFrame({0, 0, static_cast<float>(layout_.outputWidth), static_cast<float>(layout_.outputHeight)},
                    texture, DrawMatrix{});
        return;
    }
    DrawOnFrame(pixelRect, texture, DrawMatrix::Compose(placed, matrix));
}

void SdlBackend::ClipFrame(const SDL_Rect* clip) {
    // Set before every draw: a change of render target (a filtered copy
    // being made) drops the clip. SDL sends an unchanged clip on for free.
    SDL_RenderSetClipRect(renderer_, clip);
    clipped_ = clip != nullptr;
    if (clip != nullptr) {
        clip_ = {clip->x, clip->y, clip->w, clip->h};
    }
    if (capture_ != nullptr) {
        capture_->Clip(clip);
    }
}

namespace {

// The whole pixels a strip drawn to `to` may reach.
FrameCover::Area StripsPlace(const Rect& to) {
    const int left = static_cast<int>(std::floor(to.x));
    const int top = static_cast<int>(std::floor(to.y));
    return {left, top, static_cast<int>(std::ceil(to.x + to.width)) - left,
            static_cast<int>(std::ceil(to.y + to.height)) - top};
}

// The smallest rectangle holding `a` and `b` (either may be empty).
FrameCover::Area Bounds(const FrameCover::Area& a, const FrameCover::Area& b) {
    if (a.w <= 0 || a.h <= 0) {
        return b;
    }
    if (b.w <= 0 || b.h <= 0) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

}  // namespace

bool SdlBackend::DrawBesideField(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix) {
    WidePartDraw draws[4];
    int count = WidePartDraws(layout_, pixelRect, texture, matrix, draws);
    if (count == 0) {
        return CoversWholeField(layout_, pixelRect, texture, matrix);
    }
    // Only the part on the output, as two triangles: a copy reaching off
    // the output costs the software renderer a temporary picture.
    const Rect output{0, 0, static_cast<float>(layout_.outputWidth),
                      static_cast<float>(layout_.outputHeight)};
    count = static_cast<int>(
        std::remove_if(draws, draws + count, [&](WidePartDraw& draw) { return !ClipToArea(draw, output); }) -
        draws);
    SDL_Texture* parts = UploadedWideParts(*texture.wideParts, draws, count);
    if (parts == nullptr) {
        return true;
    }
    // Drawn: its room among the pictures decoded ahead is free again.
    if (texture.wideParts->source() != nullptr) {
        texture.wideParts->source()->Used();
    }
    ClipFrame(nullptr);
    if (softwareRenderer_ && QueueStrips(texture.wideParts, parts, draws, count)) {
        return true;
    }
    FlushStrips();
    const Texture& whole = *texture.wideParts;
    if (softwareRenderer_) {
        for (int i = 0; i < count; ++i) {
            BeforeDrawing(OnFrame(StripsPlace(draws[i].target)), false);
        }
    }
    ClearIfPending();
    RenderStrips(whole, parts, draws, count, true, true);
    return true;
}

bool SdlBackend::StripsChain::operator==(const StripsChain& other) const {
    const auto sameLayer = [](const StripsLayer& a, const StripsLayer& b) {
        const bool samePicture = !a.whole.owner_before(b.whole) && !b.whole.owner_before(a.whole);
        return samePicture && a.parts == b.parts && a.version == b.version && a.count == b.count &&
               std::equal(a.draws, a.draws + a.count, b.draws,
                          [](const WidePartDraw& x, const WidePartDraw& y) {
                              return x.source == y.source && x.target == y.target;
                          });
    };
    return count == other.count && std::equal(layers, layers + count, other.layers, sameLayer);
}

FrameCover::Area SdlBackend::OnFrame(FrameCover::Area area) const {
    const FrameCover::Area output{0, 0, layout_.outputWidth, layout_.outputHeight};
    for (const FrameCover::Area& bound : {output, clipped_ ? clip_ : output}) {
        const int left = std::max(area.x, bound.x);
        const int top = std::max(area.y, bound.y);
        const int right = std::min(area.x + area.w, bound.x + bound.w);
        const int bottom = std::min(area.y + area.h, bound.y + bound.h);
        area = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    return area;
}

void SdlBackend::BeforeDrawing(const FrameCover::Area& pixels, bool replaces) {
    FlushStripsTouching(pixels);
    drawnBounds_ = Bounds(drawnBounds_, pixels);
    if (!(clearPending_ && replaces && covered_.Add(pixels))) {
        ClearIfPending();
    }
}

void SdlBackend::FlushStripsTouching(const FrameCover::Area& pixels) {
    if (chain_.count > 0 && chainPlaces_.Touches(pixels)) {
        FlushStrips();
    }
}

bool SdlBackend::QueueStrips(const std::shared_ptr<const Texture>& picture, SDL_Texture* parts,
                             const WidePartDraw* draws, int count) {
    // On a frame not drawn on yet (the cache holds them over black), and
    // only where no other draw has been since.
    const bool opens = chain_.count == 0 && clearPending_ && covered_.count() == 0;
    if (chainEnded_ || chain_.count == kStripsLayers || (chain_.count == 0 && !opens) ||
        chainPlaces_.count() + count > FrameCover::kRoom) {
        return false;
    }
    FrameCover::Area places[4];
    for (int i = 0; i < count; ++i) {
        places[i] = OnFrame(StripsPlace(draws[i].target));
        if (FrameCover::Overlap(places[i], drawnBounds_)) {
            return false;
        }
    }
    StripsLayer& layer = chain_.layers[chain_.count];
    layer.whole = picture;
    layer.parts = parts;
    layer.version = picture->uploadedVersion;
    layer.count = count;
    std::copy(draws, draws + count, layer.draws);
    chainHeld_[chain_.count] = picture;
    ++chain_.count;
    for (int i = 0; i < count; ++i) {
        chainPlaces_.Add(places[i]);
        // Painted over unblended when the chain goes on the frame.
        if (clearPending_ && !covered_.Add(places[i])) {
            ClearIfPending();
        }
    }
    // A capture holds the quads where they are drawn in the frame's order.
    if (capture_ != nullptr) {
        RenderStrips(*picture, parts, draws, count, true, false);
    }
    return true;
}

void SdlBackend::FlushStrips() {
    if (chain_.count == 0) {
        chainEnded_ = true;
        return;
    }
    const int width = layout_.outputWidth;
    const int height = layout_.outputHeight;
    StripsCache& cache = strips_;
    if (cache.texture != nullptr && (cache.width != width || cache.height != height)) {
        SDL_DestroyTexture(cache.texture);
        cache.texture = nullptr;
        cache.chain.count = 0;
    }
    bool cached = cache.texture != nullptr && cache.chain == chain_;
    if (!cached) {
        if (cache.texture == nullptr) {
            cache.texture =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
            if (cache.texture != nullptr) {
                SDL_SetTextureBlendMode(cache.texture, SDL_BLENDMODE_NONE);
                cache.width = width;
                cache.height = height;
            }
        }
        if (cache.texture != nullptr) {
            // The same quads at the same places in a target of the frame's
            // size, cleared as the frame is: the same pixels.
            const DrawingInto into(renderer_, cache.texture);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            for (int i = 0; i < chain_.count; ++i) {
                const StripsLayer& layer = chain_.layers[i];
                RenderStrips(*chainHeld_[i], layer.parts, layer.draws, layer.count, false, true);
            }
            cache.chain = chain_;
            cached = true;
        }
    }
    {
        const KeptClip kept(renderer_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (cached) {
            // Beyond the quads the cache holds the black the frame is cleared to.
            chainPlaces_.ForEach([&](const FrameCover::Area& place) {
                const SDL_Rect area{place.x, place.y, place.w, place.h};
                SDL_RenderCopy(renderer_, cache.texture, &area, &area);
            });
        } else {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            chainPlaces_.ForEach([&](const FrameCover::Area& place) {
                const SDL_Rect area{place.x, place.y, place.w, place.h};
                SDL_RenderFillRect(renderer_, &area);
            });
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            for (int i = 0; i < chain_.count; ++i) {
                const StripsLayer& layer = chain_.layers[i];
                RenderStrips(*chainHeld_[i], layer.parts, layer.draws, layer.count, false, true);
            }
        }
    }
    for (int i = 0; i < chain_.count; ++i) {
        chainHeld_[i].reset();
    }
    chain_.count = 0;
    chainPlaces_.Reset();
    chainEnded_ = true;
}

void SdlBackend::RenderStrips(const Texture& whole, SDL_Texture* parts, const WidePartDraw* draws, int count,
                              bool record, bool render) {
    const WidePartsCrop& crop = static_cast<const SdlTexture*>(whole.rendererTexture.get())->crop;
    for (int i = 0; i < count; ++i) {
        const Rect from = draws[i].source;
        Rect kept = from;
        IntoCrop(crop, kept);
        const auto [u0, u1] =
            KeptSpan(from.x, from.x + from.width, from.x - kept.x, whole.width(), crop.width);
        const auto [v0, v1] =
            KeptSpan(from.y, from.y + from.height, from.y - kept.y, whole.height(), crop.height);
        const Rect& to = draws[i].target;
        SDL_Vertex vertices[4];
        if (record && capture_ != nullptr) {
            // As drawn from the whole picture, which a replay loads.
            const float width = static_cast<float>(whole.width());
            const float height = static_cast<float>(whole.height());
            QuadVertices(to, {from.x / width, from.y / height},
                         {(from.x + from.width) / width, (from.y + from.height) / height}, vertices);
            capture_->Quad(whole, parts, BlendedWhole(whole), vertices);
        }
        if (render) {
            QuadVertices(to, {u0, v0}, {u1, v1}, vertices);
            static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, parts, vertices, 4, kIndices, 6);
        }
    }
}

SDL_Texture* SdlBackend::UploadedWideParts(const Texture& parts, const WidePartDraw* draws, int count) {
    const auto keeps = [&](const WidePartsCrop& crop) {
        return std::all_of(draws, draws + count, [&](const WidePartDraw& draw) {
            Rect source = draw.source;
            return IntoCrop(crop, source);
        });
    };
    const std::pair<int, int> output{layout_.outputWidth, layout_.outputHeight};
    const auto* held = dynamic_cast<const SdlTexture*>(parts.rendererTexture.get());
    const bool current = held != nullptr && held->BelongsTo(rendererLife_) && held->croppedFor == output &&
                         parts.uploadedVersion == parts.version();
    if (current && keeps(held->crop)) {
        return held->texture;
    }
    // Kept for this output: only what its draws across the field reach, or
    // the whole picture once a draw reaches further (then for good, so that
    // the upload is not redone from draw to draw).
    WidePartsCrop crop =
        current ? WidePartsCrop{}
                : CropWideParts(layout_, parts.density, parts.designWidth(), parts.designHeight());
    if (current || !keeps(crop)) {
        crop = WholeWideParts(parts.width(), parts.height());
    }
    parts.rendererTexture.reset();
    SDL_Texture* handle = Uploaded(parts, FilterMode::Linear, &crop);
    if (handle == nullptr) {
        return nullptr;
    }
    KeepWhole(parts);
    auto* uploaded = static_cast<SdlTexture*>(parts.rendererTexture.get());
    uploaded->crop = crop;
    uploaded->croppedFor = output;
    return handle;
}
