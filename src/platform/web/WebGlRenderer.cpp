#include "platform/web/WebGlRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

namespace {

// clang-format off
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
uniform vec2 screen;
varying vec2 texCoord;
void main() {
    texCoord = uv;
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec2 texCoord;
uniform sampler2D picture;
void main() {
    gl_FragColor = texture2D(picture, texCoord);
}
)";

// Uploads the picture `path` of the page's packs into the bound texture
// straight from the bitmap the browser decoded (bottom row first, as GL
// counts rows, alpha not premultiplied); 0 when the page has no bitmap of
// its own for it (a member of a sheet is read through the CPU).
EM_JS(int, UploadStreamedBitmap, (const char* path), {
    const assets = Module.zandrelAssets;
    const picture = assets && assets.pictures.get(UTF8ToString(path));
    if (!picture || picture.sheet) {
        return 0;
    }
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, picture.bitmap);
    return 1;
});

// Whether the page has a bitmap of its own for the picture `path`.
EM_JS(int, HasStreamedBitmap, (const char* path), {
    const assets = Module.zandrelAssets;
    const picture = assets && assets.pictures.get(UTF8ToString(path));
    return picture && !picture.sheet ? 1 : 0;
});
// clang-format on

// FNV-1a over the bytes of `value`, into `hash`.
template <typename T>
void MixInto(std::uint64_t& hash, const T& value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (const unsigned char byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ULL;
    }
}

constexpr std::uint64_t kEmptySignature = 14695981039346656037ULL;

// The pixels uploaded in one animation frame, beyond its first picture:
// about a screen's worth. The GPU's work for more (a software GPU's above
// all) would hold up the browser's next read of the canvas.
constexpr std::size_t kUploadPixelsPerFrame = 1280 * 1024;

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kUvAttribute = 1;

// The WebGL copy of a texture. It holds the renderer's life token weakly: a
// texture that outlives the renderer must not touch the context. The token
// is the list of textures to delete at the frame's end: a texture let go of
// during a frame may still be among its kept draws.
class GlTexture : public RendererTexture {
public:
    GlTexture(GLuint handle, const std::shared_ptr<DoomedTextures>& life)
        : id(handle), renderer(life), owner(life.get()) {}
    ~GlTexture() override {
        if (const std::shared_ptr<DoomedTextures> doomed = renderer.lock()) {
            doomed->push_back(id);
        }
    }
    bool BelongsTo(const std::shared_ptr<DoomedTextures>& life) const {
        return owner == life.get() && !renderer.expired();
    }

    GLuint id;
    std::weak_ptr<DoomedTextures> renderer;
    const DoomedTextures* owner;
    FilterMode filter = FilterMode::Point;
};

GLint ToGlFilter(FilterMode filter) {
    return filter == FilterMode::Linear ? GL_LINEAR : GL_NEAREST;
}

// Answers 0 on failure, with the compiler's message in `error`, cut to fit the 512 bytes of the
// log.
GLuint CompileShader(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        char log[512] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

WebGlRenderer::~WebGlRenderer() {
    DeleteDoomed();
    if (life_ != nullptr) {
        std::swap(*life_, doomedLater_);
        DeleteDoomed();
    }
    life_.reset();
    if (context_ != 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

bool WebGlRenderer::Open(const char* selector, int width, int height, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // A frame not drawn leaves the last one shown on the page, and a
    // screenshot draws that one again: the canvas need not keep its buffer.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    // The drawing needs no extension, and enabling all of them took a third
    // of the start-up's longest task.
    attributes.enableExtensionsByDefault = EM_FALSE;
    emscripten_set_canvas_element_size(selector, width, height);
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector, &attributes);
    if (context <= 0) {
        error = "this browser has no WebGL";
        return false;
    }
    context_ = context;
    width_ = width;
    height_ = height;
    emscripten_webgl_make_context_current(context_);

    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader, error);
    const GLuint fragment = vertex != 0 ? CompileShader(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (fragment == 0) {
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glBindAttribLocation(program_, kPositionAttribute, "position");
    glBindAttribLocation(program_, kUvAttribute, "uv");
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        error = "the drawing program does not link";
        return false;
    }
    glUseProgram(program_);
    screenUniform_ = glGetUniformLocation(program_, "screen");
    glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);

    static constexpr GLushort kIndices[6] = {0, 1, 2, 0, 2, 3};
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kIndices, kIndices, GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kUvAttribute);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));

    // Straight (not premultiplied) alpha, as the pictures are stored.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glViewport(0, 0, width, height);
    life_ = std::make_shared<DoomedTextures>();
    return true;
}

