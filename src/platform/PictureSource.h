// Where the pixels of a loaded picture come from until they are decoded.
//
// A backend finds a picture file and reads its header at load, so that the
// picture's size is known at once; it hands the texture a PictureSource with
// the decoder of that file. The pixels are decoded when they are first
// needed (the first draw, a read of a pixel), or ahead of need by the picture
// store's workers (PictureStore), whichever comes first: a picture needed
// before its decode ahead has finished is decoded at once on the game thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/PixelFacts.h"

// Pixel memory of a texture, from malloc or calloc (so that a large picture
// costs no pass over its memory before its decoder writes it), or held by
// the object `owner` that a decoder made them in, freed by `release`.
struct FreePixels {
    void (*release)(void* owner) = nullptr;
    void* owner = nullptr;
    void operator()(Color32* pixels) const;
};
using PixelBuffer = std::unique_ptr<Color32[], FreePixels>;
// Room for `count` pixels, zeroed (transparent) or left as the allocator gives them.
PixelBuffer AllocatePixels(std::size_t count, bool zeroed);

// Turns one picture file into pixels. Made by a backend; run on the store's
// worker threads or on the game thread, so it touches nothing but its own
// data, and it may run more than once.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // Writes width x height pixels into `pixels`, bottom row first; answers
    // false with `error` saying what is wrong when the data are broken.
    virtual bool Decode(Color32* pixels, int width, int height, std::string& error) const = 0;
    // The width x height pixels in memory of their own, bottom row first, or
    // null with `error` when the data are broken: by default decoded into
    // new memory; a decoder whose reader makes the pixels in memory of its
    // own hands that over instead of copying them.
    virtual PixelBuffer DecodeNew(int width, int height, std::string& error) const;
};

// The pictures of one store found broken when decoded, by resource path:
// each is named once, and loads as null from then on. Thread-safe.
class BrokenPictures {
public:
    // Answers whether `path` is new here.
    bool Add(const std::string& path);
    bool Contains(std::string_view path) const;

private:
    mutable std::mutex mutex_;
    std::set<std::string, std::less<>> paths_;
};

// One picture's decoding: shared by its texture (which claims the pixels on
// first need) and the store's queue of decodes ahead. Thread-safe.
class PictureSource {
public:
    // A picture of `width` x `height` pixels at `density` pixels per design
    // unit; `file` is named in the error line of one that cannot be decoded.
    PictureSource(std::shared_ptr<const PictureDecoder> decoder, int width, int height, int density,
                  std::string file);

    // Worker thread: decodes the pixels ahead of need, unless the game has
    // claimed them already; they wait here until claimed.
    void DecodeAhead();
    // Pixels decoded outside (the browser's asynchronous image decoding) for
    // a picture not claimed yet; they wait here as a decode ahead's would.
    void Deliver(PixelBuffer pixels);
    // Whether a decode ahead has finished and its pixels wait to be claimed.
    bool Decoded() const;
    // Whether the game has claimed the pixels (a decode ahead is then pointless).
    bool Claimed() const;
    // Game thread: the pixels, from the decode ahead when it has finished
    // (or, when it is running, once it has), else decoded now. A picture that cannot be decoded is named in
    // one error line, once, and answers transparent pixels. With `facts`,
    // those of pixels decoded ahead are put there (found by the worker),
    // nothing for pixels decoded now.
    PixelBuffer Claim(std::optional<PixelFacts>* facts = nullptr);
    // The texture is gone: nothing is decoded for it any more.
    void Abandon();
    // The pixels are decoded ahead within the store's budget of pictures
    // not used yet: `giveBack` runs once, at the first use or at Abandon.
    // Answers false, keeping nothing, for a picture used or counted already.
    bool CountAhead(std::function<void()> giveBack);
    // The game uses the picture (its first draw, a read of its pixels).
    // Cheap after the first call: a renderer calls it at every draw.
    void Used();
    // Decoded again (pixels dropped after their upload and then read back).
    PixelBuffer DecodeAgain();
    // Where a picture found broken is told, under its resource path; a path
    // already there is not named again.
    void ReportTo(std::shared_ptr<BrokenPictures> broken, std::string path);

    const int width;
    const int height;
    const int density;
    const std::string file;

private:
    PixelBuffer DecodeNow();

    const std::shared_ptr<const PictureDecoder> decoder_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;  // a decode ahead has ended
    bool claimed_ = false;
    bool abandoned_ = false;  // its texture is gone
    bool decoding_ = false;   // a worker is decoding it ahead
    bool reported_ = false;   // its error line has been written
    std::shared_ptr<BrokenPictures> broken_;
    std::string path_;
    PixelBuffer ready_;      // decoded ahead, waiting to be claimed
    PixelFacts readyFacts_;  // of `ready_`
    bool failed_ = false;    // the decode ahead found the data broken, for `error_`
    std::string error_;
    std::function<void()> giveBack_;  // set by CountAhead, under `mutex_`
    bool counted_ = false;
    std::atomic<bool> used_ = false;
};
