/*
 * Turns the SDL backend's drawing calls into text records for a replay. BeginFrame decides whether
 * the frame is captured; outside a captured frame Clear, Clip, Copy and Quad do nothing. Inside
 * one the records gather in a string stream, and EndFrame writes them to the file behind the clear
 * colour. Copy and Quad go through PictureId, which gives each picture a number that stays valid
 * for later frames.
 */
#include "platform/sdl/DrawCapture.h"

#include <SDL.h>

#include <filesystem>

#include "platform/PictureSource.h"
#include "platform/Texture.h"
#include "platform/sdl/PngFile.h"

namespace {

// FNV-1a over the pixels: tells composed pictures apart by content.
std::uint64_t PixelHash(const Texture& texture) {
    const auto* byte = reinterpret_cast<const std::uint8_t*>(texture.UploadPixels());
    std::uint64_t hash = 14695981039346656037ull;
    if (byte == nullptr) {
        // A texture without pixels keeps the starting value, so composed ones of the same size
        // share an id.
        return hash;
    }
    for (const std::uint8_t* end = byte + texture.pixelCount() * 4; byte != end; ++byte) {
        hash = (hash ^ *byte) * 1099511628211ull;
    }
    return hash;
}

const char* BlendName(bool blended) {
    return blended ? "blend" : "none";
}

const char* FilterName(SDL_Texture* handle) {
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(handle, &scale);
    return scale == SDL_ScaleModeNearest ? "nearest" : "linear";
}

}  // namespace

DrawCapture::DrawCapture(const std::string& file, const std::string& assetsDir) : file_(file), out_(file) {
    frame_.precision(9);  // a float's every digit: the replay draws at the very same places
    out_ << "zandrel-draws 1 " << assetsDir << '\n';
}

void DrawCapture::BeginFrame(int width, int height) {
    // With an interval of 3, framesSince_ runs 0, 1, 2, 0, so the first, fourth and seventh frames
    // are captured. An interval of 0 is tested first, which also avoids a division by zero.
    capturing_ = interval_ > 0 && framesSince_ % interval_ == 0;
    framesSince_ = interval_ > 0 ? (framesSince_ + 1) % interval_ : 0;
    if (!capturing_) {
        return;
    }
    out_ << "frame " << frames_ << ' ' << width << ' ' << height << ' '
         << std::filesystem::path(FramePictureFile()).filename().string() << '\n';
    // Each captured frame states its clip afresh, while picture ids carry over, so a later frame
    // can refer to a picture line of an earlier one.
    clipKnown_ = false;
    cleared_ = false;
    frame_.str({});
}

std::string DrawCapture::FramePictureFile() const {
    return file_ + "-frame" + std::to_string(frames_) + ".png";
}

void DrawCapture::EndFrame() {
    if (!capturing_) {
        return;
    }
    // The clear goes out ahead of the buffered draws even when it was made after some of them; of
    // several clears the last one counts.
    if (cleared_) {
        out_ << "clear " << int{clear_[0]} << ' ' << int{clear_[1]} << ' ' << int{clear_[2]} << ' '
             << int{clear_[3]} << '\n';
    }
    out_ << frame_.str() << "end\n";
    out_.flush();
    capturing_ = false;
    // FramePictureFile builds its name from this counter, so the frame's picture has to be named
    // before EndFrame; afterwards the name is the next captured frame's.
    ++frames_;
}

void DrawCapture::Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (capturing_) {
        cleared_ = true;
        clear_[0] = r;
        clear_[1] = g;
        clear_[2] = b;
        clear_[3] = a;
    }
}

void DrawCapture::Clip(const SDL_Rect* clip) {
    if (!capturing_) {
        return;
    }
    // Only changes are written: the backend sets the clip before every draw.
    const bool same = clipKnown_ && (clip != nullptr) == clipped_ &&
                      (clip == nullptr || (clip->x == clip_[0] && clip->y == clip_[1] &&
                                           clip->w == clip_[2] && clip->h == clip_[3]));
    if (same) {
        return;
    }
    clipKnown_ = true;
    clipped_ = clip != nullptr;
    if (clip == nullptr) {
        frame_ << "clip none\n";
        return;
    }
    clip_[0] = clip->x;
    clip_[1] = clip->y;
    clip_[2] = clip->w;
    clip_[3] = clip->h;
    frame_ << "clip " << clip->x << ' ' << clip->y << ' ' << clip->w << ' ' << clip->h << '\n';
}

int DrawCapture::PictureId(const Texture& texture) {
    // A loaded picture drawn as its file holds it; one the game has written
    // into since is composed.
    const PictureSource* source = texture.source().get();
    if (source != nullptr && texture.version() == 1) {
        // Both maps draw on one counter, which moves on only when an entry is added: a repeated
        // picture gets its old id and leaves no gap.
        const auto [at, added] = loaded_.try_emplace(source->file, nextPicture_);
        if (added) {
            frame_ << "picture " << nextPicture_++ << " asset " << texture.name << ' ' << source->density
                   << ' ' << texture.width() << ' ' << texture.height() << '\n';
        }
        return at->second;
    }
    const auto [at, added] =
        composed_.try_emplace({texture.width(), texture.height(), PixelHash(texture)}, nextPicture_);
    if (added) {
        const std::string file = file_ + "-picture" + std::to_string(nextPicture_) + ".png";
        if (!SavePngFile(texture, file)) {
            // Without its picture the capture cannot be replayed, so the stream is marked failed:
            // good() turns false and later output is dropped.
            out_.setstate(std::ios::failbit);
        }
        frame_ << "picture " << nextPicture_++ << " pixels "
               << std::filesystem::path(file).filename().string() << ' ' << texture.width() << ' '
               << texture.height() << '\n';
    }
    return at->second;
}

void DrawCapture::DrawHead(const char* what, const Texture& texture, SDL_Texture* handle, bool blended) {
    // Fetched before anything of the draw is written, since PictureId may put a whole picture line
    // into the same stream.
    const int id = PictureId(texture);
    frame_ << what << ' ' << id << ' ' << BlendName(blended) << ' ' << FilterName(handle);
}

void DrawCapture::Copy(const Texture& texture, SDL_Texture* handle, bool blended, const SDL_FRect& target) {
    if (!capturing_) {
        return;
    }
    DrawHead("copy", texture, handle, blended);
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_GetTextureColorMod(handle, &r, &g, &b);
    SDL_GetTextureAlphaMod(handle, &a);
    // The colour parts are widened to int because a stream prints a Uint8 as a character. The
    // source rectangle is the whole picture, starting at 0 0.
    frame_ << ' ' << int{r} << ' ' << int{g} << ' ' << int{b} << ' ' << int{a} << " 0 0 " << texture.width()
           << ' ' << texture.height() << ' ' << target.x << ' ' << target.y << ' ' << target.w << ' '
           << target.h << '\n';
}

void DrawCapture::Quad(const Texture& texture, SDL_Texture* handle, bool blended,
                       const SDL_Vertex (&vertices)[4]) {
    if (!capturing_) {
        return;
    }
    DrawHead("quad", texture, handle, blended);
    for (const SDL_Vertex& vertex : vertices) {
        frame_ << ' ' << vertex.position.x << ' ' << vertex.position.y << ' ' << int{vertex.color.r} << ' '
               << int{vertex.color.g} << ' ' << int{vertex.color.b} << ' ' << int{vertex.color.a} << ' '
               << vertex.tex_coord.x << ' ' << vertex.tex_coord.y;
    }
    frame_ << '\n';
}