void WebGlRenderer::BeginFrame() {
    // The last frame, when its own task has not come yet, is drawn first.
    DrawPending();
    framePixelsUploaded_ = 0;
    UploadDeferred(kUploadPixelsPerFrame);
    frameSignature_ = kEmptySignature;
    frameVeiled_ = false;
    backgroundSkipped_ = false;
    kept_.clear();
    clipping_ = false;
}

void WebGlRenderer::EndFrame(bool show) {
    if (context_ == 0) {
        return;
    }
    if (!show) {
        ShowUnveiled();
        return;
    }
    // A frame whose pictures are not all uploaded yet waits for them.
    if (!deferred_.empty() || (shownOnce_ && frameSignature_ == shownSignature_)) {
        return;
    }
    if (!frameVeiled_) {
        unveiled_ = kept_;
    }
    shownVeiled_ = frameVeiled_;
    std::swap(kept_, shown_);
    Show(frameSignature_);
}

void WebGlRenderer::ShowUnveiled() {
    // A veiled frame does not stay on the page, under the loading indicator,
    // while the game waits: this frame's draws under its veil show when its
    // background (its first draw) is there, else the last frame shown
    // unveiled.
    if (!shownVeiled_) {
        return;
    }
    shownVeiled_ = false;
    shown_.clear();
    for (const KeptDraw& draw : kept_) {
        if (!draw.veil && !backgroundSkipped_) {
            shown_.push_back(draw);
        }
    }
    if (shown_.empty()) {
        shown_ = unveiled_;
    }
    // No frame to come has these draws alone.
    Show(frameSignature_ ^ 1);
}

void WebGlRenderer::SkipDraw() {
    backgroundSkipped_ = backgroundSkipped_ || kept_.empty();
}

void WebGlRenderer::Show(std::uint64_t signature) {
    // Drawn into the canvas in a task of its own after this one: the GPU
    // works meanwhile, and the browser's read of the canvas at the next
    // animation frame finds it done instead of waiting for it.
    drawPending_ = true;
    shownOnce_ = true;
    shownSignature_ = signature;
    emscripten_async_call([](void* renderer) { static_cast<WebGlRenderer*>(renderer)->DrawPending(); }, this,
                          0);
}

void WebGlRenderer::DrawPending() {
    if (!drawPending_ || context_ == 0) {
        return;
    }
    drawPending_ = false;
    UploadDeferred(static_cast<std::size_t>(-1));
    DrawKept(shown_);
    glFlush();
    // Textures let go of before this frame are in none of its draws, which
    // a screenshot may draw again: deleted now. Those let go of since, next
    // time.
    DeleteDoomed();
    std::swap(*life_, doomedLater_);
}

void WebGlRenderer::DeleteDoomed() {
    if (doomedLater_.empty()) {
        return;
    }
    glDeleteTextures(static_cast<GLsizei>(doomedLater_.size()), doomedLater_.data());
    // The last frame without a veil goes with any of its textures.
    const auto deleted = [this](const KeptDraw& draw) {
        return std::find(doomedLater_.begin(), doomedLater_.end(), draw.id) != doomedLater_.end();
    };
    if (std::any_of(unveiled_.begin(), unveiled_.end(), deleted)) {
        unveiled_.clear();
    }
    std::erase_if(deferred_, [this](const DeferredUpload& upload) {
        return std::find(doomedLater_.begin(), doomedLater_.end(), upload.id) != doomedLater_.end();
    });
    doomedLater_.clear();
}

