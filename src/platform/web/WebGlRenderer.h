// Draws the game's textured quads into the page's canvas through WebGL: one
// shader that maps screen pixels (origin top-left) to the canvas, the quad's
// corners already turned by the draw matrix, and each texture uploaded when
// its pixels change. The frame's draws are kept and drawn into the canvas in
// a browser task after the frame's, or not at all: the page then keeps the
// last frame shown. A frame whose draws are those of the frame shown last is
// not drawn again, so the browser composites nothing new (with a software
// compositor each new canvas frame is read back whole at the next animation
// frame, and that read waits for all the GPU work queued before it: drawn a
// task ahead, the frame's work is done by then). Owned by the browser
// backend.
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
    // Shows the frame drawn since BeginFrame in the canvas (drawn there in a
    // task of its own, or at the next BeginFrame, whichever comes first).
    // When `show` is false (a frame that lacks pictures, which the game
    // waits for) the last frame shown stays, unless a veil covered it (a
    // plain colour over the whole canvas drawn over the page: the page
    // fade): then this frame's draws without the veil show, or, when its
    // background is not there, the last frame shown without a veil.
    void EndFrame(bool show);
    // A draw left out of the frame (its picture is not there yet).
    void SkipDraw();
    // Draws the frame shown last into the canvas now: the canvas keeps no
    // buffer between the browser's frames, and a screenshot reads it.
    void ShowFrame();
    // Stretches `texture` over the four screen-pixel corners, clockwise from
    // the top-left, sampled with `filter`; `plainColour`: a plain colour over
    // the whole canvas.
    void DrawQuad(const Point (&corners)[4], const Texture& texture, FilterMode filter,
                  bool plainColour = false);
    // Stretches the `source` rectangle of `texture` (its pixels, origin
    // top-left) into the screen-pixel rectangle `target`, filtered linearly.
    void DrawPart(const Rect& source, const Rect& target, const Texture& texture);
    // Draws only inside `area` (screen pixels) from now on; null: everywhere.
    void Clip(const Rect* area);

private:
    unsigned Uploaded(const Texture& texture, FilterMode filter);
    void DrawVertices(const float (&vertices)[16]);
    // The vertices (x, y, u, v) of the whole picture over the corners.
    static void QuadVertices(const Point (&corners)[4], float (&vertices)[16]);
    // Keeps one draw for the frame's end, with the clip in force, and mixes
    // it into the frame's signature.
    void Keep(const float (&vertices)[16], const Texture& texture, unsigned id, FilterMode filter);
    // Sets GL's scissor to `area` (screen pixels); null: everywhere.
    void ApplyClip(const Rect* area);
    struct KeptDraw;
    // Clears the bound frame buffer and draws `draws` into it.
    void DrawKept(const std::vector<KeptDraw>& draws);
    // Draws the frame ended last into the canvas, when it is not yet.
    void DrawPending();
    // Shows shown_ (in a task after this one), as the frame of `signature`.
    void Show(std::uint64_t signature);
    // Shows, while the game waits, what the last frame's veil covered.
    void ShowUnveiled();
    // Uploads the deferred pictures in order, the first and then up to
    // `budget` pixels in all.
    void UploadDeferred(std::size_t budget);
    // Deletes the textures let go of before the frame drawn last began.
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
    // Uploaded textures hold it weakly, and leave their names in it to delete
    // once no frame that may be drawn again holds them.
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
        bool veil;  // a plain colour over the whole canvas, over other draws
    };
    std::vector<KeptDraw> kept_;
    // The draws of the frame shown last: drawn into the canvas in a task
    // after its own (drawPending_ until then), and again for a screenshot.
    std::vector<KeptDraw> shown_;
    bool drawPending_ = false;
    // The textures let go of before the frame drawn last began.
    DoomedTextures doomedLater_;
    // Whether the frame being drawn, and the one shown last, have a veil;
    // the draws of the last frame shown without one.
    bool frameVeiled_ = false;
    bool shownVeiled_ = false;
    bool backgroundSkipped_ = false;  // the frame's first draw was left out
    std::vector<KeptDraw> unveiled_;
    // The pictures to upload from the page's bitmaps in the frames to come,
    // a frame's share each; the frames wait for them. The pixels uploaded
    // in this frame.
    struct DeferredUpload {
        unsigned id;
        std::string path;
        std::size_t pixels;
    };
    std::vector<DeferredUpload> deferred_;
    std::size_t framePixelsUploaded_ = 0;
};
