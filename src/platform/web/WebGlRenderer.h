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
    // Stretches the `source` rectangle of `texture` (its pixels, origin
    // top-left) into the screen-pixel rectangle `target`, filtered linearly.
    void DrawPart(const Rect& source, const Rect& target, const Texture& texture);
    // Draws only inside `area` (screen pixels) from now on; null: everywhere.
    void Clip(const Rect* area);

private:
    unsigned Uploaded(const Texture& texture, FilterMode filter);
    void DrawVertices(const float (&vertices)[16]);
    // The picture the frames are drawn into; none when the browser cannot.
    void OpenFrameBuffer();
    // The vertices (x, y, u, v) of the whole picture over the corners.
    static void QuadVertices(const Point (&corners)[4], float (&vertices)[16]);
    // Stretches the bound texture over the corners, now.
    void DrawBound(const Point (&corners)[4]);
    // Keeps one draw for the frame's end, with the clip in force, and mixes
    // it into the frame's signature.
    void Keep(const float (&vertices)[16], const Texture& texture, unsigned id, FilterMode filter);
    // Sets GL's scissor to `area` (screen pixels); null: everywhere.
    void ApplyClip(const Rect* area);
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
    bool clipped_ = false;  // GL's scissor test is on
    // The clip the game asked for, kept with the draws that follow.
    bool clipping_ = false;
    Rect clipArea_;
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
        float vertices[16];  // x, y, u, v of each corner
        unsigned id;
        FilterMode filter;
        bool clipped;
        Rect clip;
    };
    std::vector<KeptDraw> kept_;
};