void WebGlRenderer::DrawKept(const std::vector<KeptDraw>& draws) {
    ApplyClip(nullptr);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const KeptDraw& draw : draws) {
        ApplyClip(draw.clipped ? &draw.clip : nullptr);
        glBindTexture(GL_TEXTURE_2D, draw.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, ToGlFilter(draw.filter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, ToGlFilter(draw.filter));
        DrawVertices(draw.vertices);
    }
    ApplyClip(nullptr);
}

void WebGlRenderer::ShowFrame() {
    if (context_ == 0 || !shownOnce_) {
        return;
    }
    if (!deferred_.empty()) {
        // The frame ended last waits for its uploads: a screenshot has it.
        UploadDeferred(static_cast<std::size_t>(-1));
        DrawKept(kept_);
    } else if (drawPending_) {
        DrawPending();
    } else {
        DrawKept(shown_);
    }
}

void WebGlRenderer::UploadDeferred(std::size_t budget) {
    std::size_t done = 0;
    std::size_t pixels = 0;
    while (done < deferred_.size() && (done == 0 || pixels + deferred_[done].pixels <= budget)) {
        const DeferredUpload& upload = deferred_[done];
        glBindTexture(GL_TEXTURE_2D, upload.id);
        UploadStreamedBitmap(upload.path.c_str());
        pixels += upload.pixels;
        ++done;
    }
    deferred_.erase(deferred_.begin(), deferred_.begin() + static_cast<std::ptrdiff_t>(done));
    framePixelsUploaded_ += pixels;
}

unsigned WebGlRenderer::Uploaded(const Texture& texture, FilterMode filter) {
    auto* uploaded = dynamic_cast<GlTexture*>(texture.rendererTexture.get());
    if (uploaded == nullptr || !uploaded->BelongsTo(life_)) {
        GLuint id = 0;
        glGenTextures(1, &id);
        if (id == 0) {
            return 0;
        }
        glBindTexture(GL_TEXTURE_2D, id);
        // Any size of picture: no mipmaps, edges clamped.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        auto created = std::make_unique<GlTexture>(id, life_);
        uploaded = created.get();
        texture.rendererTexture = std::move(created);
        texture.uploadedVersion = 0;
    }
    glBindTexture(GL_TEXTURE_2D, uploaded->id);
    if (texture.uploadedVersion != texture.version()) {
        // A loaded picture whose pixels the game has not read goes from the
        // browser's bitmap to the GPU: no copy through the main thread. Past
        // the frame's first picture and its share of pixels, in a later
        // frame, which this one waits for.
        const bool streamed = texture.source() != nullptr && !texture.HasPixels();
        const std::size_t pixels = texture.pixelCount();
        if (streamed && framePixelsUploaded_ > 0 && framePixelsUploaded_ + pixels > kUploadPixelsPerFrame &&
            HasStreamedBitmap(texture.name.c_str()) != 0) {
            deferred_.push_back({uploaded->id, texture.name, pixels});
            texture.uploadedVersion = texture.version();
            return uploaded->id;
        }
        framePixelsUploaded_ += pixels;
        // Its new pixels go now: an upload of its old ones, deferred, would
        // come after them.
        std::erase_if(deferred_,
                      [&uploaded](const DeferredUpload& upload) { return upload.id == uploaded->id; });
        const bool fromBitmap = streamed && UploadStreamedBitmap(texture.name.c_str()) != 0;
        if (!fromBitmap) {
            // Stored bottom row first, as GL counts rows: v = 0 is the bottom.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width(), texture.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture.UploadPixels());
            texture.ReleaseUploadedPixels();
        }
        texture.uploadedVersion = texture.version();
    }
    if (uploaded->filter != filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, ToGlFilter(filter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, ToGlFilter(filter));
        uploaded->filter = filter;
    }
    return uploaded->id;
}

