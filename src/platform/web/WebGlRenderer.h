// Draws the game's textured quads into the page's canvas through WebGL: one
// shader that maps screen pixels (origin top-left) to the canvas, the quad's
// corners already turned by the draw matrix, and each texture uploaded when
// its pixels change. A frame is drawn into a picture of its own and shown
// in the canvas at its end, or not at all: the canvas then keeps the last
// frame shown. The frame's draws are kept and drawn at its end: a frame
// whose draws are those of the frame shown last is neither drawn nor shown
// again, so the browser composites nothing new (with a software compositor
// each new canvas frame is read back whole, and the GPU's work for a frame
// that is not shown would still be waited for at the next one). Owned by the
// browser backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Texture.h"

// The names of the GL textures let go of, deleted at the frame's end.
using DoomedTextures = std::vector<unsigned>;

class WebGlRenderer {
public:
    WebGlRenderer() = default;
    ~WebGlRenderer();
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    // Makes a WebGL context on the canvas `selector`, whose drawing buffer
    // is `width` x `height` pixels. Answers false with `error` set when the
    // browser has no WebGL.
    bool Open(const char* selector, int width, int height, std::string& error);
    bool open() const { return context_ != 0; }

    void BeginFrame();
    // Shows the frame drawn since BeginFrame in the canvas, or, when `show`
    // is false (a frame that lacks pictures), leaves the last one there.
    void EndFrame(bool show);
    // Draws the last frame into the canvas again: the canvas keeps no
    // buffer between the browser's frames, and a screenshot reads it.
    void ShowFrame();
    // Stretches `texture` over the four screen-pixel corners, clockwise from
    // the top-left, sampled with `filter`.
    void DrawQuad(const Point (&corners)[4], const Texture& texture, FilterMode filter);

private:
    unsigned Uploaded(const Texture& texture, FilterMode filter);
    // The picture the frames are drawn into; none when the browser cannot.
    void OpenFrameBuffer();
    // Stretches the bound texture over the corners.
    void DrawBound(const Point (&corners)[4]);
    // Mixes one draw into the frame's signature.
    void Sign(const Point (&corners)[4], const Texture& texture, unsigned id, FilterMode filter);
    // Clears the bound frame buffer and draws the frame's kept draws into it.
    void DrawKept();
    // Deletes the textures let go of since the last frame's end.
    void DeleteDoomed();

    int context_ = 0;
    int width_ = 0;
    int height_ = 0;
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int screenUniform_ = -1;
    unsigned frameBuffer_ = 0;
    unsigned frameTexture_ = 0;
    // Uploaded textures hold it weakly, and leave their names in it to delete.
    std::shared_ptr<DoomedTextures> life_;
    // The draws of the frame being drawn and of the frame shown last, hashed.
    std::uint64_t frameSignature_ = 0;
    std::uint64_t shownSignature_ = 0;
    bool shownOnce_ = false;
    // The draws of the frame, drawn at its end (their capacity is kept).
    struct KeptDraw {
        Point corners[4];
        unsigned id;
        FilterMode filter;
    };
    std::vector<KeptDraw> kept_;
};
