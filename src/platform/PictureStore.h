// The pictures a backend has loaded, by resource path, and their decoding
// ahead of need on a small pool of worker threads.
//
// How a backend fills it:
// - Its LoadTexture(path) answers Load(path, find). The store answers the
//   texture the game already holds for that path; else it calls `find`, the
//   backend's own look-up, which finds the picture's file (at the density
//   read, falling back to lower ones), reads its header only and answers a
//   PictureSource (the size and density, a PictureDecoder of that file), or null
//   after reporting why. The store makes the texture at once, its size known
//   and its pixels not decoded, names it, holds it weakly (a picture the game
//   lets go of is freed) and queues its decode ahead (unless it is one to be
//   decoded only when asked, DecodeOnlyWhenAsked). A path found missing is
//   remembered, so it is looked up and reported once; so is one whose
//   decode found it broken.
// - A backend that receives pictures before the game asks (the browser's
//   groups, streamed in by page) calls Offer(path, source) as each arrives:
//   the picture is held until the game loads it, and a later Load answers it
//   without calling `find`. Its pixels may come from the decoder, or from
//   outside through PictureSource::Deliver (the browser's asynchronous image
//   decoding); without worker threads nothing is decoded ahead here.
// - DecodeAhead(paths, load) loads the pictures a coming page needs, in that
//   order, through the backend's own loader (which loads what goes with a
//   picture, its wide parts, at once after it, so that they are decoded
//   beside it), before the game asks for them, and holds them until it does;
//   DecodeAhead(texture) queues one the game has loaded and will draw soon,
//   its wide parts with it.
// - Each frame, before drawing, the backend calls UploadDecoded(budget,
//   upload): pictures whose decode ahead has finished, up to `budget` pixels
//   (or one picture larger than that alone), in the order their decodes were queued, are
//   handed to `upload`, which uploads them to the renderer and then calls
//   Texture::ReleaseUploadedPixels; so the game thread only uploads, a few a
//   frame. A picture drawn before its decode ahead finished is decoded at
//   once by its texture.
// - LimitAhead(pixels) bounds the pictures decoded ahead and not used yet:
//   a worker takes the next decode by list only while they fit, and a
//   picture's first use (its draw, a read of its pixels) or its end makes
//   room; a decode the game asks for (DecodeAhead(texture)) goes first.
// - StartWorkers(count) starts the pool, StopWorkers() ends it; Clear()
//   forgets every picture (the density changed, the backend closes).
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Texture.h"

class PictureStore {
public:
    using Find = std::function<std::shared_ptr<PictureSource>(std::string_view path)>;
    using Upload = std::function<void(const Texture&)>;
    // Whether a picture decoded ahead is uploaded now, or waits for a later frame.
    using UploadNow = std::function<bool(const Texture&)>;
    // A backend's LoadTexture: the picture of a path, with what goes with it.
    using LoadPicture = std::function<std::shared_ptr<Texture>(std::string_view path)>;

    PictureStore() = default;
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The picture of `path`, shared while the game holds it; null when missing.
    std::shared_ptr<Texture> Load(std::string_view path, const Find& find);
    // A picture that arrived before the game asked for it.
    void Offer(std::string_view path, std::shared_ptr<PictureSource> source);
    // Loads `paths` ahead of need through `load`, in order (each one's decode
    // queued as it is loaded, through Load), and holds them.
    void DecodeAhead(const std::vector<std::string>& paths, const LoadPicture& load);
    // Queues the decode of a picture loaded by the game, and of its wide
    // parts, unless they have their pixels: before the pictures decoded ahead
    // by list, and beyond their budget (the game will draw them soon).
    void DecodeAhead(const Texture& texture);
    // Pictures that are large and seldom all needed (one of several
    // backgrounds), and their wide parts: loading them queues no decode; they
    // are decoded when DecodeAhead(texture) asks for them, or on their first draw.
    void DecodeOnlyWhenAsked(const std::vector<std::string>& paths);
    // Hands pictures decoded ahead to `upload`, up to `pixelBudget` pixels
    // (or one picture larger than that alone); answers how many. With `now`,
    // those for which it answers false wait, in their place, for a later call.
    int UploadDecoded(std::size_t pixelBudget, const Upload& upload, const UploadNow& now = nullptr);

    // Starts `count` worker threads (none when 0 or below); a pool already
    // running is kept.
    void StartWorkers(int count);
    // The worker count for this machine: its cores minus one (the game
    // thread's), at most `most`.
    static int WorkersForMachine(int most);
    // Waits until every queued decode has run, or waits for the budget
    // below (for tests and benchmarks).
    void WaitForDecodes();
    // Waits until the decode ahead of `texture` has ended, at most until
    // `until`; answers whether it has (false too for one not decoded ahead).
    bool WaitForDecode(const Texture& texture, std::chrono::steady_clock::time_point until);
    // The pixels of pictures decoded ahead and not used yet (drawn, read) that
    // may be held at once: a worker starts a decode only within it, so the
    // pictures decoded ahead stay a few pages' worth, however many the game
    // has loaded. Unbounded until set.
    void LimitAhead(std::size_t pixels);
    // Frees `pixels` on a worker thread (the game thread need not wait for
    // the system to take back a large picture's memory), or at once without workers.
    void FreeLater(PixelBuffer pixels);
    // Forgets every picture, missing ones included, and drops the queued decodes.
    void Clear();
    // Stops the workers (the backend closes); queued decodes are dropped.
    void StopWorkers();

    // Whether `path` was found missing or broken (and reported).
    bool Missing(std::string_view path) const { return missing_.contains(path) || broken_->Contains(path); }

private:
    std::shared_ptr<Texture> Made(std::string_view path, std::shared_ptr<PictureSource> source);
    void Queue(const Texture& texture, bool asked);
    void Work();

    std::map<std::string, std::weak_ptr<Texture>, std::less<>> textures_;
    // Pictures let go of are pruned from `textures_` once it holds this many.
    static constexpr std::size_t kLeastPruneAt = 64;
    std::size_t pruneAt_ = kLeastPruneAt;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> held_;  // loaded ahead, not asked for yet
    std::set<std::string, std::less<>> missing_;
    std::set<std::string, std::less<>> onlyWhenAsked_;
    std::shared_ptr<BrokenPictures> broken_ = std::make_shared<BrokenPictures>();
    // Game thread: the decodes ahead in the order queued, each with its texture.
    struct Waiting {
        std::weak_ptr<Texture> texture;
        std::shared_ptr<PictureSource> source;
    };
    std::deque<Waiting> uploads_;

    // Shared with the workers, and with the pictures decoded ahead, which
    // give their pixels back to `ahead` when used.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::condition_variable decoded;  // a decode ahead has ended
        std::deque<std::shared_ptr<PictureSource>> queue;
        std::deque<std::shared_ptr<PictureSource>> asked;  // by the game, decoded first
        std::vector<PixelBuffer> freed;                    // to be freed (FreeLater)
        int busy = 0;
        bool stopping = false;
        std::size_t ahead = 0;  // pixels decoded ahead, not used yet
        std::size_t aheadLimit = static_cast<std::size_t>(-1);
        bool Waiting() const { return !asked.empty() || (!queue.empty() && ahead < aheadLimit); }
        bool Idle() const { return busy == 0 && !Waiting(); }
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::vector<std::thread> workers_;
};