void WebGlRenderer::DrawQuad(const Point (&corners)[4], const Texture& texture, FilterMode filter,
                             bool plainColour) {
    if (context_ == 0) {
        return;
    }
    // Uploaded now (the pixels may be let go of after), drawn at the end.
    const unsigned id = Uploaded(texture, filter);
    if (id == 0) {
        return;
    }
    float vertices[16];
    QuadVertices(corners, vertices);
    // A plain colour over the whole canvas drawn over something veils it
    // (the page fade); drawn first, it is the page's own background.
    const bool veil = plainColour && !kept_.empty();
    Keep(vertices, texture, id, filter);
    kept_.back().veil = veil;
    frameVeiled_ = frameVeiled_ || veil;
}

void WebGlRenderer::Keep(const float (&vertices)[16], const Texture& texture, unsigned id,
                         FilterMode filter) {
    // The GL name and the pixels' version tell the picture and its content;
    // the vertices where and which part of it, the clip where it may show.
    MixInto(frameSignature_, id);
    MixInto(frameSignature_, texture.version());
    MixInto(frameSignature_, filter);
    MixInto(frameSignature_, vertices);
    MixInto(frameSignature_, clipping_);
    if (clipping_) {
        MixInto(frameSignature_, clipArea_);
    }
    KeptDraw& draw = kept_.emplace_back();
    std::memcpy(draw.vertices, vertices, sizeof vertices);
    draw.id = id;
    draw.filter = filter;
    draw.clipped = clipping_;
    draw.clip = clipArea_;
    draw.veil = false;
}

void WebGlRenderer::QuadVertices(const Point (&corners)[4], float (&vertices)[16]) {
    // The picture's top row is the last stored row, at v = 1.
    static constexpr float kUv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        vertices[i * 4] = corners[i].x;
        vertices[i * 4 + 1] = corners[i].y;
        vertices[i * 4 + 2] = kUv[i][0];
        vertices[i * 4 + 3] = kUv[i][1];
    }
}

void WebGlRenderer::DrawPart(const Rect& source, const Rect& target, const Texture& texture) {
    if (context_ == 0) {
        return;
    }
    const unsigned id = Uploaded(texture, FilterMode::Linear);
    if (id == 0) {
        return;
    }
    // Rows are stored bottom first: the source's top row is at the larger v.
    const float width = static_cast<float>(texture.width());
    const float height = static_cast<float>(texture.height());
    const float u0 = source.x / width;
    const float u1 = (source.x + source.width) / width;
    const float vTop = 1 - source.y / height;
    const float vBottom = 1 - (source.y + source.height) / height;
    const float right = target.x + target.width;
    const float bottom = target.y + target.height;
    const float vertices[16] = {target.x, target.y, u0, vTop,    right,    target.y, u1, vTop,
                                right,    bottom,   u1, vBottom, target.x, bottom,   u0, vBottom};
    Keep(vertices, texture, id, FilterMode::Linear);
}

void WebGlRenderer::DrawVertices(const float (&vertices)[16]) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

void WebGlRenderer::Clip(const Rect* area) {
    // Kept for the draws that follow, applied when they are drawn.
    clipping_ = area != nullptr;
    if (clipping_) {
        clipArea_ = *area;
    }
}

void WebGlRenderer::ApplyClip(const Rect* area) {
    if (area == nullptr) {
        if (clipped_) {
            glDisable(GL_SCISSOR_TEST);
            clipped_ = false;
        }
        return;
    }
    // GL counts rows from the bottom.
    glScissor(static_cast<GLint>(area->x),
              static_cast<GLint>(static_cast<float>(height_) - area->y - area->height),
              static_cast<GLsizei>(area->width), static_cast<GLsizei>(area->height));
    if (!clipped_) {
        glEnable(GL_SCISSOR_TEST);
        clipped_ = true;
    }
}
